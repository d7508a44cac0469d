#include "morvFrameController.h"

#include <QVariant>
#include <algorithm>

namespace kv {
namespace {

// The settings in the order change 0 writes them, by change kind.
constexpr struct {
    int Change;
    const char* Name;
} kSettings[] = {
    {TMorvFrameController::chParentColor, "ParentColor"},
    {TMorvFrameController::chColor, "Color"},
    {TMorvFrameController::chDisabledColor, "DisabledColor"},
    {TMorvFrameController::chFocusColor, "FocusColor"},
    {TMorvFrameController::chFlatButtonColor, "FlatButtonColor"},
    {TMorvFrameController::chFlatButtons, "FlatButtons"},
    {TMorvFrameController::chFrameColor, "FrameColor"},
    {TMorvFrameController::chFrameHotColor, "FrameHotColor"},
    {TMorvFrameController::chFrameHotTrack, "FrameHotTrack"},
    {TMorvFrameController::chFrameHotStyle, "FrameHotStyle"},
    {TMorvFrameController::chFrameSides, "FrameSides"},
    {TMorvFrameController::chFrameStyle, "FrameStyle"},
    {TMorvFrameController::chFrameVisible, "FrameVisible"},
    {TMorvFrameController::chFramingPreference, "FramingPreference"},
};

bool Publishes(const QObject* control, const char* name) { return control->metaObject()->indexOfProperty(name) >= 0; }

}  // namespace

void TMorvFrameController::AddControl(QObject* control) {
    if (!control) return;
    for (const auto& c : controls_)
        if (c == control) return;
    controls_.emplace_back(control);
    ApplyToControl(control, chAll);
}

void TMorvFrameController::RemoveControl(QObject* control) {
    controls_.erase(std::remove_if(controls_.begin(), controls_.end(),
                                   [&](const QPointer<QObject>& c) { return c == control || c.isNull(); }),
                    controls_.end());
}

void TMorvFrameController::EndUpdate() {
    updateCount_ = std::max(updateCount_ - 1, 0);
    if (updateCount_ == 0) ApplyToAll(chAll);
}

void TMorvFrameController::ApplyToControl(QObject* control, int change) {
    if (!control) return;
    if (auto* aware = qobject_cast<IMorvFrameAware*>(control)) {
        aware->FrameSettingsChanged();
        return;
    }
    for (const auto& s : kSettings) {
        if (change != chAll && change != s.Change) continue;
        if (s.Change == chColor && change == chAll && parentColor_) continue;
        if (Publishes(control, s.Name)) control->setProperty(s.Name, property(s.Name));
    }
}

void TMorvFrameController::ApplyToAll(int change) {
    if (updateCount_ > 0 || controls_.empty()) return;
    const std::vector<QPointer<QObject>> controls = controls_;
    for (const auto& c : controls)
        if (c) ApplyToControl(c, change);
}

// Copied field by field: through the setters a colour would switch the
// copied ParentColor off again.
void TMorvFrameController::Assign(const TMorvFrameController& source) {
    BeginUpdate();
    color_ = source.color_, disabledColor_ = source.disabledColor_, flatButtonColor_ = source.flatButtonColor_;
    focusColor_ = source.focusColor_, frameColor_ = source.frameColor_, frameHotColor_ = source.frameHotColor_;
    frameHotStyle_ = source.frameHotStyle_, frameSides_ = source.frameSides_, frameStyle_ = source.frameStyle_;
    framingPreference_ = source.framingPreference_, flatButtons_ = source.flatButtons_;
    frameHotTrack_ = source.frameHotTrack_, frameVisible_ = source.frameVisible_, parentColor_ = source.parentColor_;
    EndUpdate();
}

void TMorvFrameController::SetColor(TColor v) {
    if (color_ == v) return;
    if (focusColor_ == color_) focusColor_ = v;
    color_ = v;
    parentColor_ = false;
    ApplyToAll(chColor);
}

void TMorvFrameController::SetParentColor(bool v) {
    if (parentColor_ == v) return;
    parentColor_ = v;
    ApplyToAll(chParentColor);
    if (!v) ApplyToAll(chColor);
}

void TMorvFrameController::SetFrameHotTrack(bool v) {
    if (frameHotTrack_ == v) return;
    frameHotTrack_ = v;
    if (v) {
        SetFrameVisible(true);
        SetFrameSides(kAllSides);
    }
    ApplyToAll(chFrameHotTrack);
}

}  // namespace kv
