#include "f_YKYJPropertyEditLink.h"

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

std::string FieldNameOf(IColumnInfo& c) { return c.GetPropName().empty() ? c.GetFieldName() : c.GetPropName(); }

std::string ErrorText(const IPtr<IErrorInfo>& e) { return e ? e->GetErrorMsg() : std::string(); }

}  // namespace

TTaxBaseCellLogic::TTaxBaseCellLogic(IARU_YKYJ_TaxItemManager* manager, std::function<void(int)> afterSave,
                                     IARU_YKYJ_TaxItemManagerHZXM* summary)
    : manager_(manager), summary_(summary), afterSave_(std::move(afterSave)) {
    if (manager_ && !manager_->IsInitialized()) manager_->Init();
    if (!summary_)
        if (IPtr<IARU_YKYJ_CategoryManager> category = GetYKYJCategoryManager()) summary_ = category->GetTaxItemManagerHZXM();
    if (summary_ && !summary_->IsInit()) summary_->Init("");
}

IPtr<IColumnInfo> TTaxBaseCellLogic::ColumnOf(const std::string& caption) const {
    IPtr<IColumnInfos> columns = manager_ ? manager_->GetColunms() : nullptr;
    const int at = columns && !caption.empty() ? columns->IndexOfCaption(caption) : -1;
    return at >= 0 ? columns->GetItem(at) : nullptr;
}

bool TTaxBaseCellLogic::Prepare(IBusinessObject* row, const std::string& caption, TInput& input,
                                bool& readOnly) const {
    IPtr<IColumnInfo> column = ColumnOf(caption);
    if (!column || !row) return false;
    IPtr<IARU_YKYJ_TaxItem> record = Supports<IARU_YKYJ_TaxItem>(row);
    const std::string field = FieldNameOf(*column);
    if (!record || !record->HasProp(field)) return false;
    readOnly = !column->GetEnable();
    const int type = column->GetColumnType();
    // The column files mark amounts 2 or 3.
    input = (type == 1 || type == 12) && field != "ZZHM" && field != "GH" ? Text
            : type == 2 || type == 3                                      ? Number
                                                                          : Plain;
    return true;
}

bool TTaxBaseCellLogic::PrepareCell(IBusinessObject* row, const std::string& caption, TCell& cell) const {
    TInput input = Plain;
    if (!Prepare(row, caption, input, cell.ReadOnly)) return false;
    cell.Styled = input != Plain;
    cell.Style = input == Number ? ISNumber : ISText;
    cell.Decimals = 2;
    return true;
}

bool TTaxBaseCellLogic::End(IBusinessObject* row, const std::string& caption, const std::string& oldText,
                            const std::string& newText) {
    if (SameText(oldText, newText)) return true;
    IPtr<IARU_YKYJ_TaxItem> record = Supports<IARU_YKYJ_TaxItem>(row);
    IPtr<IColumnInfo> column = ColumnOf(caption);
    if (!record || !column) return true;
    const bool summary = bool(Supports<IARU_YKYJ_TaxItemHZXM>(row));
    IPtr<IARU_YKYJ_TaxItem> copy;
    if (summary ? summary_->NewTaxItem(copy, record->GetSDXM()) != 0 : manager_->NewTaxItem(copy, record->GetSDXM()) != 0)
        return true;
    copy->AssignFrom(record.get());
    const std::string field = FieldNameOf(*column);
    copy->SetTagValue("COL_USERCHANGE", field + "|ZYKCJZE");
    copy->SetTagValue("SAVETYPE", "UPDATE");
    std::string failure;
    if (!(summary ? summary_->TrySetTextByCaption(copy.get(), caption, newText, failure)
                  : manager_->TrySetTextByCaption(copy.get(), caption, newText, failure))) {
        GetUIService()->ShowInfo(caption + "：" + failure);
        return false;
    }
    IPtr<ISDXMCodeDict> items = GetCodeDictService()->GetSDXMCodeDict();
    // The exempt quarter of an item the dictionary names 9999, and of the
    // tax-deferred pension.
    if (record->GetSDXM() == items->GetDM9999() && caption == "收入")
        copy->SetMSSD(Currency::FromDouble(GetBaseFuncs()->RoundTo(copy->GetSRE().ToDouble() * 0.25, 2)));
    else if (!summary && record->GetSDXM() == items->GetDM0114() && field == "SRE")
        if (IPtr<IARU_YKYJ_TaxItemSSDYXSYYLJ> pension = Supports<IARU_YKYJ_TaxItemSSDYXSYYLJ>(copy.get()))
            pension->SetMSSD(pension->CalcMSSD());
    return Save(record.get(), copy.get(), caption, summary);
}

bool TTaxBaseCellLogic::Save(IARU_YKYJ_TaxItem* row, IARU_YKYJ_TaxItem* copy, const std::string& caption, bool summary) {
    copy->Calc("");
    if (copy->Verify("") != 0 && ShowJSONResultMessage(caption, copy->GetErrorMsg(), "关闭") != 0) return false;
    if (!summary)
        if (IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = Supports<IARU_YKYJ_TaxItemManagerGZXJ>(manager_.get()))
            if (wages->CheckZxfjkcChanged(nullptr, copy, row) == 1 &&
                !GetUIService()->AskYesNo(ErrorText(wages->GetLastError())))
                return false;
    copy->SetGXBZ(1);
    const int result = summary ? summary_->SaveObject(copy, "SAVETYPE=UPDATE;")
                               : manager_->SaveObject(copy, "SAVETYPE=UPDATE;", GetUIService()->GetProgressView().get());
    if (result != 0) {
        ShowErrorInfo("报表编辑：", (summary ? summary_->GetLastError() : manager_->GetLastError()).get(), "关闭");
        return false;
    }
    row->AssignFrom(copy);
    if (afterSave_) afterSave_(1);
    return true;
}

bool TTaxBaseCellLogic::NextCell(const std::vector<TCellWalkColumn>& columns, int row, int column, int rows,
                                 int& nextRow, int& nextColumn) {
    return NextEditableCell(columns, row, column, rows, nextRow, nextColumn);
}

}  // namespace kv
