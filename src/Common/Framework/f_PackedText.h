// A text held in one block of its own, or none while empty: for records
// kept by the hundred thousand whose texts are mostly empty, or longer than
// a string holds in place.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace kv {

class TPackedText {
public:
    TPackedText() = default;
    TPackedText(const TPackedText& other) { Assign(other.View()); }
    TPackedText(TPackedText&&) noexcept = default;
    TPackedText& operator=(const TPackedText& other) {
        if (this != &other) Assign(other.View());
        return *this;
    }
    TPackedText& operator=(TPackedText&&) noexcept = default;
    TPackedText& operator=(const std::string& text) {
        Assign(text);
        return *this;
    }

    operator std::string() const { return std::string(View()); }
    std::string_view View() const {
        if (!block_) return {};
        uint32_t n = 0;
        std::memcpy(&n, block_.get(), sizeof n);
        return {block_.get() + sizeof n, n};
    }
    size_t size() const { return View().size(); }
    bool empty() const { return !block_; }
    void clear() { block_.reset(); }
    friend bool operator==(const TPackedText& a, std::string_view b) { return a.View() == b; }

private:
    void Assign(std::string_view text) {
        if (text.empty()) {
            block_.reset();
            return;
        }
        const auto n = uint32_t(text.size());
        std::unique_ptr<char[]> block(new char[sizeof n + n]);
        std::memcpy(block.get(), &n, sizeof n);
        std::memcpy(block.get() + sizeof n, text.data(), n);
        block_ = std::move(block);
    }

    // The length, then the characters.
    std::unique_ptr<char[]> block_;
};

}  // namespace kv
