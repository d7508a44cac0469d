// The classified-income editor's form as data for the kit's record-editor
// model: the person header and the three groups with every control a kind
// may show, and which of them a kind shows.
#pragma once

#include <string>
#include <vector>

#include "f_FLSDEditKinds.h"
#include "f_EditFormDefs.h"

namespace kv {

// Every control a kind may show.
const std::vector<TEditPanelDef>& FLSDEditPanels();
bool FLSDControlShown(const std::string& control, const TFLSDEditKind& kind);
// The panels with the kind's controls only, as its dialog lays them out.
const std::vector<TEditPanelDef>& FLSDEditPanelsOf(const TFLSDEditKind& kind);

}  // namespace kv
