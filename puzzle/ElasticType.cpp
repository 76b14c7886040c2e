/*
 * Turns band and nail kinds into text for messages, falling back to the number for values outside
 * the enumerations.
 */
#include "puzzle/ElasticType.h"

std::string ToString(ElasticType type) {
    switch (type) {
        case ElasticType::Basic:
            return "Basic";
    }
    return std::to_string(static_cast<int32_t>(type));
}

std::string ToString(NailType type) {
    switch (type) {
        case NailType::Basic:
            return "Basic";
    }
    return std::to_string(static_cast<int32_t>(type));
}
