// The browser settings store against a localStorage stand-in, run under node by scripts/web.sh --test.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend/web/WebSettingsStore.h"
#include "platform/core/Log.h"
#include "tests/web/NodeCheck.h"

namespace {
// clang-format off
EM_JS(void, put_item, (const char* name, const char* value), {
    window.localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
});
// clang-format on

// The raw item text in storage, "<none>" when absent.
std::string Item(const std::string& name) {
    char* p = item_text(name.c_str());
    if (!p) return "<none>";
    std::string s = p;
    std::free(p);
    return s;
}

const std::string kHostile = "Zo\xC3\xAB \"'); alert(1); ('\\n`${x}`";
}  // namespace

int main() {
    auto* log = static_cast<CapturedLog*>(Debug::AddSink(std::make_unique<CapturedLog>()));
    put_item("other.app", "untouched");

    {  // Values of each type are written at once, typed, under the prefix.
        WebSettingsStore s;
        s.SetInt("level", 7);
        s.SetInt("min", INT32_MIN);
        s.SetFloat("volume", 0.3f);
        s.SetString("name", kHostile);
        s.SetString(kHostile, "key text is data too");
        CHECK(Item("pinband.level") == "i:7");
        CHECK(Item("pinband.volume").rfind("f:0.3", 0) == 0);
        CHECK(Item("pinband.name") == "s:" + kHostile);
        CHECK(Item("pinband." + kHostile) == "s:key text is data too");
    }
    {  // A new store (the next visit) reads them back with their types.
        WebSettingsStore s;
        CHECK(s.GetInt("level") == 7);
        CHECK(s.GetInt("min") == INT32_MIN);
        CHECK(s.GetFloat("volume") == 0.3f);
        CHECK(s.GetString("name") == kHostile);
        CHECK(s.GetString(kHostile) == "key text is data too");
        CHECK(s.GetString("level", "fallback") == "fallback");  // another type reads as the default
        s.SetString("level", "seven");                          // a write of another type replaces it
        CHECK(Item("pinband.level") == "s:seven");
        s.DeleteKey("volume");
        CHECK(Item("pinband.volume") == "<none>");
        CHECK(!s.HasKey("volume"));
        CHECK(s.Keys().size() == 4);
    }
    {  // Items that are not in the store's form are ignored; other applications' items are left alone.
        put_item("pinband.bad", "x:1");
        put_item("pinband.junk", "i:12abc");
        put_item("pinband.huge", "i:99999999999");
        put_item("pinband.nan", "f:");
        WebSettingsStore s;
        CHECK(!s.HasKey("bad") && !s.HasKey("junk") && !s.HasKey("huge") && !s.HasKey("nan"));
        CHECK(s.GetInt("level") == 0 && s.GetString("level") == "seven");  // the rest is kept
        CHECK(log->CountContaining(LogLevel::Warning, "not in the store's form: bad, huge, junk, nan") == 1);
        s.DeleteAll();
        CHECK(Item("pinband.name") == "<none>");
        CHECK(Item("other.app") == "untouched");
        CHECK(s.Keys().empty());
    }
    {  // A browser that refuses storage: the values last for the visit, and one warning says so.
        refuse_storage(1);
        WebSettingsStore s;
        s.SetInt("coins", 40);
        s.SetInt("coins", 41);
        CHECK(s.GetInt("coins") == 41);
        CHECK(log->CountContaining(LogLevel::Warning, "refused to keep settings") == 1);
        refuse_storage(0);
        CHECK(Item("pinband.coins") == "<none>");
    }
    {  // A full storage: the progress stays in memory for the visit, and one warning says so.
        log->entries.clear();
        storage_quota(8);
        WebSettingsStore s;
        s.SetInt("_CurrentLevel", 5);
        s.SetString("PLAYER_ID", "a name longer than the quota");
        s.SetInt("_CurrentLevel", 6);
        CHECK(s.GetInt("_CurrentLevel") == 6 && s.GetString("PLAYER_ID") == "a name longer than the quota");
        CHECK(log->CountContaining(LogLevel::Warning, "refused to keep settings") == 1);
        storage_quota(0);
    }
    return nodecheck::Summary();
}
