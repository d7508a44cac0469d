// The income-record dialog's form as data: the person header and the three
// groups of figures with every control a kind may show, and which control
// a label of the kinds table captions.
#pragma once

#include <string>
#include <vector>

#include "f_EditFormModel.h"
#include "f_FJMEditKinds.h"

namespace kv {

inline constexpr const char* kFJMHeadPanel = "pnlNSRInfo";
inline constexpr const char* kFJMProofYes = "是";
inline constexpr const char* kFJMProofNo = "否";

// The panels of the dialog in the order they stand.
const std::vector<TEditPanelDef>& FJMEditPanels();
// The control a label of the kinds table stands beside; empty when the
// label captions none the form shows.
std::string FJMLabelControl(const std::string& label, const TFJMEditKind& kind);
// Shown for the kind: the base controls less the hidden ones, the kind's
// bound controls and the ones it shows.
bool FJMControlShown(const std::string& control, const TFJMEditKind& kind);

}  // namespace kv
