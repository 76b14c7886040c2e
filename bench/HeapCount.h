// Counts heap allocations over a stretch of frames and tells the game's own from the GL driver's.
//
// Include it in one source of a program only: it replaces the program's allocation entry points (every
// operator new and the C library's allocating calls, handing on to the C library's), so that C and C++
// allocations of every library and thread pass here. Counting is off until HeapCount::Start. While it is on,
// each allocation walks its call stack once: one with a frame of a GL library on it (the GL loader, the
// driver and what the driver brings along, such as llvmpipe's LLVM and its rasteriser threads) is the
// driver's, made inside a GL call or by the driver's own threads; every other one is the game's. The walk is
// slow, so count over frames of their own, not over timed ones.
#pragma once

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace HeapCount {
struct Counts {
    long game = 0;
    long glDriver = 0;
};

namespace detail {
// The code of one loaded library, and whether it belongs to GL.
struct Module {
    uintptr_t begin = 0, end = 0;
    bool gl = false;
};
constexpr int MaxModules = 512;
inline Module modules[MaxModules];
inline int moduleCount = 0;
inline std::atomic<bool> counting{false};
inline std::atomic<long> game{0}, glDriver{0};
// Set while this thread is inside the hook: the stack walk may allocate itself.
inline thread_local bool inHook = false;

inline bool IsGlLibrary(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    for (const char* part : {"libGL", "libEGL", "libglapi", "_dri.so", "libgallium", "libLLVM"})
        if (std::strstr(name, part)) return true;
    return false;
}

inline int AddModule(dl_phdr_info* info, size_t, void*) {
    const bool gl = info->dlpi_name && IsGlLibrary(info->dlpi_name);
    for (int i = 0; i < info->dlpi_phnum && moduleCount < MaxModules; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        const uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        modules[moduleCount++] = {begin, begin + segment.p_memsz, gl};
    }
    return 0;
}

inline bool InGl(const void* address) {
    const auto a = reinterpret_cast<uintptr_t>(address);
    for (int i = 0; i < moduleCount; ++i)
        if (a >= modules[i].begin && a < modules[i].end) return modules[i].gl;
    return false;
}

inline void Count() {
    if (!counting.load(std::memory_order_relaxed) || inHook) return;
    inHook = true;
    void* frames[128];
    const int depth = backtrace(frames, 128);
    bool gl = false;
    for (int i = 1; i < depth && !gl; ++i) gl = InGl(frames[i]);
    (gl ? glDriver : game).fetch_add(1, std::memory_order_relaxed);
    inHook = false;
}
}  // namespace detail

// Starts counting from zero; the libraries loaded by now are the ones told apart (open the GL context
// first). A library loaded later counts as the game's.
inline void Start() {
    detail::moduleCount = 0;
    dl_iterate_phdr(detail::AddModule, nullptr);
    void* warm[1];
    backtrace(warm, 1);  // its first call loads the unwinder, not to be counted
    detail::game = 0;
    detail::glDriver = 0;
    detail::counting = true;
}

// Stops counting and gives what was counted since Start.
inline Counts Stop() {
    detail::counting = false;
    return {detail::game.load(), detail::glDriver.load()};
}
}  // namespace HeapCount

// GCC takes the free() of these pairs for a mismatch once it inlines both into a caller; they do match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
extern "C" void* malloc(size_t size) {
    HeapCount::detail::Count();
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
    HeapCount::detail::Count();
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, size_t size) {
    HeapCount::detail::Count();
    return __libc_realloc(p, size);
}
extern "C" void* memalign(size_t alignment, size_t size) {
    HeapCount::detail::Count();
    return __libc_memalign(alignment, size);
}
extern "C" void* aligned_alloc(size_t alignment, size_t size) {
    HeapCount::detail::Count();
    return __libc_memalign(alignment, size);
}
extern "C" int posix_memalign(void** out, size_t alignment, size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    HeapCount::detail::Count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* operator new(std::size_t size) {
    HeapCount::detail::Count();
    if (void* p = __libc_malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
    HeapCount::detail::Count();
    if (void* p = __libc_memalign(static_cast<size_t>(align), size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
