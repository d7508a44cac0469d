#include "f_ErrorTaxItemListLogic.h"

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_UIIntf.h"
#include "f_YKYJViewPublic.h"

namespace kv {

TErrorTaxItemListLogic::TErrorTaxItemListLogic(const std::string& caption, IARU_YKYJ_TaxItemManager* manager,
                                               IARU_YKYJ_TaxItems* items)
    : caption_(caption), manager_(manager), items_(items), cells_(New<TTaxItemBaseErrorValueObject>(manager)) {}

std::string TErrorTaxItemListLogic::ListCaption(IARU_YKYJ_TaxItemManager* manager) {
    if (!manager) return {};
    try {
        const std::string name = GetSDXMCodeDict()->GetNameByCode(manager->GetSDXM()).Text();
        if (!name.empty()) return name;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ErrorTaxItemList.ListCaption", e);
    }
    return manager->GetCaption();
}

const std::vector<TErrorRowsColumn>& TErrorTaxItemListLogic::Columns() {
    static const std::vector<TErrorRowsColumn> columns = {
        {"", "", 30, false},           {"工号", "GH", 70, false},         {"姓名", "XM", 100, false},
        {"证件类型", "ZZLX", 100, false}, {"证件号码", "ZZHM", 100, false}, {"所得项目", "SDXM", 100, false},
        {"收入", "SRE", 100, true},       {"错误信息", "ERRORMSG", 550, false},
    };
    return columns;
}

std::string TErrorTaxItemListLogic::CellText(int row, const std::string& field) const {
    IPtr<IARU_YKYJ_TaxItem> item = Row(row);
    if (!item || field.empty()) return {};
    return cells_->GetValue(item.get(), field).ToText();
}

bool TErrorTaxItemListLogic::Clear() {
    TLogScope trace("Tfrm_ErrorTaxItemList.btnClearClick");
    try {
        IPtr<IUIService> ui = GetUIService();
        if (!ui->AskYesNo("确定清除校验结果数据吗")) return false;
        std::string params = "SAVETYPE=DELETE;";
        const int result = manager_->SaveObjects(items_.get(), params, ui->GetProgressView().get());
        ShowErrorInfo("删除结果", manager_->GetLastError().get(), "关闭");
        return result == 0;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ErrorTaxItemList.btnClearClick", e);
    }
    return false;
}

}  // namespace kv
