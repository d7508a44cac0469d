// The basic-deduction confirmation list "<year>年 减除费用扣除确认": the
// grid of the working list with the "是"/"否" editor of its last column,
// the filter, "更新", "添加", "确认", the import menu of the editions that
// have it and the export, over TJcfy6wListLogic.
#pragma once

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "f_Jcfy6wListLogic.h"
#include "f_KitDialog.h"
#include "f_VstEditor.h"

namespace kv {

class TVSTGridViewer;

// The editor of "是否直接按照6万元扣除": "是" (1) or "否" (0), preset to the cell.
class TJcfykcEditor : public TPropertyEditLink {
    Q_OBJECT
public:
    TJcfykcEditor();
};

class Tfrm_Jcfy6wkcqr : public TKitDialog {
    Q_OBJECT
public:
    // (window told when the dialog closes after a change, owner, skip local load)
    Tfrm_Jcfy6wkcqr(QWidget* notify, QWidget* owner, bool skipLocalLoad);
    ~Tfrm_Jcfy6wkcqr() override;

    TJcfy6wListLogic& Logic() { return logic_; }
    TVSTGridViewer* VST() const { return grid_.get(); }
    // The loading the timer starts, then the grid.
    void LoadData();
    void RefreshGrid();
    // A notice of the year as it would show over this list, for a reviewer's
    // picture (make screenshots): the TJcfyNotice given as its number.
    Q_INVOKABLE QImage NoticePicture(int notice);
    // The rows the user chose: the checked ones, else the selected ones.
    std::vector<IARU_YKYJ_Jcfy6wItem*> ChosenRows();

    QWidget* pnlClient;
    QComboBox* cbbSFKC;
    QLineEdit *edtXM, *edtZZHM;
    QPushButton *btnQuery, *btnReset, *btnUpdate, *btnAdd, *btnConfirm, *btnExport, *pc_Import;
    QPlainTextEdit* mmoTip;

    void btnQueryClick();
    void btnResetClick();
    void btnUpdateClick();
    void btnAddClick();
    void btnConfirmClick();
    void btnExportClick();
    void reject() override;

protected:
    void FormShow() override;

private:
    void BuildGrid();
    void BuildFilter(QWidget* bar);
    void BuildButtons();

    TJcfy6wListLogic logic_;
    QWidget* notify_;
    std::unique_ptr<TVSTGridViewer> grid_;
    bool loaded_ = false;
};

// Shows the list modally and frees it.
void ShowJcfy6wkcqr(QWidget* notify, QWidget* owner, bool skipLocalLoad);

}  // namespace kv
