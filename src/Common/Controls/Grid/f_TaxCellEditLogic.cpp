#include "f_TaxCellEditLogic.h"

#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_SysUtils.h"
#include "f_TaxItemFindings.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

std::string PropOf(IColumnInfo& c) { return c.GetPropName().empty() ? c.GetFieldName() : c.GetPropName(); }

// The share prices of the equity kinds keep four decimals.
bool IsPrice(const std::string& prop) {
    for (const char* p : {"GPQQXQGPMGJG", "GPQQZFMGSQJG", "GPZZXQRGPJG", "GPZZSQRGPJG", "XZXGPDJRJG", "XZXGPJJZJG",
                          "MGJSJG"})
        if (prop == p) return true;
    return false;
}

// A verification that found hints only.
bool HintsOnly(const std::string& errors) {
    const nlohmann::json entries = ReadFindings(errors);
    if (entries.empty()) return false;
    for (const nlohmann::json& e : entries)
        if (!e.is_object() || e.value("Type", std::string()) != "Hint") return false;
    return true;
}

// ---- the non-residents' rows ------------------------------------------------------------

class TFJMRecords : public TTaxCellEditLogic::TRecords {
public:
    explicit TFJMRecords(IARU_FJM_TaxItemManager* m) : m_(m) {
        if (m_ && !m_->IsInitialized()) m_->Init();
    }
    IPtr<IColumnInfos> Columns() override { return m_ ? m_->GetColunms() : nullptr; }
    IPtr<IBusinessObject> CopyOf(IBusinessObject* row) override {
        IPtr<IARU_FJM_TaxItem> record = row ? Supports<IARU_FJM_TaxItem>(row) : nullptr, copy;
        if (!record || m_->NewTaxItem(copy, "") != 0 || !copy) return nullptr;
        copy->AssignFrom(record.get());
        copy->SetNsr(record->GetNsr().get());
        return copy;
    }
    bool SetText(IBusinessObject* copy, const std::string& caption, const std::string& text,
                 std::string& failure) override {
        return m_->TrySetTextByCaption(Row(copy).get(), caption, text, failure);
    }
    std::string SDXM(IBusinessObject* row) override { return Row(row)->GetSDXM(); }
    void SetTagValue(IBusinessObject* copy, const std::string& key, const std::string& value) override {
        Row(copy)->SetTagValue(key, value);
    }
    void ApplyPensionRule(IBusinessObject* copy) override {
        if (IPtr<IARU_FJM_TaxItemSSDYXSYYLJ> pension = Supports<IARU_FJM_TaxItemSSDYXSYYLJ>(copy))
            pension->SetMSSD(pension->GetExemptShare());
    }
    bool Calc(IBusinessObject* copy) override { return Row(copy)->CalcTax("") == 0; }
    int Verify(IBusinessObject* copy) override {
        const int r = m_->VerifyObject(Row(copy).get(), "");
        return r != 0 && HintsOnly(Row(copy)->GetErrorMsg()) ? 1 : r;
    }
    std::string Findings(IBusinessObject* copy) override { return Row(copy)->GetErrorMsg(); }
    std::string FirstFinding(IBusinessObject* copy) override { return Row(copy)->GetFirstErrorMsg(); }
    bool Save(IBusinessObject* copy) override {
        IPtr<IARU_FJM_TaxItems> one = m_->NewTaxItems();
        one->AddTaxItem(Row(copy).get());
        return m_->SaveObjects(one.get(), "SAVETYPE=UPDATE;", nullptr) == 0;
    }
    IPtr<IErrorInfo> LastError() override { return m_->GetLastError(); }
    void Assign(IBusinessObject* row, IBusinessObject* copy) override { Row(row)->AssignFrom(Row(copy).get()); }

private:
    static IPtr<IARU_FJM_TaxItem> Row(IBusinessObject* o) { return Supports<IARU_FJM_TaxItem>(o); }
    IPtr<IARU_FJM_TaxItemManager> m_;
};

// ---- the classified-income rows ---------------------------------------------------------

class TFLSDRecords : public TTaxCellEditLogic::TRecords {
public:
    explicit TFLSDRecords(IARU_FLSD_TaxItemManager* m) : m_(m) {
        if (m_ && !m_->IsInitialized()) m_->Init();
    }
    IPtr<IColumnInfos> Columns() override { return m_ ? m_->GetColunms() : nullptr; }
    IPtr<IBusinessObject> CopyOf(IBusinessObject* row) override {
        IPtr<IARU_FLSD_TaxItem> record = row ? Supports<IARU_FLSD_TaxItem>(row) : nullptr, copy;
        if (!record || m_->NewTaxItem(copy) != 0 || !copy) return nullptr;
        copy->AssignFrom(record.get());
        copy->SetNsr(record->GetNsr().get());
        return copy;
    }
    bool SetText(IBusinessObject* copy, const std::string& caption, const std::string& text,
                 std::string& failure) override {
        return m_->TrySetTextByCaption(Row(copy).get(), caption, text, failure);
    }
    std::string SDXM(IBusinessObject* row) override { return Row(row)->GetSDXM(); }
    void SetTagValue(IBusinessObject* copy, const std::string& key, const std::string& value) override {
        Row(copy)->SetTagValue(key, value);
    }
    void ApplyPensionRule(IBusinessObject*) override {}
    bool Calc(IBusinessObject* copy) override { return Row(copy)->CalcTax("") == 0; }
    int Verify(IBusinessObject* copy) override {
        std::string caption;
        return m_->VerifyObject(Row(copy).get(), caption, "");
    }
    std::string Findings(IBusinessObject* copy) override { return Row(copy)->GetErrorMsg(); }
    std::string FirstFinding(IBusinessObject* copy) override { return Row(copy)->GetFirstErrorMsg(); }
    bool Save(IBusinessObject* copy) override {
        IPtr<IARU_FLSD_TaxItems> one = m_->NewTaxItems();
        one->AddTaxItem(Row(copy).get());
        return m_->SaveObjects(one.get(), "SAVETYPE=UPDATE;", nullptr) == 0;
    }
    IPtr<IErrorInfo> LastError() override { return m_->GetLastError(); }
    void Assign(IBusinessObject* row, IBusinessObject* copy) override { Row(row)->AssignFrom(Row(copy).get()); }

private:
    static IPtr<IARU_FLSD_TaxItem> Row(IBusinessObject* o) { return Supports<IARU_FLSD_TaxItem>(o); }
    IPtr<IARU_FLSD_TaxItemManager> m_;
};

TTaxCellRules FLSDRules() {
    TTaxCellRules r;
    r.TellHints = false;
    r.FindingsRoutine = true;
    r.PensionRule = false;
    r.ResultBox = false;
    return r;
}

}  // namespace

TTaxCellEditLogic::TTaxCellEditLogic(IARU_FJM_TaxItemManager* manager, std::function<void()> afterSave)
    : TTaxCellEditLogic(std::make_unique<TFJMRecords>(manager), TTaxCellRules{}, std::move(afterSave)) {}

TTaxCellEditLogic::TTaxCellEditLogic(IARU_FLSD_TaxItemManager* manager, std::function<void()> afterSave)
    : TTaxCellEditLogic(std::make_unique<TFLSDRecords>(manager), FLSDRules(), std::move(afterSave)) {}

TTaxCellEditLogic::TTaxCellEditLogic(std::unique_ptr<TRecords> records, const TTaxCellRules& rules,
                                     std::function<void()> afterSave)
    : records_(std::move(records)), rules_(rules), afterSave_(std::move(afterSave)) {}

TTaxCellEditLogic::~TTaxCellEditLogic() = default;

IPtr<IColumnInfo> TTaxCellEditLogic::ColumnOf(const std::string& caption) const {
    IPtr<IColumnInfos> columns = records_->Columns();
    const int at = columns && !caption.empty() ? columns->IndexOfCaption(caption) : -1;
    return at >= 0 ? columns->GetItem(at) : nullptr;
}

bool TTaxCellEditLogic::Prepare(const std::string& caption, TInput& input, bool& readOnly, std::string& prop) const {
    IPtr<IColumnInfo> column = ColumnOf(caption);
    if (!column) return false;
    prop = PropOf(*column);
    readOnly = !column->GetEnable();
    const int kind = column->GetColumnType();
    const bool text = prop == "GH" || prop == "ZZHM";
    // The column files mark amounts 2 or 3.
    const bool money = kind == 2 || kind == 3;
    input = text                       ? Plain
            : kind == 1 || kind == 12  ? Whole
            : money && IsPrice(prop)   ? Price
            : money                    ? Money
                                       : Plain;
    return true;
}

bool TTaxCellEditLogic::PrepareCell(IBusinessObject*, const std::string& caption, TCell& cell) const {
    TInput input = Plain;
    std::string prop;
    if (!Prepare(caption, input, cell.ReadOnly, prop)) return false;
    cell.Styled = input != Plain;
    cell.Style = ISNumber;
    cell.Decimals = input == Whole ? 0 : input == Price ? 4 : 2;
    return true;
}

bool TTaxCellEditLogic::End(IBusinessObject* row, const std::string& caption, const std::string& oldText,
                            const std::string& newText) {
    try {
        if (oldText == newText) return true;
        IPtr<IColumnInfo> column = ColumnOf(caption);
        if (!column) return true;
        IPtr<IBusinessObject> copy = records_->CopyOf(row);
        if (!copy) return true;
        const std::string prop = PropOf(*column);
        records_->SetTagValue(copy.get(), "COL_USERCHANGE", prop + "|ZYKCJZE");
        records_->SetTagValue(copy.get(), "SAVETYPE", "UPDATE");
        std::string failure;
        if (!records_->SetText(copy.get(), caption, newText, failure)) {
            GetUIService()->ShowInfo(caption + "：" + failure);
            return false;
        }
        if (rules_.PensionRule && prop == "SRE" &&
            records_->SDXM(row) == GetCodeDictService()->GetSDXMCodeDict()->GetDM0114())
            records_->ApplyPensionRule(copy.get());
        if (!records_->Calc(copy.get())) return false;
        int r = records_->Verify(copy.get());
        if (r == -1 && rules_.FindingsRoutine) {
            // Hints only let the save go on; errors keep the editor.
            if (ShowJSONResultMessage(caption, records_->Findings(copy.get()), "关闭") != 0) return false;
            r = 1;
        } else if (r != 0 && (r != 1 || rules_.TellHints)) {
            GetUIService()->ShowInfo(records_->FirstFinding(copy.get()));
        }
        if (r != 0 && r != 1) return false;
        return Save(row, copy.get());
    } catch (const std::exception& e) {
        LogError(std::string("[TPropertyEditLink_TaxBase.EndEdit]") + e.what());
        return false;
    }
}

bool TTaxCellEditLogic::Save(IBusinessObject* row, IBusinessObject* copy) {
    if (!records_->Save(copy)) {
        IPtr<IErrorInfo> error = records_->LastError();
        if (rules_.ResultBox) ShowErrorInfo("报表编辑：", error.get(), "关闭");
        else GetUIService()->ShowInfo("报表编辑：" + (error ? error->GetErrorMsg() : std::string()));
        return false;
    }
    records_->Assign(row, copy);
    if (afterSave_) afterSave_();
    return true;
}

}  // namespace kv
