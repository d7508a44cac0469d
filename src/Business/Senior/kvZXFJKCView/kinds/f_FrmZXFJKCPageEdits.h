// The widgets of the kinds shown as more than one grid or as a form, each
// bound to its logic: continuing education "Tfrm_ZXFJKCJXJYEdit" (two
// bands), support of the elderly "Tfrm_ZXFJKCSYLREdit" (a header and two
// bands), housing loan "Tfrm_ZXFJKCZFDKEdit" (a form of tagged inputs), and
// the rent grid's house address editor TJZDZPropertyEditLink.
#pragma once

#include <QPointer>

#include "f_FrmZXFJKCKindEdits.h"
#include "f_VertListControl.h"
#include "f_VstEditor.h"
#include "f_ZXFJKCAddress.h"
#include "f_ZXFJKCJXJYEditLogic.h"
#include "f_ZXFJKCSYLREditLogic.h"
#include "f_ZXFJKCZFDKEditLogic.h"

namespace kv {

class TkvXPTrellisDateEdit;

// The house address of a rent row in the four-level list, which opens as
// its own pop-up below the cell; the chosen names go to OnChosen, which
// writes the row's codes.
class TJZDZPropertyEditLink : public TPropertyEditLink {
    Q_OBJECT
public:
    TJZDZPropertyEditLink(TAddressLevels codes, std::function<void(const TAddressLevels&)> onChosen);
    ~TJZDZPropertyEditLink() override;

    bool PrepareEdit(TVSTTree* tree, const QModelIndex& index) override;
    bool BeginEdit() override;
    bool EndEdit() override;
    void SetBounds(QRect rect) override;
    bool HandlesKeys() const override { return false; }
    TVertListControl* List() const { return list_; }

private:
    void ShowAddress();

    TAddressLevels codes_;
    std::function<void(const TAddressLevels&)> onChosen_;
    QPointer<TVertListControl> list_;
};

class TfrmZXFJKCJXJYEdit : public TZXFJKCKindWidget {
    Q_OBJECT
public:
    TfrmZXFJKCJXJYEdit(TZXFJKCJXJYEditLogic& logic, QWidget* parent);
    void Refresh() override;
    void EndEdits() override;
    TfrmZXFJKCGridKindEdit* Degree() const { return degree_; }
    TfrmZXFJKCGridKindEdit* Vocational() const { return vocational_; }

private:
    TfrmZXFJKCGridKindEdit *degree_, *vocational_;
};

class TfrmZXFJKCSYLREdit : public TZXFJKCKindWidget {
    Q_OBJECT
public:
    TfrmZXFJKCSYLREdit(TZXFJKCSYLREditLogic& logic, QWidget* parent);
    ~TfrmZXFJKCSYLREdit() override;
    void Refresh() override;
    void EndEdits() override;
    TfrmZXFJKCGridKindEdit* Persons() const { return persons_; }
    TfrmZXFJKCGridKindEdit* CoSupporters() const { return cosupporters_; }

private:
    void ShowHeader();

    TZXFJKCSYLREditLogic& logic_;
    bool filling_ = false;
    QRadioButton *RBtnYes, *RBtnNo;
    QLabel* lbl_FTFS;
    QComboBox* cbxFTFS;
    QLineEdit* edtBNDYKCJE;
    TfrmZXFJKCGridKindEdit *persons_, *cosupporters_;
};

class TfrmZXFJKCZFDKEdit : public TZXFJKCKindWidget {
    Q_OBJECT
public:
    TfrmZXFJKCZFDKEdit(TZXFJKCZFDKEditLogic& logic, QWidget* parent);
    ~TfrmZXFJKCZFDKEdit() override;
    void Refresh() override;

private:
    QWidget* MakeInput(const TLoanField& field);
    void ShowForm();
    void Hint(QWidget* input, const std::string& tag);

    TZXFJKCZFDKEditLogic& logic_;
    bool filling_ = false, timerSet_ = false;
    std::map<std::string, QWidget*> inputs_;  // by tag
    QLabel *lblBSZT, *lblTitle;
    QRadioButton *rbJKR, *rbNotJKR, *rbHQST, *rbNotHQST;
    TkvXPTrellisDateEdit* dtpGXSJ;
    QLineEdit* edtCJLY;
    QPushButton* btnClear;
};

}  // namespace kv
