#include "f_FLSDPublic.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <memory>

#include "f_BaseFuncsIntf.h"
#include "f_DKDJPublics.h"
#include "f_FLSDViewServices.h"
#include "f_FloatFormat.h"
#include "f_PopMenuControl.h"
#include "f_UIIntf.h"

namespace kv {

void CallFunc(const std::string& code, const std::string& params, TWindowHandle caller) {
    TLogScope trace("TFrmFLSDMgr.CallFunc");
    try {
        TFLSDViewServices& services = FLSDViewServices();
        const std::string entry = services.MenuEntry(code);
        std::string run = params;
        GetBaseFuncs()->SetParamValue(run, "Handle", std::to_string(caller));
        if (!services.RunFunction(entry, run))
            GetUIService()->ShowInfo(GetBaseFuncs()->GetParamValue(run, "ExecuteMsg"), 0);
    } catch (const std::exception& e) {
        LogMethodError("TFrmFLSDMgr.CallFunc", e);
    }
}

std::string FormatMoney(const Currency& amount) { return FormatFloat("#,##0.00", amount.ToDouble()); }

TColor GetDeclareTypeColor(const std::string& text) {
    if (text == "更正申报") return 0xF2BB00;
    if (text == "正常申报") return 0x7CC331;
    return 0x333333;
}

void ShowErrorInfoDefault(IErrorInfo* error) { ShowErrorInfo("提示信息", error, "关闭"); }

TColor GetDeclareStateColor(const std::string& text) { return DeclareStateColor(text); }

TColor GetFillStateColor(const std::string&) { return 0x333333; }

bool IsDeclareSucceeded(const std::string& text) { return text.rfind("申报成功", 0) == 0; }

std::string GetFillStateName(int state) {
    switch (state) {
        case 1: return "未填写";
        case 2: return "已填写";
        case 3: return "填写不完整";
        default: return {};
    }
}

void FillPopRecs(QMenu* menu, TPopControl* control) {
    if (!menu || !control) return;
    for (QAction* action : menu->actions()) {
        auto entry = std::make_unique<TPopRec>();
        entry->Caption = action->text().toStdString();
        entry->Command = action->objectName().toStdString();
        entry->Visible = action->isVisible();
        entry->Enabled = action->isEnabled();
        control->AddItem(std::move(entry));
    }
}

void RunPopMenuItem(QWidget* form, const TPopRec* entry) {
    if (!form || !entry) return;
    for (QAction* action : form->findChildren<QAction*>())
        if (action->objectName().toStdString() == entry->Command) {
            action->trigger();
            return;
        }
}

TVariant TARU_FLSD_TaxItemValueObject::GetValue(IBusinessObject* item, const std::string& name) {
    try {
        if (IPtr<IARU_FLSD_TaxItem> row = Supports<IARU_FLSD_TaxItem>(item); row && manager_)
            return TextValue(manager_->GetTextByPropName(row.get(), name));
    } catch (const std::exception& e) {
        LogMethodError("TARU_FLSD_TaxItemValueObject.GetValue", e);
    }
    return {};
}

}  // namespace kv
