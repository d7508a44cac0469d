// A text that records by the hundred thousand mostly hold alike: the tag a
// new row is given, the marks a save leaves on every row. A text equal to
// one set shortly before shares that one's block, counted by its holders,
// so a month of rows holds a handful of blocks where strings would hold a
// string and most often a block of its own in every row. Empty holds none.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace kv {

class TSharedText {
public:
    TSharedText() = default;
    explicit TSharedText(std::string_view text) { Assign(text); }
    TSharedText(const TSharedText& other) : block_(other.block_) { Hold(block_); }
    TSharedText(TSharedText&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    TSharedText& operator=(const TSharedText& other) {
        Hold(other.block_);
        Drop(std::exchange(block_, other.block_));
        return *this;
    }
    TSharedText& operator=(TSharedText&& other) noexcept {
        if (this != &other) Drop(std::exchange(block_, std::exchange(other.block_, nullptr)));
        return *this;
    }
    TSharedText& operator=(std::string_view text) {
        if (View() != text) Assign(text);
        return *this;
    }
    ~TSharedText() { Drop(block_); }

    std::string_view View() const { return block_ ? std::string_view(block_->Text(), block_->Size) : std::string_view(); }
    operator std::string() const { return std::string(View()); }
    bool empty() const { return !block_; }
    void clear() { Drop(std::exchange(block_, nullptr)); }

private:
    struct TBlock {
        std::atomic<uint32_t> Holders;
        uint32_t Size;
        char* Text() { return reinterpret_cast<char*>(this + 1); }
    };
    static void Hold(TBlock* b) {
        if (b) b->Holders.fetch_add(1, std::memory_order_relaxed);
    }
    static void Drop(TBlock* b) {
        if (b && b->Holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            b->~TBlock();
            ::operator delete(b);
        }
    }
    static TBlock* Make(std::string_view text) {
        auto* b = new (::operator new(sizeof(TBlock) + text.size())) TBlock{{1}, uint32_t(text.size())};
        std::memcpy(b->Text(), text.data(), text.size());
        return b;
    }

    // The last texts set, each held once more here; a text equal to one of
    // them shares its block.
    struct TRecent {
        std::mutex Lock;
        std::array<TBlock*, 4> Blocks{};
        size_t Next = 0;
    };
    static TRecent& Recent() {
        // Never freed: records kept in statics may let go of their texts
        // after this would be gone.
        static TRecent* recent = new TRecent;
        return *recent;
    }
    void Assign(std::string_view text) {
        TBlock* mine = nullptr;
        if (!text.empty()) {
            TRecent& r = Recent();
            std::lock_guard<std::mutex> lock(r.Lock);
            for (TBlock* b : r.Blocks)
                if (b && std::string_view(b->Text(), b->Size) == text) mine = b;
            if (mine) {
                Hold(mine);
            } else {
                mine = Make(text);
                Hold(mine);
                Drop(std::exchange(r.Blocks[r.Next], mine));
                r.Next = (r.Next + 1) % r.Blocks.size();
            }
        }
        Drop(std::exchange(block_, mine));
    }

    TBlock* block_ = nullptr;
};

}  // namespace kv
