// "特殊情形处理": adding a person the tax authority must confirm first,
// updating an identity from the merged archive and deleting a duplicate,
// a page each; the widgets bind TSFZYCRYLogic.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <map>

#include "f_IntelligentSearch.h"
#include "f_KitDialog.h"
#include "f_SFZYCRYLogic.h"
#include "kvXPDateEdit.h"

namespace kv {

class TfrmAddSFZYCRYView : public TKitDialog {
    Q_OBJECT
public:
    explicit TfrmAddSFZYCRYView(IPtr<ITaxNsrManager> manager, QWidget* parent = nullptr);
    QTabWidget* pgControl;
    QRadioButton *rbSFZ, *rbNSRSBH;
    QWidget *pnlNSRSBH, *pnlRYXM, *pnlZJXX, *pnlGJ, *pnlSGXX, *pnlSSSYSel, *pnlOther, *pnlSSSY, *pnlNsrInfo;
    QLineEdit *edtEdtNSRSBH, *edtXM, *edtZZLX, *edtSFZ, *edtLXDH, *edtEdtSSSY, *edtEdtZZLX;
    TIntelligentSearch *cbbEdtGJ, *cbbEdtCSD, *edtEdtXM, *edtEdtZZHM;
    QComboBox *cbbEdtSFGY, *cbbEdtXB;
    TkvXPTrellisDateEdit *dtpEdtRZSGRQ, *dtpEdtCSNY, *dtpEdtSCRJSJ, *dtpEdtYJLJSJ;
    QListWidget* VSTSSSY;
    QPushButton *btnStep, *btnCancel1, *btnSave, *btnUpdate, *btnCancel2, *btnCloseVst;
    QLabel *lblUpdateNote, *lblDeleteNote;
    TSFZYCRYLogic& Logic() { return logic_; }
    // The required mark of an input's row.
    QLabel* Mark(QWidget* input) const { return marks_.at(input); }
    // The logic's inputs into the widgets and the layout of page and step.
    void ShowInputs();
    // The widgets' inputs into the logic.
    void TakeInputs();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildAddPage(QWidget* page);
    void BuildInfoPanel();
    QWidget* Row(QWidget* panel, int row, const char* caption, QWidget* input, bool marked = true);
    void pgControlChange(int page);
    void btnStepClick();
    void btnSaveClick();
    void btnUpdateClick();
    void ChooseSearched(void* data);
    // The persons of pages 2 and 3 into both search boxes.
    void FillSearchBoxes();
    void edtEdtSSSYClick();
    void CloseTaxReasons();
    void ShowMarks();

    TSFZYCRYLogic logic_;
    std::map<QWidget*, QLabel*> marks_;
    bool showing_ = false;
};

// Shows the dialog modally; true when a person was saved, updated or
// deleted there (the list then reloads).
bool ShowAddSFZYCRYView(QWidget* owner, ITaxNsrManager* manager);

}  // namespace kv
