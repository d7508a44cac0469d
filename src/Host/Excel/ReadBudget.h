// What reading one workbook may take, whatever its file declares: the cells
// of all its sheets, the bytes the read model holds (cells, row slots, texts,
// the parts kept for a save, the reader's own buffers), the bytes unpacked
// and the entries of the package. Each holding is charged before it is made,
// so a file past a cap is refused in bounded memory, with a message that
// names the cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvhost::excel {

struct ReadLimits {
    // Well above the largest return a company imports (a hundred thousand
    // employees of some forty columns) and within what a clerk's machine
    // holds beside the client.
    uint64_t Cells = 8'000'000;
    uint64_t Bytes = uint64_t(160) << 20;
    uint64_t Unpacked = uint64_t(1) << 30;
    uint64_t Entries = 10'000;
    // The child process that reads a legacy workbook.
    uint64_t ChildMemory = uint64_t(1) << 30;
    int ChildSeconds = 60;
};

class ReadBudget {
public:
    explicit ReadBudget(const ReadLimits& limits = {}) : limits_(limits) {}
    const ReadLimits& Limits() const { return limits_; }

    // Charges bytes about to be held; false, with the fault, past the cap.
    bool Hold(uint64_t bytes, std::string& fault) {
        if (held_ + bytes > limits_.Bytes) {
            fault = "工作簿的内容超过" + std::to_string(limits_.Bytes >> 20) + "MB，不能读取";
            return false;
        }
        held_ += bytes;
        if (held_ > peak_) peak_ = held_;
        return true;
    }
    void Release(uint64_t bytes) { held_ -= bytes < held_ ? bytes : held_; }
    bool AddCells(uint64_t n, std::string& fault) {
        cells_ += n;
        if (cells_ <= limits_.Cells) return true;
        fault = "工作簿的单元格超过" + std::to_string(limits_.Cells) + "个，不能读取";
        return false;
    }
    bool Unpack(uint64_t n, std::string& fault) {
        unpacked_ += n;
        if (unpacked_ <= limits_.Unpacked) return true;
        fault = "解压后的内容超过" + std::to_string(limits_.Unpacked >> 20) + "MB，不能读取";
        return false;
    }

    // A container grown to hold at least `need` elements: the new block is
    // charged while the old one still lives, the old one released after.
    template <class C>
    bool Reserve(C& c, size_t need, std::string& fault) {
        if (need <= c.capacity()) return true;
        const size_t cap = need > 2 * c.capacity() ? need : 2 * c.capacity();
        const uint64_t unit = sizeof(typename C::value_type);
        if (!Hold(uint64_t(cap) * unit, fault)) return false;
        const uint64_t before = uint64_t(c.capacity()) * unit;
        c.reserve(cap);
        Release(before);
        return true;
    }

    uint64_t Held() const { return held_; }
    uint64_t Peak() const { return peak_; }
    uint64_t Cells() const { return cells_; }

private:
    ReadLimits limits_;
    uint64_t held_ = 0, peak_ = 0, cells_ = 0, unpacked_ = 0;
};

}  // namespace kvhost::excel
