// Strict casts of generic values, so one generic routine can serve several value types.
//
// Each cast accepts only a value that already has the target type; any other T throws InvalidCastError
// (no numeric conversion: a double is not a Float, an int is not a Float either).
#pragma once

#include <string>
#include <type_traits>

#include "platform/core/Errors.h"
#include "platform/core/Math.h"

namespace Vek {

class TypeConversion {
  public:
    TypeConversion() = delete;

    // The value as a colour.
    template <typename T>
    static ::Color Color(const T& value) {
        return Cast<::Color>(value, "Color");
    }

    // The value as a 3-vector.
    template <typename T>
    static ::Vector3 Vector3(const T& value) {
        return Cast<::Vector3>(value, "Vector3");
    }

    // The value as a float.
    template <typename T>
    static float Float(const T& value) {
        return Cast<float>(value, "float");
    }

    // The value as an int.
    template <typename T>
    static int Int(const T& value) {
        return Cast<int>(value, "int");
    }

  private:
    template <typename Target, typename T>
    static Target Cast(const T& value, const char* targetName) {
        if constexpr (std::is_same_v<T, Target>) {
            return value;
        } else {
            (void)value;
            throw InvalidCastError(std::string("Specified cast is not valid: the value is not a ") +
                                   targetName);
        }
    }
};

}  // namespace Vek
