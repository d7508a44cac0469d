// The deferred-tax kind dialog "…新增/修改/查看": the person found by work
// number, name or ID number, the income period and one panel per
// incentive method, over the dialog's logic.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <map>
#include <memory>

#include "f_DYBADetailEditLogic.h"
#include "f_KVDKDJHintMgr.h"
#include "f_KitDialog.h"

namespace kv {

class Tfrm_DYBADetailEdit : public TKitDialog {
    Q_OBJECT
public:
    // hints: where the field hints are looked up (the follow-help dictionary
    // unless given).
    Tfrm_DYBADetailEdit(std::unique_ptr<TDYBADetailEditLogic> logic, QWidget* parent = nullptr,
                        TKVDKDJHintMgr::THintLookup hints = {});

    TDYBADetailEditLogic& Logic() { return *logic_; }
    // Types into an input as the clerk would; for scripts.
    Q_INVOKABLE void TypeInto(const QString& control, const QString& text);
    Q_INVOKABLE void ChoosePerson(const QString& name);
    Q_INVOKABLE void Save();

    QLineEdit *edtEdtGH, *edtEdtXM, *edtEdtZZLX, *edtEdtZZHM, *dtpEdtQSRQ, *dtpEdtZZRQ, *edtRZSGYS = nullptr;
    QListWidget* lstNsr;
    QPushButton *btnSave, *btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildPerson(QWidget* parent);
    void BuildPanels(QWidget* parent);
    void ShowPerson();
    void ShowInputs(QWidget* except);
    void ShowList();
    QLineEdit* Field(int field) const;
    QLineEdit* EditOf(QWidget* input) const;

    std::unique_ptr<TDYBADetailEditLogic> logic_;
    TKVDKDJHintMgr hints_;  // keeps the standard hint window
    std::map<std::string, QWidget*> inputs_;
    bool showing_ = false;
};

// Opens the kind dialog of the head's category modally; 0 when it closed
// with a save, -1 otherwise (also when none opens).
int ShowDYBADetailEdit(int mode, IPtr<IARU_YHBA_DYBADeclareItem> head, IPtr<IARU_YHBA_DYBAItem> row,
                       QWidget* owner = nullptr);

}  // namespace kv
