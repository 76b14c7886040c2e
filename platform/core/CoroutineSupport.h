// The coroutine header: standard where the library has it, the experimental one where it does not
// (the browser toolchain's library).
#pragma once

#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
