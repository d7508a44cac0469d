#include "f_YKYJImportPictures.h"

#include <QApplication>
#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_FrmImportConfig.h"
#include "f_FrmImportForBatchDel.h"
#include "f_FrmYKYJSelect.h"
#include "f_FrmZxfjkcHint.h"
#include "f_FrmShowExcelContent.h"
#include "f_ImportExcelResultVST.h"
#include "f_KitDialog.h"
#include "f_ReportFillLogic.h"
#include "f_YKYJImportLogic.h"
#include "f_ZxfjkcReportLogic.h"
#include "f_frmImportExcelRole.h"

namespace kv {
namespace {

QImage Grab(QWidget& widget) {
    widget.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    QImage image = widget.grab().toImage();
    widget.hide();
    return image;
}

}  // namespace

QImage TYKYJImportPictures::ImportResultPicture(IARU_YKYJ_TaxItemManager& manager) {
    // The month's first rows exported, then imported again as a clerk would.
    const std::string file = GetBaseFuncs()->NewTempFileName(".xlsx");
    IPtr<IARU_YKYJ_TaxItems> rows = manager.NewTaxItems(), loaded = manager.GetTaxItems();
    for (int i = 0; i < loaded->GetCount() && i < 20; ++i) rows->AddTaxItem(loaded->GetTaxItem(i).get());
    IPtr<IExportInfo> info = manager.NewExportInfo();
    info->SetFileName(file);
    info->SetFileType(1);
    info->SetExportKind(0);
    info->SetItems(rows.get());
    QImage image;
    QWidget host;
    host.resize(1280, 720);
    if (manager.ExportObjects(info.get(), nullptr) == 0) {
        TYKYJImportLogic import(fill_);
        import.ResultView = [&host](const std::string& name, IBaseVSTMgr* ok, IBaseVSTMgr* failed,
                                    IExcelColumnInfoRecs* roles, const std::string& note,
                                    TImportResultCallbacks callbacks) {
            ShowImportExcelResult(&host, name, ok, failed, roles, note, std::move(callbacks));
        };
        // The column matching, should it ask, is confirmed as it stands.
        SetKitModalRunner([](QDialog& dialog) {
            if (auto* roles = dynamic_cast<TfrmImportExcelRole*>(&dialog)) roles->btnNext->click();
            return dialog.result();
        });
        if (import.ImportExcel(file)) image = Grab(host);
        SetKitModalRunner({});
    }
    std::filesystem::remove(file);
    return image;
}

QImage TYKYJImportPictures::CheckReportPicture(IARU_YKYJ_TaxItemManager& manager) {
    // The month's own check; nothing to show, no picture.
    IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = Supports<IARU_YKYJ_TaxItemManagerGZXJ>(&manager);
    TZxfjkcReport report;
    if (!wages || !TZxfjkcReportLogic::Check(*wages, report)) return {};
    TFrm_YKYJZxfjkcTS dialog;
    dialog.ShowReport(report);
    return Grab(dialog);
}

TYKYJImportPictures::TYKYJImportPictures(QObject* view, TReportFillLogic& fill) : QObject(view), fill_(fill) {
    setObjectName("YKYJImportPictures");
}

QImage TYKYJImportPictures::Picture(const QString& name) {
    try {
        IARU_YKYJ_TaxItemManager* manager = fill_.Manager();
        if (!manager) return {};
        if (name == "TFrm_ImportConfig") {
            TFrm_ImportConfig dialog(manager);
            dialog.InitImportForm(fill_.Month());
            return Grab(dialog);
        }
        if (name == "TFrm_AccuLaborImportConfig") {
            IPtr<IARU_YKYJ_CategoryManager> category = GetYKYJCategoryManager();
            IPtr<IARU_YKYJ_TaxItemManagerLWBCAccumulate> labour =
                category ? category->GetTaxItemManagerAccumulateLWBC() : nullptr;
            if (!labour || (!labour->IsInitialized() && labour->Init() != 0)) return {};
            TFrm_AccuLaborImportConfig dialog(labour.get());
            dialog.InitImportForm(fill_.Month());
            return Grab(dialog);
        }
        if (name == "Tfrm_ImportForBatchDel") {
            Tfrm_ImportForBatchDel dialog(fill_.Month(), manager);
            IPtr<IARU_YKYJ_TaxItems> rows = manager->GetTaxItems();
            for (int i = 0; i < rows->GetCount() && i < 8; ++i)
                if (IPtr<INsrItem> person = rows->GetTaxItem(i)->GetNsr()) dialog.Logic().Imported()->AddNsr(person.get());
            dialog.ShowGridData();
            return Grab(dialog);
        }
        if (name == "TfrmShowExcelContent") return ImportResultPicture(*manager);
        if (name == "Tfrm_YKYJSelect") {
            Tfrm_YKYJSelect dialog;
            return Grab(dialog);
        }
        if (name == "Tfrm_ZxfjkcHint") {
            Tfrm_ZxfjkcHint dialog;
            return Grab(dialog);
        }
        if (name == "TFrm_YKYJZxfjkcTS") return CheckReportPicture(*manager);
    } catch (const std::exception& e) {
        LogMethodError("TYKYJImportPictures.Picture", e);
    }
    return {};
}

}  // namespace kv
