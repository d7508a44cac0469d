// A system library opened by its first user instead of at load time: a
// start that never needs it neither loads it nor the libraries it brings.
// The library stays loaded for the life of the process.
#pragma once

#include <initializer_list>
#include <string>

namespace kv {

// One function of the library: its name and the pointer it is written to.
struct TLateSymbol {
    const char* Name;
    void* Slot;  // the address of a function pointer
};

template <class F>
TLateSymbol LateSymbol(const char* name, F*& function) {
    return {name, &function};
}

// Opens the library by its soname and writes every symbol's function into
// its slot. False, with no slot written, when the library cannot be opened
// or lacks one of them; error then says which.
bool OpenLateLibrary(const char* soname, std::initializer_list<TLateSymbol> symbols, std::string* error = nullptr);

}  // namespace kv
