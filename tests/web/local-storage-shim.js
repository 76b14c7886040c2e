// A localStorage for running the browser store's test under node: items in a Map, a switch
// (globalThis.pinbandRefuseStorage) that makes every call throw as a browser that refuses storage does,
// and a quota (globalThis.pinbandStorageQuota, characters of one item) past which a write throws.
if (typeof globalThis.window === "undefined") globalThis.window = globalThis;
(function () {
  var items = new Map();
  function guard() {
    if (globalThis.pinbandRefuseStorage) throw new Error("SecurityError: storage is disabled");
  }
  globalThis.window.localStorage = {
    get length() { guard(); return items.size; },
    key: function (i) { guard(); var k = Array.from(items.keys())[i]; return k === undefined ? null : k; },
    getItem: function (k) { guard(); k = String(k); return items.has(k) ? items.get(k) : null; },
    setItem: function (k, v) {
      guard();
      v = String(v);
      if (globalThis.pinbandStorageQuota && v.length > globalThis.pinbandStorageQuota)
        throw new Error("QuotaExceededError");
      items.set(String(k), v);
    },
    removeItem: function (k) { guard(); items.delete(String(k)); },
    clear: function () { guard(); items.clear(); }
  };
})();
