// A text in the room of a pointer: up to seven bytes (codes, months) in
// place, a longer one in a block of its own, none while empty. For records
// kept by the hundred thousand, whose codes a string would hold in 32 bytes
// and whose other texts are mostly empty.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace kv {

class TShortText {
public:
    static constexpr size_t kInPlace = sizeof(uintptr_t) - 1;

    TShortText() = default;
    explicit TShortText(std::string_view text) { Assign(text); }
    TShortText(const TShortText& other) { Assign(other.View()); }
    TShortText(TShortText&& other) noexcept : word_(std::exchange(other.word_, 0)) {}
    TShortText& operator=(const TShortText& other) {
        if (this != &other) Assign(other.View());
        return *this;
    }
    TShortText& operator=(TShortText&& other) noexcept {
        if (this != &other) {
            Free();
            word_ = std::exchange(other.word_, 0);
        }
        return *this;
    }
    TShortText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    ~TShortText() { Free(); }

    operator std::string() const { return std::string(View()); }
    std::string_view View() const {
        if (InPlace()) return {reinterpret_cast<const char*>(&word_) + 1, size_t(word_ & 0xFF) >> 1};
        if (!word_) return {};
        const char* block = reinterpret_cast<const char*>(word_);
        uint32_t n = 0;
        std::memcpy(&n, block, sizeof n);
        return {block + sizeof n, n};
    }
    size_t size() const { return View().size(); }
    bool empty() const { return word_ == 0; }
    void clear() {
        Free();
        word_ = 0;
    }
    // The same text: one word compared where either stands in place (a text
    // stands in place exactly when it is short and not empty).
    bool Is(const TShortText& text) const {
        return InPlace() || text.InPlace() || !word_ || !text.word_ ? word_ == text.word_ : View() == text.View();
    }
    friend bool operator==(const TShortText& a, std::string_view b) { return a.View() == b; }
    friend bool operator!=(const TShortText& a, std::string_view b) { return a.View() != b; }

private:
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the in-place length is the word's first byte");

    // Odd: in place, the first byte twice the length plus one, the text
    // after it; else nil or the block (length, then the characters).
    bool InPlace() const { return word_ & 1; }
    void Free() {
        if (word_ && !InPlace()) delete[] reinterpret_cast<char*>(word_);
    }
    void Assign(std::string_view text) {
        uintptr_t word = 0;
        if (text.size() <= kInPlace && !text.empty()) {
            word = uintptr_t(text.size() << 1 | 1);
            std::memcpy(reinterpret_cast<char*>(&word) + 1, text.data(), text.size());
        } else if (!text.empty()) {
            const auto n = uint32_t(text.size());
            char* block = new char[sizeof n + n];
            std::memcpy(block, &n, sizeof n);
            std::memcpy(block + sizeof n, text.data(), n);
            word = reinterpret_cast<uintptr_t>(block);
        }
        Free();
        word_ = word;
    }

    uintptr_t word_ = 0;
};

}  // namespace kv
