#include "TextService.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "f_ServiceIntf.h"

namespace kvhost {
namespace {

using namespace kv;
namespace fs = std::filesystem;

class TTextTable : public TInterfacedObject, public virtual ITextTable {
public:
    explicit TTextTable(std::shared_ptr<TextRows> rows) : rows_(std::move(rows)) {}
    KV_INTERFACES(TInterfacedObject, ITextTable)
    int GetRowCount() override { return int(rows_->size()); }
    int GetColCount() override {
        size_t n = 0;
        for (const auto& r : *rows_) n = std::max(n, r.size());
        return int(n);
    }
    std::string GetCellText(int col, int row) override {
        if (row < 0 || col < 0 || size_t(row) >= rows_->size()) return {};
        const auto& r = (*rows_)[size_t(row)];
        return size_t(col) < r.size() ? r[size_t(col)] : std::string();
    }
    void SetCellText(int col, int row, const std::string& text) override {
        if (row < 0 || col < 0) return;
        if (size_t(row) >= rows_->size()) rows_->resize(size_t(row) + 1);
        auto& r = (*rows_)[size_t(row)];
        if (size_t(col) >= r.size()) r.resize(size_t(col) + 1);
        r[size_t(col)] = text;
    }

private:
    std::shared_ptr<TextRows> rows_;
};

}  // namespace

TTextService::TTextService() : rows_(std::make_shared<TextRows>()) {}

void TTextService::Reset() { rows_ = std::make_shared<TextRows>(); }

IPtr<ITextTable> TTextService::GetTable() { return IPtr<ITextTable>::Adopt(new TTextTable(rows_)); }

std::string TTextService::CellForFile(const std::string& text) {
    std::string s = text;
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

bool TTextService::SaveToFile(const std::string& fileName) {
    try {
        const fs::path target(fileName);
        std::error_code ec;
        if (fs::is_directory(target, ec)) return false;
        std::random_device rd;
        const fs::path temp = target.parent_path() / ("." + target.filename().string() + "." + std::to_string(rd()) + ".~tmp");
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            if (!out) return false;
            size_t width = 0;
            for (const auto& r : *rows_) width = std::max(width, r.size());
            std::string line;
            for (const auto& r : *rows_) {
                line.clear();
                for (size_t c = 0; c < width; ++c) {
                    if (c) line += '\t';
                    if (c < r.size()) line += CellForFile(r[c]);
                }
                line += "\r\n";
                out << line;
            }
            out.flush();
            if (!out) {
                fs::remove(temp, ec);
                return false;
            }
        }
        fs::rename(temp, target, ec);
        if (ec) {
            fs::remove(temp, ec);
            LogError("[TTextService.SaveToFile]" + ec.message());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TTextService.SaveToFile]") + e.what());
        return false;
    }
}

kv::TClass TTextService::ClassRef() {
    static const kv::TServiceClassRec rec{"TTextService",
                                          []() -> kv::IInterface* { return static_cast<ITextService*>(new TTextService); }};
    return &rec;
}

}  // namespace kvhost
