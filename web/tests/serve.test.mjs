// The game's server sends a file's brotli or gzip copy to a browser that accepts it, the file itself
// otherwise, and nothing outside its folder.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { startServer } from "../serve.mjs";

let server;
let dir;
before(async () => {
  dir = mkdtempSync(join(tmpdir(), "pinband-serve-"));
  writeFileSync(join(dir, "pinband.data"), "plain");
  writeFileSync(join(dir, "pinband.data.br"), "brotli");
  writeFileSync(join(dir, "pinband.data.gz"), "gzip");
  writeFileSync(join(dir, "index.html"), "page");
  server = await startServer(dir, 0);
});
after(() => {
  server.close();
  rmSync(dir, { recursive: true, force: true });
});

function get(path, acceptEncoding) {
  return new Promise((done, fail) => {
    const headers = acceptEncoding === undefined ? {} : { "Accept-Encoding": acceptEncoding };
    const req = request({ host: "127.0.0.1", port: server.address().port, path, headers }, (res) => {
      let body = "";
      res.on("data", (chunk) => (body += chunk));
      res.on("end", () => done({ status: res.statusCode, encoding: res.headers["content-encoding"], body }));
    });
    req.on("error", fail);
    req.end();
  });
}

test("the compressed copy the browser accepts, best first", async () => {
  const cases = [
    ["gzip, deflate, br", "br", "brotli"],
    ["gzip", "gzip", "gzip"],
    ["br;q=0, gzip;q=0.5", "gzip", "gzip"],
    [undefined, undefined, "plain"],
    ["identity", undefined, "plain"],
  ];
  for (const [accept, encoding, body] of cases) {
    const got = await get("/pinband.data", accept);
    assert.equal(got.status, 200, String(accept));
    assert.equal(got.encoding, encoding, String(accept));
    assert.equal(got.body, body, String(accept));
  }
  // A file without copies goes out as it is.
  assert.deepEqual(await get("/", "br"), { status: 200, encoding: undefined, body: "page" });
  assert.equal((await get("/../etc/passwd", "br")).status, 404);
});
