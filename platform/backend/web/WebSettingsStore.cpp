#include "platform/backend/web/WebSettingsStore.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/SettingsRanges.h"

namespace {
// Keys and values cross between C++ and the page only as C strings read with UTF8ToString or written
// with stringToUTF8: no script text is ever built from them. The calls that change storage return 1 on
// success, 0 when the browser refused (no storage, quota, security settings).

// The number of items in storage, -1 when storage cannot be read.
// clang-format off
EM_JS(int, pinband_storage_count, (), {
    try {
        return window.localStorage.length;
    } catch (e) {
        return -1;
    }
});
// clang-format on

// Item `index` of storage. An item of the game (its name under the prefix) has its name without the prefix
// and its text copied as UTF-8 into memory from malloc at *name and *text, and gives 1. Any other item gives
// 0. One that cannot be read gives -1; one whose name or text is not well-formed text (a lone UTF-16
// surrogate, which has no UTF-8 form, or a NUL, which ends a C string) gives -2 with a printable form of
// its name at *name. Every item is read on its own, so one bad item costs only itself.
// clang-format off
EM_JS(int, pinband_storage_item, (int index, const char* prefix, char** name, char** text), {
    function copy(s, at) {
        var size = lengthBytesUTF8(s) + 1;
        var buffer = _malloc(size);
        stringToUTF8(s, buffer, size);
        HEAPU32[at >> 2] = buffer;
    }
    function wellFormed(s) {
        for (var i = 0; i < s.length; i++) {
            var c = s.charCodeAt(i);
            if (c == 0) return false;
            if (c >= 0xD800 && c <= 0xDBFF) {
                var d = i + 1 < s.length ? s.charCodeAt(i + 1) : 0;
                if (d < 0xDC00 || d > 0xDFFF) return false;
                i++;
            } else if (c >= 0xDC00 && c <= 0xDFFF) {
                return false;
            }
        }
        return true;
    }
    // At most 40 characters, bad ones as a backslash, "u" and four hex digits, for the warning (no
    // backslash in this text: it would be read once too often on its way into the page).
    function printable(s) {
        var out = "";
        for (var i = 0; i < s.length && i < 40; i++) {
            var c = s.charCodeAt(i);
            var pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < s.length &&
                s.charCodeAt(i + 1) >= 0xDC00 && s.charCodeAt(i + 1) <= 0xDFFF;
            if (pair) {
                out += s.substr(i, 2);
                i++;
            } else if (c == 0 || (c >= 0xD800 && c <= 0xDFFF)) {
                out += String.fromCharCode(92) + "u" + ("000" + c.toString(16)).slice(-4);
            } else {
                out += s.charAt(i);
            }
        }
        return s.length > 40 ? out + "..." : out;
    }
    var p = UTF8ToString(prefix);
    var key;
    try {
        key = window.localStorage.key(index);
    } catch (e) {
        return -1;
    }
    if (key == null || key.indexOf(p) != 0) return 0;
    key = key.substring(p.length);
    var value;
    try {
        value = window.localStorage.getItem(p + key);
    } catch (e) {
        copy(printable(key), name);
        return -1;
    }
    if (value == null) return 0;
    if (!wellFormed(key) || !wellFormed(value)) {
        copy(printable(key), name);
        return -2;
    }
    copy(key, name);
    copy(value, text);
    return 1;
});
// clang-format on

// clang-format off
EM_JS(int, pinband_storage_set, (const char* name, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(int, pinband_storage_remove, (const char* name), {
    try {
        window.localStorage.removeItem(UTF8ToString(name));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(int, pinband_storage_clear, (const char* prefix), {
    try {
        var p = UTF8ToString(prefix);
        var storage = window.localStorage;
        var doomed = [];
        for (var i = 0; i < storage.length; i++) {
            var name = storage.key(i);
            if (name != null && name.indexOf(p) == 0) doomed.push(name);
        }
        doomed.forEach(function(name) { storage.removeItem(name); });
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// The names of skipped items for the one warning: sorted, each cut short, the first few dozen in full.
class SkippedItems {
  public:
    void Add(std::string name) {
        if (name.size() > kLongest) {
            size_t cut = kLongest;
            while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
                --cut;  // whole characters
            name = name.substr(0, cut) + "...";
        }
        names_.push_back(std::move(name));
    }
    bool Empty() const { return names_.empty(); }
    std::string Text() {
        std::sort(names_.begin(), names_.end());
        std::string text;
        for (size_t i = 0; i < names_.size() && i < kShown; ++i) text += (i ? ", " : "") + names_[i];
        if (names_.size() > kShown) text += " and " + std::to_string(names_.size() - kShown) + " more";
        return text;
    }

  private:
    static constexpr size_t kLongest = 80;
    static constexpr size_t kShown = 24;
    std::vector<std::string> names_;
};
}  // namespace

WebSettingsStore::WebSettingsStore() {
    const int count = pinband_storage_count();
    if (count < 0) {
        Failed(0);
        return;
    }
    // Edited or damaged items are said once, in one warning, and the rest of the settings are kept.
    SkippedItems notInForm, outOfRange;
    for (int i = 0; i < count; ++i) {
        char* name = nullptr;
        char* text = nullptr;
        const int read = pinband_storage_item(i, kPrefix, &name, &text);
        const std::string key = name ? name : "";
        const std::string item = text ? text : "";
        std::free(name);
        std::free(text);
        if (read == 0) continue;
        if (read == -1) {
            notInForm.Add(key.empty() ? "(an item that cannot be read)" : key + " (cannot be read)");
            continue;
        }
        std::optional<SettingsValue> value = read == 1 ? Decode(item) : std::nullopt;
        if (!value) {
            notInForm.Add(key);
        } else if (std::string why = SettingsRanges::Refusal(key, *value); !why.empty()) {
            outOfRange.Add(key + " (" + why + ")");
        } else {
            values_[key] = std::move(*value);
        }
    }
    std::string ignored;
    if (!notInForm.Empty()) ignored = "not in the store's form: " + notInForm.Text();
    if (!outOfRange.Empty())
        ignored += (ignored.empty() ? "" : "; ") + ("outside their range: " + outOfRange.Text());
    if (!ignored.empty()) Debug::LogWarning("Ignored stored settings that are " + ignored);
}

std::optional<SettingsValue> WebSettingsStore::Decode(const std::string& text) {
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    std::string body = text.substr(2);
    switch (text[0]) {
        case 's':
            return SettingsValue{body};
        case 'i': {
            char* end = nullptr;
            long long n = std::strtoll(body.c_str(), &end, 10);
            if (body.empty() || *end != '\0' || n < INT32_MIN || n > INT32_MAX) return std::nullopt;
            return SettingsValue{static_cast<int32_t>(n)};
        }
        case 'f': {
            // What Encode writes for the numbers a stream cannot read back.
            if (body == "inf") return SettingsValue{std::numeric_limits<float>::infinity()};
            if (body == "-inf") return SettingsValue{-std::numeric_limits<float>::infinity()};
            if (body == "nan" || body == "-nan")
                return SettingsValue{std::numeric_limits<float>::quiet_NaN()};
            // Written with the classic locale; read it the same way.
            std::istringstream in(body);
            in.imbue(std::locale::classic());
            float f = 0;
            in >> f;
            if (body.empty() || in.fail() || !in.eof()) return std::nullopt;
            return SettingsValue{f};
        }
        default:
            return std::nullopt;
    }
}

std::string WebSettingsStore::Encode(const SettingsValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return "i:" + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.precision(9);  // enough digits to read back the same float
        out << *f;
        return "f:" + out.str();
    }
    return "s:" + std::get<std::string>(value);
}

std::optional<SettingsValue> WebSettingsStore::Read(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> WebSettingsStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

void WebSettingsStore::Write(const std::string& key, SettingsValue value) {
    std::string text = Encode(value);
    values_[key] = std::move(value);
    // C strings end at a NUL: a key or text holding one cannot be stored faithfully in the browser.
    if (key.find('\0') != std::string::npos || text.find('\0') != std::string::npos) {
        Failed(0);
        return;
    }
    Failed(pinband_storage_set((kPrefix + key).c_str(), text.c_str()));
}

void WebSettingsStore::Erase(const std::string& key) {
    values_.erase(key);
    if (key.find('\0') == std::string::npos) Failed(pinband_storage_remove((kPrefix + key).c_str()));
}

void WebSettingsStore::EraseAll() {
    values_.clear();
    Failed(pinband_storage_clear(kPrefix));
}

void WebSettingsStore::Failed(int ok) {
    if (ok || warned_) return;
    warned_ = true;
    Debug::LogWarning("The browser refused to keep settings; they last for this visit only.");
}
