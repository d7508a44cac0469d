// The two questions before the wage pre-fill of special additional
// deductions: the confirmation and the scope (all or the selected
// persons), and, when the check finds deductions collected twice, whether
// the pre-fill goes on. Each binds its logic (f_ImportDialogsLogic).
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <string>

#include "ARURadioButton.h"
#include "f_ImportDialogsLogic.h"
#include "f_KitDialog.h"

namespace kv {

class Tfrm_YKYJSelect : public TKitDialog {
    Q_OBJECT
public:
    explicit Tfrm_YKYJSelect(QWidget* parent = nullptr);
    bool UpdateCurrentModule() override;
    void btnEnterClick();
    // The caller's scope: 2 presets "选中人员", anything else "所有人员".
    void Preset(int scope);
    const TYKYJSelectLogic& Logic() const { return logic_; }

    static std::string WarningText() { return TYKYJSelectLogic::WarningText(); }

    QCheckBox* cbEnter;
    TARURadioButton *rbfw1, *rbfw2;
    QPushButton *btnEnter, *btnCanle;

private:
    TYKYJSelectLogic logic_{1};
};

// scope in (2 presets "选中人员") and out (1 all, 2 selected), cover out:
// 1 when confirmed, 2 when cancelled (message empty).
int ShowYKYJSelect(int& scope, int& cover, std::string& message);

class Tfrm_YKYJCheckRes : public TKitDialog {
    Q_OBJECT
public:
    explicit Tfrm_YKYJCheckRes(QWidget* parent = nullptr);

    // "确定": closes once an option is chosen.
    void btnCanleClick();
    // The title bar: "取消预填" and close.
    void CloseByTitleBar();
    void btnSaveClick();
    static std::string TxtFileName(const std::string& name) { return TYKYJCheckResLogic::TxtFileName(name); }
    const TYKYJCheckResLogic& Logic() const { return logic_; }

    TARURadioButton *rbJX, *rbQX;
    QPlainTextEdit* memoRes;
    QPushButton *btnSave, *btnCanle;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Choose(TYKYJCheckResLogic::TChoice choice);

    TYKYJCheckResLogic logic_;
};

// True when the user chose to go on with the pre-fill.
bool ShowYKYJCheckRes(const QStringList& lines);

}  // namespace kv
