// Joins the imports, the pre-fill, the batch delete and the reminders to
// the filling view's commands.
#include <QEvent>
#include <QPointer>
#include <memory>

#include "f_FrmImportConfig.h"
#include "f_FrmImportForBatchDel.h"
#include "f_FrmShowExcelContent.h"
#include "f_FrmZxfjkcHint.h"
#include "f_ReportFillCommands.h"
#include "f_YKYJImportLogic.h"
#include "f_YKYJImportPictures.h"
#include "f_ZxfjkcPrefill.h"

namespace kv {
namespace {

// Keeps the import of a filling view while its result view may call back,
// and keeps that result view over the whole of the filling view.
class TImportKeeper : public QObject {
public:
    explicit TImportKeeper(QWidget* view, TReportFillLogic& fill)
        : QObject(view), logic(std::make_unique<TYKYJImportLogic>(fill)), view_(view) {
        logic->WageOptions = ShowPromtImp;
        logic->LabourOptions = ShowLaborPromtImp;
        setObjectName("YKYJImportKeeper");
        if (view) view->installEventFilter(this);
    }
    void Show(TfrmShowExcelContent* result) {
        delete result_.data();
        result_ = result;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_ && event->type() == QEvent::Resize && result_) result_->setGeometry(view_->rect());
        return false;
    }

    std::unique_ptr<TYKYJImportLogic> logic;

private:
    QWidget* view_;
    QPointer<TfrmShowExcelContent> result_;
};

TImportKeeper& KeeperOf(TReportFillLogic& fill) {
    auto* view = dynamic_cast<QWidget*>(&fill.Host());
    if (!view) {
        // Without a window there is no result view to call back.
        static std::unique_ptr<TImportKeeper> windowless;
        windowless = std::make_unique<TImportKeeper>(nullptr, fill);
        return *windowless;
    }
    if (auto* keeper = view->findChild<TImportKeeper*>("YKYJImportKeeper", Qt::FindDirectChildrenOnly)) return *keeper;
    auto* keeper = new TImportKeeper(view, fill);
    TYKYJImportLogic& logic = *keeper->logic;
    logic.ResultView = [keeper, view](const std::string& file, IBaseVSTMgr* ok, IBaseVSTMgr* failed,
                                      IExcelColumnInfoRecs* roles, const std::string& note,
                                      TImportResultCallbacks callbacks) {
        keeper->Show(ShowImportExcelResult(view, file, ok, failed, roles, note, std::move(callbacks)));
    };
    return *keeper;
}

bool wired = [] {
    TReportFillHooks& hooks = ReportFillHooks();
    hooks.Import = [](TReportFillLogic& fill) { return KeeperOf(fill).logic->DoImport(); };
    hooks.Prefill = [](TReportFillLogic& fill) {
        // The pre-fill reloads the rows itself.
        TZxfjkcPrefill(fill).Run(fill.Host().ChosenRows());
        return false;
    };
    hooks.BatchDelete = [](TReportFillLogic& fill) {
        TLogScope trace("TFrm_YKYJView_ReportFill.DoBatchDelete");
        return ShowImportForBatchDeleteFrm(fill.Month(), fill.Manager());
    };
    hooks.AfterLoad = [](TReportFillLogic& fill) {
        if (auto* view = dynamic_cast<QWidget*>(&fill.Host()); view && !view->findChild<TYKYJImportPictures*>())
            new TYKYJImportPictures(view, fill);
        if (fill.Filed()) return;
        if (fill.Kind() == TSDXMKind::GZXJ) ShowZxfjkcHintInZCGZXJ();
        if (fill.Kind() == TSDXMKind::GZXJ || fill.Kind() == TSDXMKind::AccumulateLWBC)
            KeeperOf(fill).logic->LoadDataAfterProcess();
    };
    return true;
}();

}  // namespace
}  // namespace kv
