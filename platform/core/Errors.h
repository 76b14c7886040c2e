// Named error types for the failures that the engine and the kit report to their callers.
#pragma once

#include <stdexcept>
#include <string>

// Base of every error the engine layer and the kit throw.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value was used as a type it is not.
class InvalidCastError : public EngineError {
public:
    using EngineError::EngineError;
};

// An index outside the collection.
class IndexOutOfRangeError : public EngineError {
public:
    using EngineError::EngineError;
};

// An argument outside the range the operation accepts.
class ArgumentOutOfRangeError : public EngineError {
public:
    using EngineError::EngineError;
};

// A reference that was never set was used.
class NullReferenceError : public EngineError {
public:
    using EngineError::EngineError;
};

// A reference to an object that the engine has destroyed was used.
class MissingReferenceError : public EngineError {
public:
    using EngineError::EngineError;
};

// A second copy of a one-per-scene manager was created.
class SingletonExistsError : public EngineError {
public:
    using EngineError::EngineError;
};

// Text that should hold a number (or another value) in a fixed format does not.
class FormatError : public EngineError {
public:
    using EngineError::EngineError;
};
