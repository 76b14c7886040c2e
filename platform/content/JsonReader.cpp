/*
 * Parses JSON in two passes: the first walks the text through parser callbacks, and the second
 * builds the document once the first has accepted it. The callbacks share a stack with one frame
 * per open list or object, which serves to count entries, to measure depth and to spell the path
 * of the current value. A callback that returns false stops the parser, and the path and reason
 * recorded there are what the caller receives.
 */
#include "platform/content/JsonReader.h"

#include <cmath>
#include <vector>

namespace {
// A first pass over the text that builds nothing: it checks the limits and keeps the path of the value
// being read, for the refusal.
class LimitChecker : public nlohmann::json_sax<Json> {
  public:
    explicit LimitChecker(const JsonLimits& limits) : limits_(limits) {}

    std::string path;
    std::string reason;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t value, const string_t& text) override {
        if (!std::isfinite(value)) return Refuse("a finite number, got " + text);
        return Value();
    }
    bool string(string_t& value) override {
        if (value.size() > limits_.maxStringBytes)
            return Refuse("a string of at most " + std::to_string(limits_.maxStringBytes) + " bytes, got " +
                          std::to_string(value.size()));
        return Value();
    }
    bool binary(binary_t&) override { return Refuse("JSON text, got binary data"); }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t& name) override {
        if (name.size() > limits_.maxStringBytes)
            return Refuse("a key of at most " + std::to_string(limits_.maxStringBytes) + " bytes");
        Frame& f = stack_.back();
        // Keys are counted as they are written, so a repeated key counts each time even though the
        // built object holds it once.
        if (++f.items > limits_.maxItems) return TooMany();
        f.key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // 406 is the parser's own overflow check (a number like 1e400).
        if (e.id == 406) return Refuse("a number that fits a double");
        std::string what = e.what();
        if (what.find("UTF-8") != std::string::npos)
            return Refuse("UTF-8 text (an ill-formed byte near byte " + std::to_string(position) + ")");
        return Refuse("valid JSON (" + what + ")", "not valid JSON (" + what + ")");
    }

  private:
    struct Frame {
        bool object;
        size_t items = 0;
        std::string key;
    };

    // The path of the value about to be read.
    std::string Here() const {
        std::string p;
        // An object frame gives its current key and a list frame its last counted index. Inside
        // {"objects": [{"id": 1}, {"id": 2}]}, at the second id, the list has counted 2 items,
        // which gives "/objects/1/id". A list with nothing counted yet gives index 0, so that
        // items - 1 cannot wrap around.
        for (const Frame& f : stack_)
            p += "/" + (f.object ? f.key : std::to_string(f.items == 0 ? 0 : f.items - 1));
        return p.empty() ? "/" : p;
    }

    // Counts a list entry (an object entry was counted at its key).
    bool Enter() {
        if (stack_.empty() || stack_.back().object) return true;
        if (++stack_.back().items > limits_.maxItems) return TooMany();
        return true;
    }
    bool Value() { return Enter(); }
    bool Open(bool object) {
        if (!Enter()) return false;
        // The stack holds the lists and objects already open, so with maxDepth 64 the 64th still
        // opens and the 65th is refused.
        if (static_cast<int>(stack_.size()) >= limits_.maxDepth)
            return Refuse("lists and objects nested at most " + std::to_string(limits_.maxDepth) + " deep");
        stack_.push_back(Frame{object, 0, {}});
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }
    bool TooMany() { return Refuse("at most " + std::to_string(limits_.maxItems) + " entries"); }
    // Keeps the first refusal: "expected ...", or the plain text when given.
    bool Refuse(const std::string& expected, const std::string& plain = "") {
        // Later calls must not overwrite the path, because it is only right for the stack as it
        // stood at the first refusal.
        if (reason.empty()) {
            path = Here();
            reason = plain.empty() ? "expected " + expected : plain;
        }
        return false;
    }

    // Held by reference, so the limits must outlive the checker.
    const JsonLimits& limits_;
    std::vector<Frame> stack_;
};
}  // namespace

bool JsonReader::Parse(const std::string& text, Json& out, std::string& path, std::string& reason,
                       const JsonLimits& limits) {
    // Checked before any parsing; a text of exactly maxBytes passes.
    if (text.size() > limits.maxBytes) {
        path = "/";
        reason = "expected at most " + std::to_string(limits.maxBytes) + " bytes, got " +
                 std::to_string(text.size());
        return false;
    }
    LimitChecker checker(limits);
    bool fine = false;
    try {
        fine = Json::sax_parse(text, &checker);
    } catch (const Json::exception& e) {
        checker.path = "/";
        checker.reason = std::string("not valid JSON (") + e.what() + ")";
    }
    if (!fine) {
        path = checker.reason.empty() ? "/" : checker.path;
        reason = checker.reason.empty() ? "not valid JSON" : checker.reason;
        return false;
    }
    try {
        // out is assigned only here, so a refused text leaves the caller's value as it was.
        out = Json::parse(text);
    } catch (const Json::exception& e) {
        path = "/";
        reason = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
    return true;
}
