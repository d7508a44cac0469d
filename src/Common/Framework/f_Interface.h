// Reference-counted interfaces identified by GUID: the only way objects cross
// a module boundary. Interfaces derive from their parent interface virtually,
// so an implementation class inherits one copy of each ancestor and the
// implementation of a base class stays the final one for every path.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace kv {

struct TGUID {
    uint32_t D1 = 0;
    uint16_t D2 = 0;
    uint16_t D3 = 0;
    uint8_t D4[8] = {};

    constexpr TGUID() = default;
    // Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; a malformed text fails
    // to compile when used in a constant expression.
    constexpr explicit TGUID(const char* s) {
        if (!Valid(s)) throw "malformed GUID";
        D1 = static_cast<uint32_t>(Hex(s + 1, 8));
        D2 = static_cast<uint16_t>(Hex(s + 10, 4));
        D3 = static_cast<uint16_t>(Hex(s + 15, 4));
        D4[0] = static_cast<uint8_t>(Hex(s + 20, 2));
        D4[1] = static_cast<uint8_t>(Hex(s + 22, 2));
        for (int i = 0; i < 6; ++i) D4[2 + i] = static_cast<uint8_t>(Hex(s + 25 + 2 * i, 2));
    }

    // Braced upper-case form, the key of every service registration.
    std::string ToString() const;
    // Reads the braced form in any letter case; false when malformed.
    static bool TryParse(const std::string& text, TGUID& out);
    static TGUID NewGUID();
    bool IsNull() const { return *this == TGUID(); }

    friend constexpr bool operator==(const TGUID& a, const TGUID& b) {
        if (a.D1 != b.D1 || a.D2 != b.D2 || a.D3 != b.D3) return false;
        for (int i = 0; i < 8; ++i)
            if (a.D4[i] != b.D4[i]) return false;
        return true;
    }

    static constexpr int HexDigit(char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    }
    static constexpr bool Valid(const char* s) {
        for (int i = 0; i < 38; ++i) {
            const char c = s[i];
            if (c == '\0') return false;
            const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
            if (i == 0 ? c != '{' : i == 37 ? c != '}' : dash ? c != '-' : HexDigit(c) < 0) return false;
        }
        return s[38] == '\0';
    }

private:
    static constexpr uint64_t Hex(const char* s, int n) {
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v = v * 16 + static_cast<uint64_t>(HexDigit(s[i]));
        return v;
    }
};

// Result codes of QueryInterface.
constexpr int S_OK = 0;
constexpr int E_NOINTERFACE = static_cast<int>(0x80004002u);

#define KV_DECLARE_IID(text) static constexpr ::kv::TGUID IID{text}

struct IInterface {
    KV_DECLARE_IID("{00000000-0000-0000-C000-000000000046}");
    virtual int QueryInterface(const TGUID& iid, void** out) = 0;
    virtual int AddRef() = 0;
    virtual int Release() = 0;

protected:
    ~IInterface() = default;
};

// Intrusive smart pointer over an interface.
template <class T>
class IPtr {
public:
    IPtr() = default;
    IPtr(std::nullptr_t) {}
    // Takes a new reference to p.
    IPtr(T* p) : p_(p) {
        if (p_) p_->AddRef();
    }
    IPtr(const IPtr& o) : IPtr(o.p_) {}
    IPtr(IPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    IPtr(const IPtr<U>& o) : IPtr(o.get()) {}  // upcasts only
    ~IPtr() { reset(); }

    IPtr& operator=(const IPtr& o) {
        IPtr(o).swap(*this);
        return *this;
    }
    IPtr& operator=(IPtr&& o) noexcept {
        IPtr(std::move(o)).swap(*this);
        return *this;
    }
    IPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    // Adopts a pointer that already carries one reference for the holder.
    static IPtr Adopt(T* p) {
        IPtr r;
        r.p_ = p;
        return r;
    }
    // Gives up the reference without releasing it.
    T* detach() { return std::exchange(p_, nullptr); }
    void reset() {
        if (T* p = std::exchange(p_, nullptr)) p->Release();
    }
    void swap(IPtr& o) noexcept { std::swap(p_, o.p_); }

    // Out-parameter slot for calls that hand over a referenced pointer.
    void** out() {
        reset();
        return reinterpret_cast<void**>(&p_);
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    friend bool operator==(const IPtr& a, const IPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const IPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    T* p_ = nullptr;
};

// Queries obj for interface I; the answer carries its own reference.
template <class I, class Src>
IPtr<I> Supports(Src* obj) {
    IPtr<I> r;
    if (obj && obj->QueryInterface(I::IID, r.out()) != S_OK) r.reset();
    return r;
}
template <class I, class Src>
IPtr<I> Supports(const IPtr<Src>& obj) {
    return Supports<I>(obj.get());
}
template <class I, class Src>
bool Supports(Src* obj, IPtr<I>& out) {
    out = Supports<I>(obj);
    return static_cast<bool>(out);
}
template <class I, class Src>
bool Supports(const IPtr<Src>& obj, IPtr<I>& out) {
    return Supports(obj.get(), out);
}

// Answers a query for one of the listed interfaces of self.
template <class Self, class... Intfs>
bool QueryListed(Self* self, const TGUID& iid, void** out) {
    bool found = false;
    ((!found && iid == Intfs::IID ? (*out = static_cast<Intfs*>(self), found = true) : false), ...);
    if (found) self->AddRef();
    return found;
}

// Base of plain reference-counted objects outside the business-object tree
// (host services, helpers). A new object carries one reference for its
// creator, so a constructor may hand out references to itself safely; New()
// adopts that reference.
class TInterfacedObject : public virtual IInterface {
public:
    int QueryInterface(const TGUID& iid, void** out) override;
    int AddRef() override { return ++refCount_; }
    int Release() override {
        const int n = --refCount_;
        if (n == 0) delete this;
        return n;
    }
    int RefCount() const { return refCount_; }

protected:
    TInterfacedObject() = default;
    virtual ~TInterfacedObject() = default;
    TInterfacedObject(const TInterfacedObject&) = delete;
    TInterfacedObject& operator=(const TInterfacedObject&) = delete;

private:
    std::atomic<int> refCount_{1};
};

// Declares QueryInterface answering the listed interfaces, then the base's.
#define KV_INTERFACES(Base, ...)                                                        \
    int QueryInterface(const ::kv::TGUID& iid, void** out) override {                   \
        if (::kv::QueryListed<std::remove_reference_t<decltype(*this)>, __VA_ARGS__>(   \
                this, iid, out))                                                        \
            return ::kv::S_OK;                                                          \
        return Base::QueryInterface(iid, out);                                          \
    }

// Makes an object whose creator reference is adopted by the result.
template <class T, class... Args>
IPtr<T> New(Args&&... args) {
    return IPtr<T>::Adopt(new T(std::forward<Args>(args)...));
}

}  // namespace kv
