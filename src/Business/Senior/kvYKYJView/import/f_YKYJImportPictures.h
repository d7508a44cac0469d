// Pictures of the filling view's import dialogs for the host's screenshots,
// made over the view's manager without showing them modally: the option
// dialog, the batch delete by list, the result view of an import, the
// pre-fill scope and the two special-deduction reminders.
#pragma once

#include <QImage>
#include <QObject>

namespace kv {

class TReportFillLogic;
struct IARU_YKYJ_TaxItemManager;

class TYKYJImportPictures : public QObject {
    Q_OBJECT
public:
    TYKYJImportPictures(QObject* view, TReportFillLogic& fill);

    // "TFrm_ImportConfig", "Tfrm_ImportForBatchDel", "TfrmShowExcelContent",
    // "Tfrm_YKYJSelect", "Tfrm_ZxfjkcHint" or "TFrm_YKYJZxfjkcTS" (only
    // when the month's check finds persons); a null image otherwise.
    Q_INVOKABLE QImage Picture(const QString& name);

private:
    QImage ImportResultPicture(IARU_YKYJ_TaxItemManager& manager);
    QImage CheckReportPicture(IARU_YKYJ_TaxItemManager& manager);

    TReportFillLogic& fill_;
};

}  // namespace kv
