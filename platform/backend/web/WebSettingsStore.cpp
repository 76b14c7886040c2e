#include "platform/backend/web/WebSettingsStore.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace {
// Keys and values cross between C++ and the page only as C strings read with UTF8ToString or written
// with stringToUTF8: no script text is ever built from them. Each call returns 1 on success, 0 when the
// browser refused (no storage, quota, security settings).

// Every item under the prefix as a JSON object {key without prefix: item text}, in memory from malloc;
// null when storage cannot be read.
// clang-format off
EM_JS(char*, pinband_storage_load, (const char* prefix), {
    try {
        var p = UTF8ToString(prefix);
        var out = {};
        var storage = window.localStorage;
        for (var i = 0; i < storage.length; i++) {
            var name = storage.key(i);
            if (name != null && name.indexOf(p) == 0)
                out[name.substring(p.length)] = storage.getItem(name);
        }
        var text = JSON.stringify(out);
        var size = lengthBytesUTF8(text) + 1;
        var buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
        return buffer;
    } catch (e) {
        return 0;
    }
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
}  // namespace

WebSettingsStore::WebSettingsStore() {
    char* text = pinband_storage_load(kPrefix);
    if (!text) {
        Failed(0);
        return;
    }
    Json items = Json::parse(text, nullptr, false);
    std::free(text);
    if (!items.is_object()) {
        Debug::LogWarning("The browser's stored settings cannot be read; this visit starts without them.");
        return;
    }
    std::string ignored;
    for (auto it = items.begin(); it != items.end(); ++it) {
        std::optional<SettingsValue> v = it->is_string() ? Decode(it->get<std::string>()) : std::nullopt;
        if (v)
            values_[it.key()] = *v;
        else
            ignored += (ignored.empty() ? "" : ", ") + it.key();
    }
    // Edited or damaged items: said once, the rest of the settings are kept.
    if (!ignored.empty())
        Debug::LogWarning("Ignored stored settings that are not in the store's form: " + ignored);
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
