// The kinds of bands and of nails a board can hold.
#pragma once

#include <cstdint>
#include <string>

// The kind of a band; each kind has its own palette and template.
enum class ElasticType : int32_t { Basic = 0 };

// The kind of a nail; each kind has its own template.
enum class NailType : int32_t { Basic = 0 };

// The enumerator's name ("Basic"), or the number for a value without a name.
std::string ToString(ElasticType type);
std::string ToString(NailType type);
