// The instalment row editor "分期备案新增/修改/查看": the person chosen
// from the staff register, the income period and the kind's frame with
// its payment plan, over the editor's logic.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <map>
#include <memory>
#include <unordered_map>

#include "f_FQBAEditLogic.h"
#include "f_KitDialog.h"
#include "f_VstGridView.h"

namespace kv {

class TkvXPTrellisDateEdit;

class Tfrm_FQBAEdit : public TKitDialog {
    Q_OBJECT
public:
    Tfrm_FQBAEdit(std::unique_ptr<TFQBAEditLogic> logic, QWidget* parent = nullptr);
    ~Tfrm_FQBAEdit() override;

    TFQBAEditLogic& Logic() { return *logic_; }
    // The payment plan's grid; nil for a kind without a plan.
    TVSTGridViewer* PlanGrid() const { return plan_.get(); }

    QLineEdit *edt_GH, *edt_XM, *edt_ZZLX, *edt_ZZHM, *dtp_QSRQ, *dtp_ZZRQ;
    QListWidget* lstNsr;
    QWidget *pnlBasicInfo, *pnlData;
    QPushButton *btnPrev, *btnNext, *btnSave, *btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void BuildPerson();
    void BuildFrame();
    void ShowPerson();
    void ShowFrame();
    void ShowList();
    void ReadFrame();
    QLineEdit* Field(int field) const;

    std::unique_ptr<TFQBAEditLogic> logic_;
    std::map<std::string, QWidget*> inputs_;
    QComboBox* cbbFQYS_ = nullptr;
    std::unique_ptr<TVSTGridViewer> plan_;
    std::vector<IPtr<IBusinessObject>> planItems_;
    std::unordered_map<TVSTItem, int> planRow_;
    bool showing_ = false;
};

// Opens the editor modally for the row; true when it was closed.
bool ShowFQBAEdit(IPtr<IARU_YHBA_FQBAItem> row, int mode, bool readOnly, const std::string& params,
                  TFQBASaveDetail save, TFQBANavigate navigate, QWidget* owner);

}  // namespace kv
