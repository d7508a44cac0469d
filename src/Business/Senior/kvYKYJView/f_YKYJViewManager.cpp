#include "f_YKYJViewManager.h"

#include <QVBoxLayout>
#include <array>
#include <map>
#include <mutex>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_YKYJViewServices.h"

namespace kv {
namespace {

// ---- the host's codes ---------------------------------------------------------------------

std::mutex g_mu;

std::map<std::string, TEntryRoutine>& Routines() {
    static auto* routines = new std::map<std::string, TEntryRoutine>;
    return *routines;
}

TEntryRoutine RoutineOf(const std::string& code) {
    std::lock_guard<std::mutex> g(g_mu);
    for (const TViewEntryCode& e : kYKYJViewCodes)
        if (code == e.Code) {
            auto it = Routines().find(e.Routine);
            return it == Routines().end() ? TEntryRoutine() : it->second;
        }
    return {};
}

// ---- the embedded step views --------------------------------------------------------------

constexpr size_t kEmbeddedKinds = 4;

struct TEmbeddedSlot {
    TEmbeddedCreator Creator;
    QPointer<QWidget> View;  // cleared when the view is destroyed otherwise
};

std::array<TEmbeddedSlot, kEmbeddedKinds>& Held() {
    static auto* held = new std::array<TEmbeddedSlot, kEmbeddedKinds>;
    return *held;
}

TEmbeddedSlot& SlotOf(TYKYJEmbeddedKind kind) { return Held()[size_t(kind)]; }

TWindowHandle Embed(TYKYJEmbeddedKind kind, const char* trace, QWidget* hostParent, QWidget* panel,
                    const std::string& params) {
    try {
        TEmbeddedSlot& slot = SlotOf(kind);
        delete slot.View.data();
        if (!slot.Creator) return -1;
        QWidget* view = slot.Creator(hostParent, panel, params);
        if (!view) return -1;
        slot.View = view;
        if (!panel->layout()) {
            auto* layout = new QVBoxLayout(panel);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        // The step view shown last covers the panel: the others of the panel step aside.
        for (TEmbeddedSlot& other : Held())
            if (&other != &slot && other.View && other.View->parentWidget() == panel) other.View->hide();
        view->setParent(panel);
        panel->layout()->addWidget(view);
        view->show();
        return HandleOf(view);
    } catch (const std::exception& e) {
        LogMethodError(trace, e);
        return -1;
    }
}

// ---- the dispatch of the main view --------------------------------------------------------

enum class TAction { Embed, CallNbFuncCode, CallCode, Donations };

struct TDispatch {
    const char* Code;
    TAction Action;
    TYKYJEmbeddedKind Kind;
    const char* Trace;
};

constexpr TDispatch kDispatch[] = {
    {"06-02-00-00", TAction::Embed, TYKYJEmbeddedKind::SelectSDXM, "ShowSelectReport"},
    {"06-02-01-00", TAction::CallNbFuncCode, {}, ""},
    {"06-03-00-00", TAction::Embed, TYKYJEmbeddedKind::SelectFuB, "ShowSelectReport"},
    {"06-03-01-00", TAction::CallCode, {}, ""},
    {"06-03-02-00", TAction::CallCode, {}, ""},
    {"06-03-03-00", TAction::CallCode, {}, ""},
    {"19-01-00-00", TAction::Donations, {}, ""},
    {"06-04-00-00", TAction::Embed, TYKYJEmbeddedKind::CalcTax, "ShowCalcTaxInfo"},
    {"06-05-00-00", TAction::Embed, TYKYJEmbeddedKind::ReportDeclare, "ShowReportDeclare"},
};

// The donation schedule's view is the host's: it learns the month, the
// module and whether the month may still change.
void CallDonations(const std::string& code, std::string& params) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    TYKYJViewServices& services = YKYJViewServices();
    funcs->SetParamValue(params, "SDYF", services.IncomeMonth());
    funcs->SetParamValue(params, "MKLX", "1");
    funcs->SetParamValue(params, "CanModify", services.DeclareState().SBBZ == 2 ? "0" : "1");
    CallFunc(code, params);
}

}  // namespace

TEntryRoutine RegisterEntryRoutine(const std::string& name, TEntryRoutine routine) {
    std::lock_guard<std::mutex> g(g_mu);
    TEntryRoutine before = Routines()[name];
    if (routine) Routines()[name] = std::move(routine);
    else Routines().erase(name);
    return before;
}

TEmbeddedCreator RegisterEmbeddedView(TYKYJEmbeddedKind kind, TEmbeddedCreator creator) {
    TEmbeddedCreator before = std::move(SlotOf(kind).Creator);
    SlotOf(kind).Creator = std::move(creator);
    return before;
}

QWidget* EmbeddedView(TYKYJEmbeddedKind kind) { return SlotOf(kind).View.data(); }

TWindowHandle ExecuteYKYJFunction(QWidget* hostParent, QWidget* panel, std::string& params) {
    try {
        if (!panel) {
            LogError("主界面不存在");
            return -1;
        }
        const std::string code = GetBaseFuncs()->GetParamValue(params, "Code");
        for (const TDispatch& d : kDispatch) {
            if (code != d.Code) continue;
            switch (d.Action) {
                case TAction::Embed: return Embed(d.Kind, d.Trace, hostParent, panel, params);
                case TAction::CallNbFuncCode: CallFunc(GetBaseFuncs()->GetParamValue(params, "NbFuncCode"), params); break;
                case TAction::CallCode: CallFunc(code, params); break;
                case TAction::Donations: CallDonations(code, params); break;
            }
            return -1;
        }
    } catch (const std::exception& e) {
        LogMethodError("ExecuteYKYJFunction", e);
    }
    return -1;
}

void CallFunc(const std::string& code, const std::string& params) {
    TLogScope trace("ExecuteYKYJFunction.CallFunc");
    try {
        TYKYJViewServices& services = YKYJViewServices();
        const std::string entry = services.MenuEntry("300-" + code);
        std::string run = params;
        if (!services.RunFunction(entry, run))
            GetUIService()->ShowInfo(GetBaseFuncs()->GetParamValue(params, "ExecuteMsg"), 0);
    } catch (const std::exception& e) {
        LogMethodError("ExecuteYKYJFunction.CallFunc", e);
    }
}

void StartStaffRegister() {
    try {
        IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
        if (staff && staff->Init(nullptr, nullptr) != 0)
            LogError("[StartStaffRegister]" + staff->GetLastError()->GetErrorMsg());
    } catch (const std::exception& e) {
        LogMethodError("StartStaffRegister", e);
    }
}

}  // namespace kv

kv::TWindowHandle InternalViewCenter(QWidget* parent, const char* code, const char* params) {
    try {
        // The month's managers work on the register of staff: it is loaded
        // whatever the clerk opens first.
        kv::StartStaffRegister();
        const kv::TEntryRoutine routine = kv::RoutineOf(code ? code : "");
        return routine ? routine(parent, code, params ? params : "") : -1;
    } catch (const std::exception& e) {
        kv::LogMethodError("InternalViewCenter", e);
    } catch (...) {
        kv::LogError("[InternalViewCenter]未知异常");
    }
    return -1;
}
