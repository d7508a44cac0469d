// How the month's rows are to be made before an import: for wages the copy
// of last month, the template import or zero-wage rows; for continuous
// labour the template import or zero-remuneration rows. The dialogs bind
// TImportConfigLogic and only hand the option back; the filling view
// carries it out.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <string>

#include "ARURadioButton.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ImportDialogsLogic.h"
#include "f_KitDialog.h"

namespace kv {

class TFrm_AccuLaborImportConfig : public TKitDialog {
    Q_OBJECT
public:
    explicit TFrm_AccuLaborImportConfig(IARU_YKYJ_TaxItemManager* manager, QWidget* parent = nullptr);

    // Caption and title from the manager, the template option chosen, the
    // month kept.
    void InitImportForm(const std::string& month);
    int Option() const { return logic_.Option(); }
    const std::string& Month() const { return logic_.Month(); }
    const TImportConfigLogic& Logic() const { return logic_; }

    // The confirm button's width for a caption: the small standard size
    // under 3 characters, else characters × font height + 24.
    static int ConfirmWidth(const QString& caption, int fontHeight);

    QLabel* lblTitle;
    TARURadioButton *RBtnImport, *RBtn0GZ;
    QPushButton *btnOk, *btnBtnClose;

protected:
    TFrm_AccuLaborImportConfig(bool wages, IARU_YKYJ_TaxItemManager* manager, QWidget* parent);
    // Checks the option when its way is open and retitles the confirm button.
    void Choose(TImportOption option);
    TARURadioButton* AddOption(const QString& caption, int y);
    // The options' buttons as the logic stands.
    virtual void ShowOptions();

    TImportConfigLogic logic_;
};

class TFrm_ImportConfig : public TFrm_AccuLaborImportConfig {
    Q_OBJECT
public:
    explicit TFrm_ImportConfig(IARU_YKYJ_TaxItemManager* manager, QWidget* parent = nullptr);
    bool UpdateCurrentModule() override;

    TARURadioButton* RBtnLSYF;
    QLabel *lblWXTS, *imgTips;

protected:
    // Also the copy, open only when last month has wage rows to copy.
    void ShowOptions() override;
};

// (month in and out, option out, manager): 1 when confirmed, else 0.
int ShowPromtImp(std::string& month, int& option, IARU_YKYJ_TaxItemManager* manager);
int ShowLaborPromtImp(std::string& month, int& option, IARU_YKYJ_TaxItemManager* manager);

}  // namespace kv
