// The detail record editor's form as data: its panels and fields, and per
// income kind the panels it shows, the fields it hides, the captions it
// changes and the binding list of record properties to fields. The editor
// logic and the form both read these tables; no kind is a branch of code.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_EditFormDefs.h"

namespace kv {

// Every panel of the form in the order they stand.
const std::vector<TEditPanelDef>& EditPanels();

// The kinds the editor serves.
enum class TEditKind { GZXJ, GeneralLabour, ContinuousLabour, GCSD, TXQSYFSD, QNJ, NJLQ, TQTX, GQJL, JCLDHTYCXBC,
                       YQFZRSR, DWDJXZGSF, NTBC, SSDYXSYYLJ };

struct TEditKindDef {
    TEditKind Kind;
    std::vector<const char*> Panels;
    std::vector<const char*> Hidden;
    std::vector<std::pair<const char*, const char*>> Captions;  // field or panel, caption
    bool Restart = false;  // the binding list leaves out the common start
    std::vector<std::pair<const char*, const char*>> Bindings;  // property path, field
};

const TEditKindDef& EditKindDef(TEditKind kind);

// The kind of a manager (by the interface it answers) and the filling
// view's function code; false for a manager of no known kind.
bool EditKindOf(IARU_YKYJ_TaxItemManager* manager, const std::string& funcCode, TEditKind& kind);

// The kind's income item code as the dictionary gives it (general labour
// "0401", continuous labour "0402").
std::string EditKindCode(TEditKind kind);

// The binding list of a kind: the common start unless the kind restarts.
std::vector<std::pair<std::string, std::string>> EditBindings(TEditKind kind);

}  // namespace kv
