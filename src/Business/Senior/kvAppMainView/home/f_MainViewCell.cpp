#include "f_MainViewCell.h"

#include "f_AppMainFuncs.h"
#include "f_BusinessIntf.h"
#include "f_MenuManagerIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {
namespace {

constexpr const char* kPayTaxOwnFunction = "M9300-20-00-00-00";

IPtr<ISubElement> Line(const std::string& text, uint32_t colour) {
    IPtr<ISubElement> e = NewSubElement();
    e->SetText(text);
    e->SetFontColor(colour);
    return e;
}

// A business cell: caption, grey lines without hover frames, the click.
void Business(IFlowCell& cell, const std::string& caption, std::initializer_list<IPtr<ISubElement>> lines,
              TCellClick click) {
    cell.SetCaption(caption);
    for (const IPtr<ISubElement>& e : lines) {
        e->SetHoverFrame(false);
        cell.GetSubItems()->Add(e.get());
    }
    cell.SetOnClick(std::move(click));
    cell.SetOnDrawIcon(nullptr);
}

// The platform runs a table through the menu item that carries it: the
// menus' function codes are not this sub-application's code and the table.
std::string TableFunction(const std::string& table) {
    IPtr<IMenuManager> menus = GetMenuManager();
    const std::string entry = menus ? menus->GetMenuEntry(table) : std::string();
    return entry.empty() ? SubAppFunction(table) : entry;
}

// A declaration or deduction cell: one grey line, a table of this sub-application.
void TableCell(IFlowCell& cell, const char* caption, const char* line, const char* table) {
    Business(cell, caption, {Line(line, kCellLineGrey)}, [table](QWidget*) { RunHostFunction(TableFunction(table)); });
}

void Spacer(IFlowCell& cell) {
    cell.SetFramed(false);
    cell.SetHandCursor(false);
}

std::string MenuCode(bool (IMenuManager::*get)(std::string&)) {
    IPtr<IMenuManager> menus = GetMenuManager();
    std::string code;
    if (menus) ((*menus).*get)(code);
    return code;
}

}  // namespace

std::string SubAppFunction(const std::string& table) {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    return (app ? app->GetCode() : std::string()) + table;
}

bool RunHostFunction(const std::string& code) {
    try {
        std::string params;
        if (ShellPlatformManager()->CallFunction(0, code, params)) return true;
    } catch (const std::exception& e) {
        LogMethodError("RunHostFunction", e);
    }
    LogError("执行代扣代缴功能点失败：" + code);
    return false;
}

std::string PayTaxFunction() {
    IPtr<ISysConfig> config = GetGlobalSysConfig();
    if (config && config->GetPayType() == 1) return kPayTaxOwnFunction;
    return MenuCode(&IMenuManager::GetPayTaxFuncCode);
}

void StaffCountText(int index, const std::string& templ, std::string& text) {
    if (index != 1 && index != 2) return;
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    if (!staff) return;
    text = Format(templ, {index == 1 ? staff->GetVerifyFailCount() : staff->GetUnsubmittedCount()});
}

TTitleCell::TTitleCell(QWidget* owner) : TFlowGridCell(owner) { Spacer(*Cell()); }

TPlainCell::TPlainCell(QWidget* owner) : TFlowGridCell(owner) { Spacer(*Cell()); }

TSingleSubCell::TSingleSubCell(QWidget* owner) : TFlowGridCell(owner) {
    Spacer(*Cell());
    Cell()->GetSubItems()->Add(Line("", kCellLineDark).get());
}

TNaturalPersonCell::TNaturalPersonCell(QWidget* owner) : TFlowGridCell(owner) {
    IPtr<ISubElement> description = Line("自然人基础信息登记、报送和公安系统身份验证", kCellLineGrey);
    description->SetVisible(false);
    IPtr<ISubElement> failed = Line("", kCellLineGrey), unsubmitted = Line("", kCellLineGrey);
    failed->SetTemplate("%d人身份验证未通过");
    unsubmitted->SetTemplate("%d人未报送");
    for (const IPtr<ISubElement>& e : {description, failed, unsubmitted}) e->SetIconFlag(true);
    for (const IPtr<ISubElement>& e : {failed, unsubmitted}) e->SetOnGetText(&StaffCountText);
    Business(*Cell(), "人员信息采集", {description, failed, unsubmitted}, [](QWidget*) {
        KV_TRACE("TNaturalPersonCell.OnClerkCellClick");
        try {
            RunHostFunction(MenuCode(&IMenuManager::GetStaffFuncCode));
        } catch (const std::exception& e) {
            LogError(std::string("[TNaturalPersonCell.OnClerkCellClick]") + e.what());
        }
    });
}

TPayTaxCell::TPayTaxCell(QWidget* owner) : TFlowGridCell(owner) {
    Business(*Cell(), "税款缴纳", {Line("个人所得税税款在线缴纳", kCellLineGrey)},
             [](QWidget*) { RunHostFunction(PayTaxFunction()); });
}

TDeductionCollectionCell::TDeductionCollectionCell(QWidget* owner) : TFlowGridCell(owner) {
    TableCell(*Cell(), "专项附加扣除信息采集", "子女教育支出，住房租金支出等信息采集", "300-08-00-00-00");
}

TNonResidentDeclareCell::TNonResidentDeclareCell(QWidget* owner) : TFlowGridCell(owner) {
    TableCell(*Cell(), "非居民所得申报", "工资薪金、劳务报酬、稿酬、特许权使用费等月度申报", "300-09-01-00-00");
}

TIntegratedDeclareCell::TIntegratedDeclareCell(QWidget* owner) : TFlowGridCell(owner) {
    TableCell(*Cell(), "综合所得申报", "工资薪金、劳务报酬、稿酬、特许权使用费等月度申报", "300-06-01-00-00");
}

TClassifiedDeclareCell::TClassifiedDeclareCell(QWidget* owner) : TFlowGridCell(owner) {
    TableCell(*Cell(), "分类所得申报", "利息股息红利、财产租赁、财产转让等月度申报", "300-05-01-00-00");
}

}  // namespace kv::appmain
