// The browser settings store against a localStorage stand-in, run under node by scripts/web.sh --test.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "kit/PersistedKeys.h"
#include "platform/backend/web/WebSettingsStore.h"
#include "platform/core/Log.h"
#include "tests/web/NodeCheck.h"

namespace {
// clang-format off
EM_JS(void, put_item, (const char* name, const char* value), {
    window.localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
});
// The same with "<XXXX>" standing for the UTF-16 code unit XXXX (hex), so a test can store the lone
// surrogates and NULs that have no UTF-8 form.
EM_JS(void, put_coded_item, (const char* name, const char* value), {
    function decode(s) {
        return s.replace(/<([0-9A-F]{4})>/g, function(all, hex) { return String.fromCharCode(parseInt(hex, 16)); });
    }
    window.localStorage.setItem(decode(UTF8ToString(name)), decode(UTF8ToString(value)));
});
EM_JS(void, clear_storage, (), { window.localStorage.clear(); });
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

// One stored item and what a visit makes of it: the value read back, or nothing and the warning's words.
struct StoredItem {
    const char* what;
    std::string name;  // after the prefix; "<XXXX>" is one UTF-16 code unit
    std::string text;
    std::string key;  // the key the game would read
    std::optional<SettingsValue> read;
    std::string warned;  // part of the one warning when the item is skipped
};

std::vector<StoredItem> StoredItems() {
    using S = std::string;
    const float inf = std::numeric_limits<float>::infinity();
    const S huge(1 << 20, 'a');
    return {
        // Text that has no UTF-8 form.
        {"lone high surrogate in a name", "a<D800>b", "i:1", "", std::nullopt, "a\\ud800b"},
        {"lone low surrogate in a name", "<DC00>", "i:1", "", std::nullopt, "\\udc00"},
        {"lone surrogate at the end of a text", "name", "s:abc<D83D>", "name", std::nullopt, "name"},
        {"surrogates in the wrong order", "name", "s:<DE00><D83D>", "name", std::nullopt, "name"},
        {"NUL in a text", "name", "s:a<0000>b", "name", std::nullopt, "name"},
        {"NUL in a name", "na<0000>me", "s:x", "", std::nullopt, "na\\u0000me"},
        {"surrogate pairs are text", "aim <D83C><DFAF>", "s:<D83D><DE00>", "aim \xF0\x9F\x8E\xAF",
         S("\xF0\x9F\x98\x80"), ""},
        // Not in the store's form.
        {"empty", "level", "", "level", std::nullopt, "level"},
        {"no type letter", "level", "7", "level", std::nullopt, "level"},
        {"unknown type", "level", "x:7", "level", std::nullopt, "level"},
        {"upper-case type", "level", "I:7", "level", std::nullopt, "level"},
        {"JSON", "level", "{\"i\":7}", "level", std::nullopt, "level"},
        {"a fraction as an integer", "level", "i:1.5", "level", std::nullopt, "level"},
        {"hexadecimal", "level", "i:0x10", "level", std::nullopt, "level"},
        {"integer beyond 64 bits", "level", "i:99999999999999999999999", "level", std::nullopt, "level"},
        {"float beyond the float range", "volume", "f:1e400", "volume", std::nullopt, "volume"},
        {"not a number", "volume", "f:abc", "volume", std::nullopt, "volume"},
        // Read as stored.
        {"a megabyte of text", "notes", "s:" + huge, "notes", huge, ""},
        {"infinity as written", "volume", "f:inf", "volume", inf, ""},
        {"the smallest integer", "level", "i:-2147483648", "level", std::numeric_limits<int32_t>::min(), ""},
        // A value of another type than the game reads there is kept; the game's read gives its default.
        {"a text where a level is", "_CurrentLevel", "s:three", "_CurrentLevel", S("three"), ""},
        // The game's numbers outside their range.
        {"level index below zero", "_CurrentLevel", "i:-7", "_CurrentLevel", std::nullopt,
         "_CurrentLevel (-7 is outside 0 to 99999999)"},
        {"level index at the integer's end", "_CurrentLevel", "i:2147483647", "_CurrentLevel", std::nullopt,
         "_CurrentLevel (2147483647 is outside"},
        {"shown level at the integer's end", "_ShownLevel", "i:2147483647", "_ShownLevel", std::nullopt,
         "_ShownLevel (2147483647 is outside 1 to 100000000)"},
        {"shown level zero", "_ShownLevel", "i:0", "_ShownLevel", std::nullopt, "_ShownLevel (0 is outside"},
        {"highest level below none", "_HighestLevel", "i:-2", "_HighestLevel", std::nullopt,
         "_HighestLevel (-2"},
        {"a huge debt", "CURRENCY", "f:-1e+30", "CURRENCY", std::nullopt, "CURRENCY (-1e+30 is outside 0 to"},
        {"an endless balance", "CURRENCY", "f:inf", "CURRENCY", std::nullopt, "CURRENCY (inf is outside"},
        {"a balance that is not a number", "CURRENCY", "f:nan", "CURRENCY", std::nullopt, "CURRENCY (nan"},
        {"the last level index", "_CurrentLevel", "i:99999999", "_CurrentLevel", 99999999, ""},
        {"no level won yet", "_HighestLevel", "i:-1", "_HighestLevel", -1, ""},
        {"a balance", "CURRENCY", "f:500", "CURRENCY", 500.0f, ""},
    };
}

bool SameValue(const std::optional<SettingsValue>& a, const std::optional<SettingsValue>& b) {
    if (a && b && std::holds_alternative<float>(*a) && std::holds_alternative<float>(*b) &&
        std::isnan(std::get<float>(*a)) && std::isnan(std::get<float>(*b)))
        return true;
    return a == b;
}

// Stores the progress of a player at level 3 with 500 coins, and one item of the table beside it.
void StoreProgressAnd(const StoredItem& item) {
    clear_storage();
    put_item("pinband._CurrentLevel", "i:2");
    put_item("pinband._ShownLevel", "i:3");
    put_item("pinband.CURRENCY", "f:500");
    put_coded_item(("pinband." + item.name).c_str(), item.text.c_str());
}

// Whether the item takes the place of one of the progress items.
bool ReplacesProgress(const StoredItem& item) {
    return item.name == "_CurrentLevel" || item.name == "_ShownLevel" || item.name == "CURRENCY";
}

bool ProgressRead(const WebSettingsStore& s) {
    return s.GetInt("_CurrentLevel") == 2 && s.GetInt("_ShownLevel") == 3 && s.GetFloat("CURRENCY") == 500.0f;
}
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
    Vek::PersistedKeys::InstallRanges();
    {  // Each stored item on its own beside a player's progress: what it reads as, or skipped with one
       // warning naming it, and the progress is read whatever the item holds.
        for (const StoredItem& item : StoredItems()) {
            const std::string what = item.what;
            StoreProgressAnd(item);
            log->entries.clear();
            WebSettingsStore s;
            const size_t replaced = ReplacesProgress(item) ? 1 : 0;
            nodecheck::Check(replaced || ProgressRead(s), (what + ": the progress beside it is read").c_str(),
                             __LINE__);
            if (!item.key.empty())
                nodecheck::Check(SameValue(s.Read(item.key), item.read),
                                 (what + ": read back as stored").c_str(), __LINE__);
            const int warnings = log->CountLevel(LogLevel::Warning);
            if (item.warned.empty()) {
                nodecheck::Check(warnings == 0, (what + ": no warning").c_str(), __LINE__);
                nodecheck::Check(s.Keys().size() == 4u - replaced, (what + ": every item kept").c_str(),
                                 __LINE__);
            } else {
                nodecheck::Check(warnings == 1 && log->CountContaining(LogLevel::Warning, item.warned) == 1,
                                 (what + ": one warning naming '" + item.warned + "'").c_str(), __LINE__);
                nodecheck::Check(s.Keys().size() == 3u - replaced,
                                 (what + ": only the item is left out").c_str(), __LINE__);
            }
        }
    }
    {  // Every bad item at once: one warning for all of them, and a player at level 3 with 500 coins.
        clear_storage();
        int bad = 0;
        for (const StoredItem& item : StoredItems())
            if (!item.warned.empty() && !ReplacesProgress(item)) {
                // A number over the range of its key keeps its name; the others take one of their own.
                const bool ranged = item.name.rfind("_", 0) == 0;
                const std::string name = ranged ? item.name : item.name + " " + std::to_string(bad++);
                put_coded_item(("pinband." + name).c_str(), item.text.c_str());
            }
        put_item("pinband._CurrentLevel", "i:2");
        put_item("pinband._ShownLevel", "i:3");
        put_item("pinband.CURRENCY", "f:500");
        log->entries.clear();
        WebSettingsStore s;
        CHECK(ProgressRead(s));
        CHECK(s.Keys().size() == 3u);
        CHECK(log->CountLevel(LogLevel::Warning) == 1);
        // The game plays on and its next visit finds what it wrote.
        s.SetInt("_ShownLevel", 4);
        WebSettingsStore next;
        CHECK(next.GetInt("_ShownLevel") == 4 && next.GetFloat("CURRENCY") == 500.0f);
    }
    {  // Thousands of bad items: the warning names a few and counts the rest.
        clear_storage();
        for (int i = 0; i < 3000; ++i) put_item(("pinband.junk" + std::to_string(10000 + i)).c_str(), "?");
        log->entries.clear();
        WebSettingsStore s;
        CHECK(log->CountContaining(LogLevel::Warning, "junk10000, junk10001") == 1);
        CHECK(log->CountContaining(LogLevel::Warning, " and 2976 more") == 1);
        CHECK(log->entries.back().message.size() < 1000);
    }
    {  // What the store writes, it reads back: every float, infinities and NaN too.
        clear_storage();
        const float values[] = {0.1f,
                                -0.0f,
                                std::numeric_limits<float>::denorm_min(),
                                std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN()};
        for (float v : values) {
            std::optional<SettingsValue> back = WebSettingsStore::Decode(WebSettingsStore::Encode(v));
            CHECK(SameValue(back, SettingsValue{v}) &&
                  std::signbit(std::get<float>(*back)) == std::signbit(v));
        }
    }
    return nodecheck::Summary();
}
