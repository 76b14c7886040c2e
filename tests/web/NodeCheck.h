// Shared by the browser tests that run under node with the localStorage stand-in: a counting CHECK with
// the plain "N passed, N failed" summary, and raw access to the stored items.
#pragma once

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace nodecheck {
inline int passed = 0, failed = 0;

inline void Check(bool ok, const char* what, int line) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAILED line %d: %s\n", line, what);
    }
}

// Prints the summary line; the process's exit code.
inline int Summary() {
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}

}  // namespace nodecheck

// clang-format off
EM_JS(char*, item_text, (const char* name), {
    var v = window.localStorage.getItem(UTF8ToString(name));
    if (v === null) return 0;
    var size = lengthBytesUTF8(v) + 1;
    var p = _malloc(size);
    stringToUTF8(v, p, size);
    return p;
});
EM_JS(void, refuse_storage, (int on), { globalThis.pinbandRefuseStorage = !!on; });
// Characters one item may hold before a write throws as a full storage does (0: no limit).
EM_JS(void, storage_quota, (int characters), { globalThis.pinbandStorageQuota = characters; });
// clang-format on

#define CHECK(cond) ::nodecheck::Check((cond), #cond, __LINE__)
