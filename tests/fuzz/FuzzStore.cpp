// Settings file bytes through the desktop store: whatever the file holds, opening it ends in its values,
// an empty store with the file moved aside, or a store in memory, and every value reads back as its type.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/desktop/SqliteSettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {
fs::path folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    std::string pattern = (fs::temp_directory_path() / "pinband-fuzz-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    folder = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
    const std::string path = (folder / "settings.db").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SqliteSettingsStore store(path);
    for (const std::string& key : store.Keys()) {
        std::optional<SettingsValue> value = store.Read(key);
        if (!value) __builtin_trap();
        // The typed reads agree with the stored type.
        if (const auto* i = std::get_if<int32_t>(&*value); i && store.GetInt(key, *i == 0 ? 1 : 0) != *i)
            __builtin_trap();
        if (const auto* s = std::get_if<std::string>(&*value); s && store.GetString(key, "") != *s)
            __builtin_trap();
    }
    store.SetInt("_CurrentLevel", 3);
    if (store.GetInt("_CurrentLevel", 0) != 3) __builtin_trap();
    return 0;
}
