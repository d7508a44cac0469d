// The registration wizard of the first start: four step frames under the
// step indicator (the tax number, the tax base information, the declarer,
// the automatic backup), handed to the company manager as its register view.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <memory>
#include <vector>

#include "f_CompanyWidgets.h"
#include "f_CustomDlgNew.h"
#include "f_ProcedureFlow.h"
#include "f_RegisterWizardLogic.h"

namespace kv::appmain {

// The message with which step 1 hands the new company to the wizard.
inline constexpr uint32_t kMsgCompanyRegistered = 0x8202;

class TFrameRegBase : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void InitFrame() {}
    virtual bool SaveInfo() = 0;
    virtual bool CanGoBack() { return true; }
    QLabel* Heading = nullptr;
};

class TFrameBaseInfo_STD : public TFrameRegBase {
    Q_OBJECT
public:
    explicit TFrameBaseInfo_STD(QWidget* owner, QWidget* parent = nullptr);
    void InitFrame() override;
    bool SaveInfo() override;
    QLineEdit* edtNSRSBH;
    TNoPasteEdit* edtConfirm;

private:
    QWidget* owner_;
    TBaseInfoStep step_;
};

class TframeTaxInfo : public TFrameRegBase {
    Q_OBJECT
public:
    explicit TframeTaxInfo(QWidget* parent = nullptr);
    void InitFrame() override;
    bool SaveInfo() override { return true; }
    QLabel *lblArea, *lblWage, *lblCeilingCaption, *lblCeiling, *lblName, *lblFrom, *lblTo;

private:
    // Caption and value of each line, top to bottom; a hidden line leaves no gap.
    std::vector<std::pair<QLabel*, QLabel*>> lines_;
};

class TframeTaxorCollect : public TFrameRegBase {
    Q_OBJECT
public:
    explicit TframeTaxorCollect(QWidget* parent = nullptr);
    void InitFrame() override;
    bool SaveInfo() override;
    QLineEdit *edtXM, *edtSJ, *edtGDDH, *edtLXDZ;
};

class TframeDBBackup : public TFrameRegBase {
    Q_OBJECT
public:
    explicit TframeDBBackup(QWidget* parent = nullptr);
    bool SaveInfo() override;
    QCheckBox *chkEnable, *chkHint, *chkKeep;
    QLineEdit *edtFolder, *edtCount;
    QPushButton* btnChoose;
};

class TFrmRegisteCompany : public Tfrm_CustomDlgNew {
    Q_OBJECT
public:
    explicit TFrmRegisteCompany(QWidget* parent = nullptr);
    // 0 with the company after the last step, 3 cancelled, -1 otherwise.
    int ShowRegiste(int reserved, IPtr<IKjywrInfo>& company);
    int StepIndex() const { return walk_.Index(); }
    TFrameRegBase* CurrentFrame() const { return frames_.empty() ? nullptr : frames_[walk_.Index()]; }
    Q_INVOKABLE void GoNext();
    Q_INVOKABLE void GoBack();
    // Shows the step without saving the one before (the screenshots).
    Q_INVOKABLE void ShowStep(int index);

    QLabel* lblHeading;
    QLabel* imgFlow;
    QWidget* pnlStep;
    QPushButton *btnBack, *btnNext;
    QLabel* lblNetwork;

protected:
    bool event(QEvent* e) override;
    void FormShow() override;

private:
    void InitProcedureView();
    void PlaceCurrent();
    // The next button's picture of the step from the sub-application's
    // images ("BeginAPP.png" on the last step, else "regNext.png"); its
    // text where the picture is missing.
    void ShowNextPicture();
    void DrawFlow();

    TRegisterWalk walk_;
    std::vector<TFrameRegBase*> frames_;
    std::unique_ptr<TProcedureFlow> flow_;
    IPtr<IKjywrInfo> company_;
};

}  // namespace kv::appmain
