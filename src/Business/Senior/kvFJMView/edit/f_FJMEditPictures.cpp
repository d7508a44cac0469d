#include "f_FJMEditPictures.h"

#include <QCoreApplication>
#include <filesystem>

#include "f_ExcelServiceIntf.h"
#include "f_FrmEditCol.h"
#include "f_FrmFJMEditBase.h"
#include "f_FrmFJMImportConfig.h"
#include "f_FrmFJMListBase.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"
#include "f_frmImportExcelRole.h"
#include "f_VstGridView.h"

namespace kv {
namespace {

QImage Grab(QWidget& w) {
    w.show();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const QImage picture = w.grab().toImage();
    w.hide();
    return picture;
}

// A wage row of the month's first non-resident, not stored, under the last
// offered formula with the days and pay of its split.
QImage WagePicture(bool split) {
    IPtr<IARU_FJM_TaxItemManager> wages = ARU_FJM_TaxItemManagerWJRZCGZXJ();
    IPtr<IARU_FJM_TaxItemManager> labour = ARU_FJM_TaxItemManagerLWBC();
    IPtr<IARU_FJM_TaxItem> row;
    if (!wages || !labour || wages->NewTaxItem(row, "") != 0 || !row) return {};
    IPtr<INsrItems> persons = labour->GetNsrInfos();
    if (persons && persons->GetCount() > 0) {
        IPtr<INsrItem> person = persons->GetNsrItem(0);
        row->SetNsr(person.get());
        row->SetNSRID(person->GetNSRID());
    }
    if (IPtr<IARU_FJM_TaxItemWorkDays> days = Supports<IARU_FJM_TaxItemWorkDays>(row.get())) {
        days->SetSYGS(FJMFormulaCodes().back());
        days->SetJNTS(Currency(10));
        days->SetJWTS(Currency(20));
        days->SetJNZF(Currency(30000));
        days->SetJWZF(Currency(0));
        days->CalcTax("");
    }
    TfrmFJMEditBase dialog(wages.get(), row.get(), 1);
    if (!dialog.Prepare()) return {};
    return split ? dialog.SplitPicture() : Grab(dialog);
}

QImage LabourPicture() {
    IPtr<IARU_FJM_TaxItemManager> labour = ARU_FJM_TaxItemManagerLWBC();
    IPtr<IARU_FJM_TaxItems> rows;
    if (!labour || labour->LoadObjects(rows, true, nullptr, nullptr, nullptr, false) != 0 || !rows ||
        rows->GetCount() == 0)
        return {};
    TfrmFJMEditBase dialog(labour.get(), rows->GetTaxItem(0).get(), 1);
    if (!dialog.Prepare()) return {};
    return Grab(dialog);
}

// The month's list of a kind as the main window opens it.
// The search panel is shown open, or the batch change's dialog over the list.
enum class TListShown { Plain, Search, BatchChange };

QImage ListPicture(const char* funcCode, TListShown shown = TListShown::Plain) {
    const TFJMListKind* kind = FJMListKindOf(funcCode);
    if (!kind) return {};
    TfrmFJMListBase view(*kind, nullptr);
    if (!view.Load()) return {};
    view.resize(1280, 640);
    if (shown == TListShown::Search) {
        view.btn_Find->click();
        if (view.grid->model() && view.grid->model()->rowCount() > 0) view.grid->setCurrentIndex(view.grid->model()->index(0, 1));
    }
    if (shown != TListShown::BatchChange) return Grab(view);
    TFrm_EditCol dialog;
    dialog.Prepare(&view.Grid(), view.Logic().Manager()->GetCaption(), {}, TEditColLogic::CurrentFilter(false));
    return Grab(dialog);
}

// The labour list with an import's result over it: the kind's template
// filled with a row of the demo's second non-resident and one of a person
// the register does not know, read as the clerk's import reads it.
QImage ImportPicture() {
    const TFJMListKind* kind = FJMListKindOf("09-02-05-00");
    if (!kind) return {};
    TfrmFJMListBase view(*kind, nullptr);
    if (!view.Load()) return {};
    view.resize(1280, 640);
    IARU_FJM_TaxItemManager* labour = view.Logic().Manager();
    const std::string templ = labour->GetTempletFileName();
    IPtr<IExcelService> excel = GetExcelService();
    excel->PrepareWorkbook();
    if (!excel->Open(templ)) return {};
    IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetActiveSheet();
    const char* const rows[][4] = {{"Anna Berg", "E87654321", "1000", ""}, {"Nobody Known", "E00000000", "500", ""}};
    for (int r = 0; r < 2; ++r) {
        sheet->SetCellText(1, r + 1, rows[r][0]);
        sheet->SetCellText(2, r + 1, "外国护照");
        sheet->SetCellText(3, r + 1, rows[r][1]);
        sheet->SetCellText(4, r + 1, "一般劳务报酬所得");
        sheet->SetCellText(7, r + 1, rows[r][2]);
    }
    const std::string file = (std::filesystem::temp_directory_path() / "_FJMImportPicture.xlsx").string();
    const bool saved = excel->SaveAs(file);
    excel->Close();
    if (!saved) return {};
    IPtr<IExcelColumnInfoRecs> roles;
    std::string message;
    QImage picture;
    if (GetExcelRoleText(file, labour->GetSDXM(), labour->GetColunms().get(), roles, message,
                         GetUIService()->GetProgressView().get(), templ) &&
        view.Logic().ImportRows(file, roles.get()))
        picture = Grab(view);
    std::filesystem::remove(file);
    return picture;
}

}  // namespace

TFJMEditPictures::TFJMEditPictures(QObject* view) : QObject(view) { setObjectName("FJMEditPictures"); }

QImage TFJMEditPictures::Picture(const QString& name) {
    try {
        if (name == "TfrmFJMEditBase_WJRZCGZXJ") return WagePicture(false);
        if (name == "TfrmFJMSREDetailsEdit") return WagePicture(true);
        if (name == "TfrmFJMEditBase_LWBC") return LabourPicture();
        if (name == "TfrmFJMListBase_WJRZCGZXJ") return ListPicture("09-02-01-00");
        if (name == "TfrmFJMListBase_LWBC") return ListPicture("09-02-05-00");
        if (name == "TfrmFJMListBase_LWBC_Search") return ListPicture("09-02-05-00", TListShown::Search);
        if (name == "TFrm_EditCol_FJM") return ListPicture("09-02-05-00", TListShown::BatchChange);
        if (name == "TfrmFJMListBase_LWBC_Import") return ImportPicture();
        if (name == "TFrm_ImportConfig_FJM") {
            IPtr<IARU_FJM_TaxItemManager> wages = ARU_FJM_TaxItemManagerWJRZCGZXJ();
            if (!wages) return {};
            TFrm_FJMImportConfig prompt(wages.get(), GetGlobalSystemBusinessInfo()->GetSDYF());
            return Grab(prompt);
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TFJMEditPictures.Picture]") + e.what());
    }
    return {};
}

}  // namespace kv
