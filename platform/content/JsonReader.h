// Parses JSON text that comes from outside (content files, fuzzed bytes) within limits, so no input can
// make the reader nest, allocate or loop without bound. A refusal names the JSON path where it happened.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Reflection.h"

struct JsonLimits {
    size_t maxBytes = size_t{16} << 20;
    // Nesting of lists and objects; the shipped boards use 17.
    int maxDepth = 64;
    size_t maxStringBytes = size_t{64} << 10;
    // Entries of one list, or keys of one object.
    size_t maxItems = size_t{1} << 16;
};

class JsonReader {
  public:
    // Parses text into out. On a refusal returns false with `path` the JSON path of the offending value
    // ("/" for the whole text) and `reason` what was expected.
    static bool Parse(const std::string& text, Json& out, std::string& path, std::string& reason,
                      const JsonLimits& limits = {});
};
