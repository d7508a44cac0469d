// The object behind an interface as its own class, for the loops of a
// module over many records it made itself: no interface asked and no
// reference counted, where each would cost a locked write to a record out
// of the cache. Any other object goes through its interfaces as before.
#pragma once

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

}  // namespace kv
