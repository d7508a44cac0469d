#include "f_Interface.h"

#include <cstdio>
#include <random>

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

TGUID TGUID::NewGUID() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    TGUID g;
    const uint64_t a = rng(), b = rng();
    g.D1 = uint32_t(a >> 32);
    g.D2 = uint16_t(a >> 16);
    g.D3 = uint16_t((a & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i) g.D4[i] = uint8_t(b >> (8 * i));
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
