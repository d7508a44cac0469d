// Compiled into every module library and the host's own libraries: the
// function a pure virtual slot of a vtable calls (a method called on an
// object while it is being made or destroyed), ending the program as the
// C++ runtime's does. Hidden, the library's own: the interfaces' vtables
// name it in every pure slot, tens of thousands of slots a library, each
// otherwise a symbol the loader looks up in the process's libraries at
// every start.
#include <cstdio>
#include <exception>

extern "C" [[noreturn]] __attribute__((visibility("hidden"))) void __cxa_pure_virtual() {
    std::fputs("pure virtual method called\n", stderr);
    std::terminate();
}
