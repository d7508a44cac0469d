#include "f_FrmYJYKReportEdit.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "f_FrmFormulaWizard.h"
#include "f_FrmYKYJSREDetailsEdit.h"
#include "f_QtText.h"

namespace kv {

// ---- the detail record editor -----------------------------------------------------------------

TFrm_YJYKReportEdit::TFrm_YJYKReportEdit(IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItem* record, int mode,
                                         const std::string& funcCode)
    : TRecordEditDialog(EditPanels()), logic_(*this, manager, record, mode, funcCode) {
    setObjectName("TFrm_YJYKReportEdit");
    SetModuleCode("TFrm_YJYKReportEdit");
    TEditFormView& v = View();
    v.OnChanged = [this](const std::string& f, const std::string& t) {
        logic_.FieldChanged(f, t);
        Sync();
    };
    v.OnEntered = [this](const std::string& f) { logic_.FieldEntered(f); };
    v.OnLeft = [this](const std::string& f) {
        const bool ok = logic_.FieldLeft(f);
        Sync();
        return ok;
    };
    v.OnTyping = [this](const std::string& f) { return logic_.AcceptsTyping(f); };
    v.OnPicked = [this](const std::string&, const std::string& nsrid) {
        logic_.PersonPicked(nsrid);
        Sync();
    };
    v.OnClicked = [this](const std::string& f) {
        if (f == "Label13" || f == "Label29") logic_.FormulaHelp();
        else if (f == "btnLLMX_GQJL" || f == "btnLLMX_GZXJ") logic_.IncomeDetails();
        Sync();
    };
    BindButtons([this] { logic_.DoSave(); }, [this](bool forward) { logic_.Move(forward); }, [this] { Sync(); });
}

TFrm_YJYKReportEdit::~TFrm_YJYKReportEdit() = default;

bool TFrm_YJYKReportEdit::Prepare() {
    if (!logic_.Open()) return false;
    SetTitle(Q(logic_.Title()));
    for (const char* box : {"edtGH", "edtXM", "edtZZHM"}) {
        std::vector<std::pair<std::string, std::string>> items;
        std::vector<std::string> ids;
        for (const TEditPerson& p : logic_.Persons(box)) items.emplace_back(p.Text, p.Key), ids.push_back(p.NSRID);
        View().SetPersons(box, items, ids);
    }
    hints_.ExchangeForm(logic_.ItemCode(), this);
    Sync();
    return true;
}

void TFrm_YJYKReportEdit::Sync() {
    View().Sync(logic_);
    PlaceButtons(logic_.PrevVisible(), logic_.SaveVisible());
    btnBtnPrev->setEnabled(logic_.PrevEnabled());
    btnBtnNext->setEnabled(logic_.NextEnabled());
    btnSave->setEnabled(logic_.SaveEnabled());
}

QImage TFrm_YJYKReportEdit::IncomeDetailsPicture() {
    TfrmYKYJSREDetailsEdit dialog(logic_.Manager(), logic_.Edited());
    dialog.show();
    QCoreApplication::processEvents();
    const QImage picture = dialog.grab().toImage();
    dialog.hide();
    return picture;
}

std::string TFrm_YJYKReportEdit::FormulaWizard() {
    std::string formula;
    ShowFormulaWizard(1, formula);
    return formula;
}

void TFrm_YJYKReportEdit::IncomeDetails(IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItem* record) {
    ShowYKYJSREDetailsEdit(manager, record);
}



int ShowYKYJReportEdit(IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItem* record, int mode,
                       const std::string& funcCode, TEditSaved onSaved, TEditNavigate onNavigate) {
    TLogScope trace("ShowYKYJReportEdit");
    try {
        TFrm_YJYKReportEdit dialog(manager, record, mode, funcCode);
        dialog.Logic().SetCallbacks(std::move(onSaved), std::move(onNavigate));
        if (!dialog.Prepare()) return -1;
        dialog.ShowModal();
        return dialog.Logic().Saved() ? 0 : -1;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowYKYJReportEdit]") + e.what());
        return -1;
    }
}

// ---- the summary record editor ----------------------------------------------------------------

TFrm_YJYKReportHzEdit::TFrm_YJYKReportHzEdit(IARU_YKYJ_TaxItemManager* caller, IARU_YKYJ_TaxItem* record, int mode,
                                             const std::string& funcCode, IARU_YKYJ_TaxItemManagerHZXM* summary)
    : TRecordEditDialog(HzEditPanels()), logic_(caller, record, mode, funcCode, summary) {
    setObjectName("TFrm_YJYKReportHzEdit");
    SetModuleCode("TFrm_YJYKReportHzEdit");
    View().OnChanged = [this](const std::string& f, const std::string& t) {
        logic_.FieldChanged(f, t);
        Sync();
    };
    BindButtons([this] { logic_.DoSave(); }, [this](bool forward) { logic_.Move(forward); }, [this] { Sync(); });
}

bool TFrm_YJYKReportHzEdit::Prepare() {
    if (!logic_.Open()) return false;
    SetTitle(Q(logic_.Title()));
    hints_.ExchangeForm(logic_.SDXM(), this);
    Sync();
    return true;
}

void TFrm_YJYKReportHzEdit::Sync() {
    View().Sync(logic_);
    PlaceButtons(logic_.PrevVisible(), true);
    btnBtnPrev->setEnabled(logic_.PrevEnabled());
    btnBtnNext->setEnabled(logic_.NextEnabled());
    btnSave->setEnabled(logic_.SaveEnabled());
}


int ShowYKYJReportHzEdit(IARU_YKYJ_TaxItemManager* caller, IARU_YKYJ_TaxItem* record, int mode,
                         const std::string& funcCode, TReportHzEditLogic::TSaved onSaved,
                         TReportHzEditLogic::TNavigate onNavigate, IARU_YKYJ_TaxItemManagerHZXM* summary) {
    try {
        TFrm_YJYKReportHzEdit dialog(caller, record, mode, funcCode, summary);
        dialog.Logic().SetCallbacks(std::move(onSaved), std::move(onNavigate));
        if (!dialog.Prepare()) return -1;
        dialog.ShowModal();
        return dialog.Logic().Saved() ? 0 : -1;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowYKYJReportHzEdit]") + e.what());
        return -1;
    }
}

}  // namespace kv
