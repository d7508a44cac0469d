#include "f_Interface.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace kv {

std::string TGUID::ToString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", D1, D2, D3, D4[0], D4[1],
                  D4[2], D4[3], D4[4], D4[5], D4[6], D4[7]);
    return buf;
}

bool TGUID::TryParse(const std::string& text, TGUID& out) {
    if (text.size() != 38 || !Valid(text.c_str())) return false;
    out = TGUID(text.c_str());
    return true;
}

// GUIDs name temporary files and carry the run's token: they come from
// the kernel's cryptographic source, never from a seeded generator.
TGUID TGUID::NewGUID() {
    uint8_t bytes[16];
    for (size_t got = 0; got < sizeof bytes;) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0) {
            got += size_t(n);
        } else if (n < 0 && errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
    }
    TGUID g;
    std::memcpy(&g.D1, bytes, 4);
    std::memcpy(&g.D2, bytes + 4, 2);
    std::memcpy(&g.D3, bytes + 6, 2);
    std::memcpy(g.D4, bytes + 8, 8);
    g.D3 = uint16_t((g.D3 & 0x0FFF) | 0x4000);
    g.D4[0] = uint8_t((g.D4[0] & 0x3F) | 0x80);
    return g;
}

int TInterfacedObject::QueryInterface(const TGUID& iid, void** out) {
    if (iid == IInterface::IID) {
        *out = static_cast<IInterface*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

}  // namespace kv
