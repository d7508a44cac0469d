// The object behind an interface as its own class, for the loops of a
// module over many records it made itself: no interface asked and no
// reference counted, where each would cost a locked write to a record out
// of the cache. Any other object goes through its interfaces as before.
#pragma once

#include <cstdint>
#include <typeinfo>

namespace kv {

// p's object as C when it is exactly of class C (not of a class derived
// from it, which may override what C does); nil otherwise. The caller's
// own reference keeps it alive.
template <class C, class I>
C* ExactObject(I* p) {
    if (!p || typeid(*p) != typeid(C)) return nullptr;
    // The complete object of a C is the C.
    return static_cast<C*>(dynamic_cast<void*>(p));
}

// Asks the processor to bring the bytes of an object before p, one of its
// interfaces, into the cache ahead of their use: interfaces are virtual
// bases, laid out at the object's end. It changes nothing the program
// does; a loop over records scattered in memory waits less for each.
inline void PrefetchBefore(const void* p, long bytes) {
    constexpr long kFetchedLine = 64;
    const char* end = static_cast<const char*>(p) + kFetchedLine;
    for (const char* a = end - bytes - kFetchedLine; a < end; a += kFetchedLine) __builtin_prefetch(a);
}

// The same for the bytes from p on: an object whose interface p is lies at
// its start, as a business object's does. Every cache line the bytes touch
// is asked for. The empty volatile statement keeps the request: the
// compiler counts a prefetch as no effect, and would otherwise drop a call
// that does nothing else (a method that only asks ahead, say).
inline void PrefetchAfter(const void* p, long bytes) {
    constexpr uintptr_t kFetchedLine = 64;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(p), end = begin + uintptr_t(bytes);
    for (uintptr_t a = begin & ~(kFetchedLine - 1); a < end; a += kFetchedLine)
        __builtin_prefetch(reinterpret_cast<const void*>(a));
    asm volatile("");
}

// The same for an object of class C, all of it.
template <class C>
void PrefetchObject(const void* p) {
    PrefetchBefore(p, long(sizeof(C)));
}

}  // namespace kv
