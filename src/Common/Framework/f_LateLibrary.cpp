#include "f_LateLibrary.h"

#include <dlfcn.h>

#include <cstring>
#include <vector>

namespace kv {

bool OpenLateLibrary(const char* soname, std::initializer_list<TLateSymbol> symbols, std::string* error) {
    void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        if (error) *error = ::dlerror();
        return false;
    }
    std::vector<void*> found;
    found.reserve(symbols.size());
    for (const TLateSymbol& s : symbols) {
        void* f = ::dlsym(library, s.Name);
        if (!f) {
            if (error) *error = ::dlerror();
            ::dlclose(library);
            return false;
        }
        found.push_back(f);
    }
    // Only a whole set is written: a caller never sees half a library.
    size_t i = 0;
    for (const TLateSymbol& s : symbols) std::memcpy(s.Slot, &found[i++], sizeof(void*));
    return true;
}

}  // namespace kv
