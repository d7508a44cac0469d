// The two guards of the wage item against special additional deductions
// that are missing or wrongly taken: the download reminder when the wage
// filling view opens, and the check report before the calculation step.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_KitDialog.h"
#include "f_ZxfjkcReportLogic.h"

namespace kv {

class Tfrm_ZxfjkcHint : public TKitDialog {
    Q_OBJECT
public:
    explicit Tfrm_ZxfjkcHint(QWidget* parent = nullptr);
    bool UpdateCurrentModule() override;
    // "确定": the tick silences the reminder for the month.
    void btnSaveClick();

    QLabel* lbl_SRE;
    QCheckBox* chk1;
    QPushButton* btnSave;
};

class TFrm_YKYJZxfjkcTS : public TKitDialog {
    Q_OBJECT
public:
    explicit TFrm_YKYJZxfjkcTS(QWidget* parent = nullptr);

    // The memo's lines and the blocks of the kinds present.
    void ShowReport(const TZxfjkcReport& report);
    std::vector<std::string> Lines() const;
    // The tick silences the report for the month at once; clearing it
    // takes that back.
    void chkBYBZTSClick();
    void btnSaveClick();

    QWidget *pnlTOP, *pnlHint, *pnlLZRY, *pnlNoZK, *pnlContent;
    QPlainTextEdit* mmInfo;
    QCheckBox* chkBYBZTS;
    QPushButton *btnSave, *btnJXSS, *btnZBSS;
};

// The reminder unless silenced for the month.
void ShowZxfjkcHintInZCGZXJ();
void ShowFrmZxfjkcHintInZCGZXJ();
// 2 when the user chose not to calculate now, else 1 (also when nothing
// was shown); the wage manager of the facade, or the one given.
int ShowYkyjZxfjkcTS();
int ShowYkyjZxfjkcTS(IARU_YKYJ_TaxItemManagerGZXJ* wages);

}  // namespace kv
