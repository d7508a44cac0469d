#include "f_ExcelColumnIntf.h"

namespace kv {
namespace {

class TExcelColumnInfoRec : public TInterfacedObject, public virtual IExcelColumnInfoRec {
public:
    KV_INTERFACES(TInterfacedObject, IExcelColumnInfoRec)
    std::string GetPropName() override { return prop_; }
    std::string GetFileCaption() override { return fileCaption_; }
    int GetColIndex() override { return col_; }
    std::string GetCaption() override { return caption_; }
    void SetPropName(const std::string& v) override { prop_ = v; }
    void SetFileCaption(const std::string& v) override { fileCaption_ = v; }
    void SetColIndex(int v) override { col_ = v; }
    void SetCaption(const std::string& v) override { caption_ = v; }
    int GetIsMust() override { return must_; }
    std::string GetSampleText() override { return sample_; }
    void SetIsMust(int v) override { must_ = v; }
    void SetSampleText(const std::string& v) override { sample_ = v; }

private:
    std::string prop_, fileCaption_, caption_, sample_;
    int col_ = -1;
    int must_ = 0;
};

class TExcelColumnInfoRecs : public TInterfacedObject, public virtual IExcelColumnInfoRecs {
public:
    KV_INTERFACES(TInterfacedObject, IExcelColumnInfoRecs)
    int Count() override { return int(items_.size()); }
    IPtr<IExcelColumnInfoRec> GetItem(int index) override {
        return index >= 0 && size_t(index) < items_.size() ? items_[size_t(index)] : nullptr;
    }
    int Add(IExcelColumnInfoRec* rec) override {
        items_.emplace_back(rec);
        return int(items_.size()) - 1;
    }
    void Clear() override { items_.clear(); }

private:
    std::vector<IPtr<IExcelColumnInfoRec>> items_;
};

}  // namespace

IPtr<IExcelColumnInfoRec> NewExcelColumnInfoRec(const std::string& propName, const std::string& caption,
                                                const std::string& fileCaption, int colIndex) {
    IPtr<IExcelColumnInfoRec> rec = IPtr<IExcelColumnInfoRec>::Adopt(new TExcelColumnInfoRec);
    rec->SetPropName(propName);
    rec->SetCaption(caption);
    rec->SetFileCaption(fileCaption);
    rec->SetColIndex(colIndex);
    return rec;
}

IPtr<IExcelColumnInfoRecs> NewExcelColumnInfoRecs() { return IPtr<IExcelColumnInfoRecs>::Adopt(new TExcelColumnInfoRecs); }

}  // namespace kv
