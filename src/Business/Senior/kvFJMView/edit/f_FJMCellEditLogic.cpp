#include "f_FJMCellEditLogic.h"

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

}  // namespace

TFJMCellEditLogic::TFJMCellEditLogic(IARU_FJM_TaxItemManager* manager, std::function<void()> afterSave)
    : manager_(manager), afterSave_(std::move(afterSave)) {
    if (manager_ && !manager_->IsInitialized()) manager_->Init();
}

IPtr<IColumnInfo> TFJMCellEditLogic::ColumnOf(const std::string& caption) const {
    IPtr<IColumnInfos> columns = manager_ ? manager_->GetColunms() : nullptr;
    const int at = columns && !caption.empty() ? columns->IndexOfCaption(caption) : -1;
    return at >= 0 ? columns->GetItem(at) : nullptr;
}

bool TFJMCellEditLogic::Prepare(const std::string& caption, TInput& input, bool& readOnly, std::string& prop) const {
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

bool TFJMCellEditLogic::End(IBusinessObject* row, const std::string& caption, const std::string& oldText,
                            const std::string& newText) {
    try {
        if (oldText == newText) return true;
        IPtr<IARU_FJM_TaxItem> record = row ? Supports<IARU_FJM_TaxItem>(row) : nullptr;
        IPtr<IColumnInfo> column = ColumnOf(caption);
        if (!record || !column) return true;
        IPtr<IARU_FJM_TaxItem> copy;
        if (manager_->NewTaxItem(copy, "") != 0 || !copy) return false;
        copy->AssignFrom(record.get());
        copy->SetNsr(record->GetNsr().get());
        const std::string prop = PropOf(*column);
        copy->SetTagValue("COL_USERCHANGE", prop + "|ZYKCJZE");
        copy->SetTagValue("SAVETYPE", "UPDATE");
        std::string failure;
        if (!manager_->TrySetTextByCaption(copy.get(), caption, newText, failure)) {
            GetUIService()->ShowInfo(caption + "：" + failure);
            return false;
        }
        if (record->GetSDXM() == GetCodeDictService()->GetSDXMCodeDict()->GetDM0114() && prop == "SRE")
            if (IPtr<IARU_FJM_TaxItemSSDYXSYYLJ> pension = Supports<IARU_FJM_TaxItemSSDYXSYYLJ>(copy.get()))
                pension->SetMSSD(pension->GetExemptShare());
        if (copy->CalcTax("") != 0) return false;
        int r = manager_->VerifyObject(copy.get(), "");
        if (r != 0 && HintsOnly(copy->GetErrorMsg())) r = 1;
        if (r != 0) GetUIService()->ShowInfo(copy->GetFirstErrorMsg());
        if (r != 0 && r != 1) return false;
        return Save(record.get(), copy.get());
    } catch (const std::exception& e) {
        LogError(std::string("[TPropertyEditLink_TaxBase.EndEdit]") + e.what());
        return false;
    }
}

bool TFJMCellEditLogic::Save(IARU_FJM_TaxItem* row, IARU_FJM_TaxItem* copy) {
    IPtr<IARU_FJM_TaxItems> one = manager_->NewTaxItems();
    one->AddTaxItem(copy);
    if (manager_->SaveObjects(one.get(), "SAVETYPE=UPDATE;", nullptr) != 0) {
        ShowErrorInfo("报表编辑：", manager_->GetLastError().get(), "关闭");
        return false;
    }
    row->AssignFrom(copy);
    if (afterSave_) afterSave_();
    return true;
}

}  // namespace kv
