#include "f_FLSDErrorTaxItemListLogic.h"

#include <fstream>

#include "f_DKDJPublics.h"
#include "f_FLSDPublic.h"
#include "f_UIIntf.h"

namespace kv {

TFLSDErrorTaxItemListLogic::TFLSDErrorTaxItemListLogic(const std::string& prefix, IARU_FLSD_TaxItemManager* manager,
                                                       IARU_FLSD_TaxItems* items)
    : prefix_(prefix), manager_(manager), items_(items), cells_(New<TTaxItemBaseErrorValueObject>(manager)) {}

const std::vector<TErrorRowsColumn>& TFLSDErrorTaxItemListLogic::Columns() {
    static const std::vector<TErrorRowsColumn> columns = {
        {"", "", 30, false},           {"工号", "GH", 70, false},          {"姓名", "XM", 88, false},
        {"证件类型", "ZZLX", 100, false}, {"证件号码", "ZZHM", 100, false},  {"所得项目", "SDXM", 235, false},
        {"收入", "SRE", 100, true},       {"应补（退）税额", "YBTSE", 115, true}, {"错误信息", "ERRORMSG", 500, false},
    };
    return columns;
}

std::string TFLSDErrorTaxItemListLogic::CellText(int row, const std::string& prop) const {
    IPtr<IARU_FLSD_TaxItem> item = Row(row);
    return item && !prop.empty() ? cells_->GetValue(item.get(), prop).ToText() : std::string();
}

bool TFLSDErrorTaxItemListLogic::Clear() {
    TLogScope trace("Tfrm_ErrorTaxItemList.btnClearClick");
    try {
        if (!GetUIService()->AskYesNo("确定清除校验结果数据吗")) return false;
        const int result = manager_->SaveObjects(items_.get(), "SAVETYPE=DELETE;", GetUIService()->GetProgressView().get());
        ShowErrorInfo("删除结果", manager_->GetLastError().get(), "关闭");
        return result == 0;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ErrorTaxItemList.btnClearClick", e);
        return false;
    }
}

bool TFLSDErrorTaxItemListLogic::SaveText(const std::string& fileName) const {
    if (RowCount() == 0) return false;
    std::string text, line;
    for (const TErrorRowsColumn& c : Columns())
        if (*c.Caption) line += (line.empty() ? "" : "\t") + std::string(c.Caption);
    text += line + "\r\n";
    for (int r = 0; r < RowCount(); ++r) {
        line.clear();
        bool first = true;
        for (const TErrorRowsColumn& c : Columns()) {
            if (!*c.Prop) continue;
            line += (first ? "" : "\t") + CellText(r, c.Prop);
            first = false;
        }
        text += line + "\r\n";
    }
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

bool TFLSDErrorTaxItemListLogic::SaveAs() {
    TLogScope trace("Tfrm_ErrorTaxItemList.btnBtnSaveClick");
    std::string name = Title();
    if (!GetUIService()->SaveFileDialog(name, "纳税基础信息校验结果", "txt", "文本文件（*.txt）|*.txt")) return false;
    if (!SaveText(name)) return false;
    GetUIService()->ShowInfo("保存完成！");
    return true;
}

}  // namespace kv
