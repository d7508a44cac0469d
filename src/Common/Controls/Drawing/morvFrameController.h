// One frame look for many controls: the controller holds the settings and
// writes each into the registered controls' Qt property of the same name,
// where a control has one; a control that is frame-aware is only told.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

#include "morvCommon.h"

namespace kv {

// A control that redraws itself from the controller's settings.
class IMorvFrameAware {
public:
    virtual ~IMorvFrameAware() = default;
    virtual void FrameSettingsChanged() = 0;
};

// Where settings would be kept; the controller only references it.
class TMorvRegIniFile : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Path READ Path WRITE SetPath)
    Q_PROPERTY(int PathType READ PathType WRITE SetPathType)
    Q_PROPERTY(int RegKey READ RegKey WRITE SetRegKey)
    Q_PROPERTY(int RegAccess READ RegAccess WRITE SetRegAccess)
public:
    enum { ptIniFile, ptRegistry };
    enum { hkeyClassesRoot, hkeyCurrentUser, hkeyLocalMachine, hkeyUsers, hkeyPerformanceData, hkeyCurrentConfig, hkeyDynData };
    static constexpr int kKeyAllAccess = 1 << 9;

    explicit TMorvRegIniFile(QObject* owner = nullptr) : QObject(owner) {}
    QString Path() const { return path_; }
    int PathType() const { return pathType_; }
    int RegKey() const { return regKey_; }
    int RegAccess() const { return regAccess_; }
    bool Changed() const { return changed_; }
    void SetPath(const QString& v) { path_ = v, changed_ = true; }
    void SetPathType(int v) { pathType_ = v, changed_ = true; }
    void SetRegKey(int v) { regKey_ = v, changed_ = true; }
    void SetRegAccess(int v) { regAccess_ = v, changed_ = true; }

private:
    QString path_;
    int pathType_ = ptIniFile, regKey_ = hkeyCurrentUser, regAccess_ = kKeyAllAccess;
    bool changed_ = true;
};

class TMorvFrameController : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int DisabledColor READ DisabledColor WRITE SetDisabledColor)
    Q_PROPERTY(int FlatButtonColor READ FlatButtonColor WRITE SetFlatButtonColor)
    Q_PROPERTY(bool FlatButtons READ FlatButtons WRITE SetFlatButtons)
    Q_PROPERTY(int FocusColor READ FocusColor WRITE SetFocusColor)
    Q_PROPERTY(int FrameColor READ FrameColor WRITE SetFrameColor)
    Q_PROPERTY(int FrameHotColor READ FrameHotColor WRITE SetFrameHotColor)
    Q_PROPERTY(int FrameHotStyle READ FrameHotStyle WRITE SetFrameHotStyle)
    Q_PROPERTY(bool FrameHotTrack READ FrameHotTrack WRITE SetFrameHotTrack)
    Q_PROPERTY(int FrameSides READ FrameSides WRITE SetFrameSides)
    Q_PROPERTY(int FrameStyle READ FrameStyle WRITE SetFrameStyle)
    Q_PROPERTY(bool FrameVisible READ FrameVisible WRITE SetFrameVisible)
    Q_PROPERTY(int FramingPreference READ FramingPreference WRITE SetFramingPreference)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
public:
    // What a change concerns; 0 all settings.
    enum TChange {
        chAll, chColor, chFocusColor, chDisabledColor, chParentColor, chFlatButtonColor, chFlatButtons, chFrameColor,
        chFrameHotColor, chFrameHotTrack, chFrameHotStyle, chFrameSides, chFrameStyle, chFrameVisible,
        chFramingPreference
    };
    enum { fpCustomFraming, fpXPThemes };

    explicit TMorvFrameController(QObject* owner = nullptr) : QObject(owner) {}

    // A control not registered yet is added and given every setting.
    void AddControl(QObject* control);
    void RemoveControl(QObject* control);
    int ControlCount() const { return int(controls_.size()); }
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    void ApplyToControl(QObject* control, int change);
    void ApplyToAll(int change);
    // The fourteen settings of another controller, applied once.
    void Assign(const TMorvFrameController& source);

    TColor Color() const { return color_; }
    TColor DisabledColor() const { return disabledColor_; }
    TColor FlatButtonColor() const { return flatButtonColor_; }
    bool FlatButtons() const { return flatButtons_; }
    TColor FocusColor() const { return focusColor_; }
    TColor FrameColor() const { return frameColor_; }
    TColor FrameHotColor() const { return frameHotColor_; }
    int FrameHotStyle() const { return frameHotStyle_; }
    bool FrameHotTrack() const { return frameHotTrack_; }
    int FrameSides() const { return frameSides_; }
    int FrameStyle() const { return frameStyle_; }
    bool FrameVisible() const { return frameVisible_; }
    int FramingPreference() const { return framingPreference_; }
    bool ParentColor() const { return parentColor_; }
    TMorvRegIniFile* RegIniFile() const { return regIniFile_; }

    void SetColor(TColor v);
    void SetParentColor(bool v);
    void SetDisabledColor(TColor v) { Set(disabledColor_, v, chDisabledColor); }
    void SetFlatButtonColor(TColor v) { Set(flatButtonColor_, v, chFlatButtonColor); }
    void SetFlatButtons(bool v) { Set(flatButtons_, v, chFlatButtons); }
    void SetFocusColor(TColor v) { Set(focusColor_, v, chFocusColor); }
    void SetFrameColor(TColor v) { Set(frameColor_, v, chFrameColor); }
    void SetFrameHotColor(TColor v) { Set(frameHotColor_, v, chFrameHotColor); }
    void SetFrameHotStyle(int v) { Set(frameHotStyle_, v, chFrameHotStyle); }
    void SetFrameHotTrack(bool v);
    void SetFrameSides(int v) { Set(frameSides_, v, chFrameSides); }
    void SetFrameStyle(int v) { Set(frameStyle_, v, chFrameStyle); }
    void SetFrameVisible(bool v) { Set(frameVisible_, v, chFrameVisible); }
    void SetFramingPreference(int v) { Set(framingPreference_, v, chFramingPreference); }
    void SetRegIniFile(TMorvRegIniFile* file) { regIniFile_ = file; }

private:
    template <class T>
    void Set(T& field, T value, int change) {
        if (field == value) return;
        field = value;
        ApplyToAll(change);
    }

    int updateCount_ = 0;
    std::vector<QPointer<QObject>> controls_;
    TColor color_ = clWindow, disabledColor_ = clBtnFace, flatButtonColor_ = clBtnFace, focusColor_ = clWindow;
    TColor frameColor_ = clBtnShadow, frameHotColor_ = clBtnShadow;
    int frameHotStyle_ = fsFlatBold, frameSides_ = kAllSides, frameStyle_ = fsFlat;
    int framingPreference_ = fpXPThemes;
    bool flatButtons_ = true, frameHotTrack_ = false, frameVisible_ = false, parentColor_ = false;
    QPointer<TMorvRegIniFile> regIniFile_;
};

}  // namespace kv

#define IMorvFrameAware_iid "{64B1C9EA-C954-428A-95C4-4EA2EB0F1E16}"
Q_DECLARE_INTERFACE(kv::IMorvFrameAware, IMorvFrameAware_iid)
