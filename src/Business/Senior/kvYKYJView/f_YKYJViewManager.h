// The module's view entry and the main view's dispatcher.
//
// InternalViewCenter serves the host's codes from one table, code → routine
// (all codes of 06-02 go to the filling view's routine, which picks the
// income item from SDXM). ExecuteYKYJFunction embeds the step views of the
// main view, one live view of each kind held module-wide, or hands the code
// back to the host through CallFunc. A view unit makes itself known by
// registering its routine or its embedded kind from its own source; a code
// whose routine is not registered answers -1.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "f_ViewEntryTable.h"
#include "f_ViewMessages.h"

namespace kv {

// The host's codes the entry serves, in the order they are compared, each
// with the trace name of its routine.
inline constexpr TViewEntryCode kYKYJViewCodes[] = {
    {"06-01-00-00", "ShowFillYKYJReport"},   {"06-02-01-00", "ShowReportFillExt"},
    {"06-02-01-01", "ShowReportFillExt"},    {"06-02-01-02", "ShowReportFillExt"},
    {"06-02-01-03", "ShowReportFillExt"},    {"06-02-01-04", "ShowReportFillExt"},
    {"06-02-01-05", "ShowReportFillExt"},    {"06-02-01-06", "ShowReportFillExt"},
    {"06-02-01-07", "ShowReportFillExt"},    {"06-02-01-08", "ShowReportFillExt"},
    {"06-02-02-00", "ShowReportFillExt"},    {"06-02-03-00", "ShowReportFillExt"},
    {"06-02-04-00", "ShowReportFillExt"},    {"06-02-05-00", "ShowReportFillExt"},
    {"06-02-06-00", "ShowReportFillExt"},    {"06-03-01-00", "ShowJMFuBInfoExt"},
    {"06-03-02-00", "ShowSYJKBXFuBInfoExt"}, {"06-03-03-00", "ShowSYYLBXFuBInfoExt"},
};

// The view of a host code: the host's parent, the code and the parameters;
// the view's handle or -1.
using TEntryRoutine = std::function<TWindowHandle(QWidget* parent, const std::string& code, const std::string& params)>;
// Registers (or with an empty routine removes) the routine of a trace name
// of the entry table ("ShowReportFillExt"); the routine registered before.
TEntryRoutine RegisterEntryRoutine(const std::string& name, TEntryRoutine routine);

// The step views the main view embeds, one live view of each.
enum class TYKYJEmbeddedKind { SelectSDXM, SelectFuB, CalcTax, ReportDeclare };
// Makes the view of a kind owned by the panel: the host's parent the main
// view keeps, the panel and the parameters; nil when it cannot.
using TEmbeddedCreator = std::function<QWidget*(QWidget* hostParent, QWidget* panel, const std::string& params)>;
TEmbeddedCreator RegisterEmbeddedView(TYKYJEmbeddedKind kind, TEmbeddedCreator creator);
// The live view of the kind; nil when there is none.
QWidget* EmbeddedView(TYKYJEmbeddedKind kind);

// Embeds a step view, or hands the code of params (key Code) to the host;
// the embedded view's handle, else -1.
TWindowHandle ExecuteYKYJFunction(QWidget* hostParent, QWidget* panel, std::string& params);
// Runs a function through the host: the menu manager's entry of "300-" and
// the code, run by the platform; a refusal shows the ExecuteMsg text.
void CallFunc(const std::string& code, const std::string& params);
// Loads the register of staff unless it is loaded: every view's entry
// does it first (a failure is logged; the view then says what it lacks).
void StartStaffRegister();

}  // namespace kv

extern "C" __attribute__((visibility("default"))) kv::TWindowHandle InternalViewCenter(QWidget* parent,
                                                                                     const char* code,
                                                                                     const char* params);
