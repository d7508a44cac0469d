// The detail record editor TFrm_YJYKReportEdit: one income row of any of
// the thirteen kinds, typed in, changed or looked at, bound to
// TReportEditLogic; its panels come from the kinds' tables. Also the
// summary record editor TFrm_YJYKReportHzEdit over TReportHzEditLogic.
#pragma once

#include <QImage>
#include <memory>

#include "f_RecordEditDialog.h"
#include "f_KVDKDJHintMgr.h"
#include "f_KitDialog.h"
#include "f_ReportEditLogic.h"
#include "f_ReportHzEditLogic.h"

class QPushButton;
class QScrollArea;

namespace kv {

class TFrm_YJYKReportEdit : public TRecordEditDialog, public TReportEditHost {
    Q_OBJECT
public:
    TFrm_YJYKReportEdit(IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItem* record, int mode,
                        const std::string& funcCode);
    ~TFrm_YJYKReportEdit() override;

    TReportEditLogic& Logic() { return logic_; }
    // Opens the logic and shows it; false when the editor cannot open.
    bool Prepare();
    void Sync() override;

    // The income details dialog over the row shown, as a picture; the row
    // is not changed.
    Q_INVOKABLE QImage IncomeDetailsPicture();

    std::string FormulaWizard() override;
    void IncomeDetails(IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItem* record) override;
    void Focus(const std::string& field) override { View().Focus(field); }

protected:
    bool MayClose() override { return logic_.CloseQuery(); }

private:
    TReportEditLogic logic_;
    TKVDKDJHintMgr hints_{true};
};

class TFrm_YJYKReportHzEdit : public TRecordEditDialog {
    Q_OBJECT
public:
    // summary: the summary-declared items' manager, nil for the facade's.
    TFrm_YJYKReportHzEdit(IARU_YKYJ_TaxItemManager* caller, IARU_YKYJ_TaxItem* record, int mode,
                          const std::string& funcCode, IARU_YKYJ_TaxItemManagerHZXM* summary = nullptr);
    TReportHzEditLogic& Logic() { return logic_; }
    bool Prepare();
    void Sync() override;

protected:
    bool MayClose() override { return logic_.CloseQuery(); }

private:
    TReportHzEditLogic logic_;
    TKVDKDJHintMgr hints_{true};
};

// The modal editors: 0 when at least one save succeeded while open, else -1.
int ShowYKYJReportEdit(IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItem* record, int mode,
                       const std::string& funcCode, TEditSaved onSaved, TEditNavigate onNavigate);
int ShowYKYJReportHzEdit(IARU_YKYJ_TaxItemManager* caller, IARU_YKYJ_TaxItem* record, int mode,
                         const std::string& funcCode, TReportHzEditLogic::TSaved onSaved,
                         TReportHzEditLogic::TNavigate onNavigate, IARU_YKYJ_TaxItemManagerHZXM* summary = nullptr);

// The formula wizard: the formula chosen with "确定", empty otherwise.
void ShowFormulaWizard(int mode, std::string& formula);
// The income details of a wage or equity-incentive row; the record takes
// them on a valid "确定".
void ShowYKYJSREDetailsEdit(IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItem* record);

}  // namespace kv
