#include "f_FrmSFXYJSView.h"

#include <QComboBox>
#include <QHBoxLayout>

#include "f_FrmDeferralConfirm.h"
#include "f_FrmPayTaxOrderView.h"
#include "f_KitDialog.h"
#include "f_PayTaxViewKit.h"
#include "f_ScjyPayTaxReceiptsViewManager.h"
#include "f_VstEditor.h"
#include "f_VstGridView.h"

namespace kv {

TfrmSFXYJSView::TfrmSFXYJSView(QWidget* parent)
    : TfrmScjyPayListView(std::make_unique<TSFXYJSLogic>(), QStringLiteral("立即缴款"), parent) {
    setObjectName("TfrmSFXYJSView");
    SetModuleCode("frmSFXYJSView");
    btnGXSFXY = NewKitButton(QStringLiteral("更新三方协议"), btnPay->parentWidget(), false, 110);
    btnGXSFXY->setObjectName("btnGXSFXY");
    buttonRow->insertWidget(2, btnGXSFXY);
    lblHint = NewPayLabel({}, btnPay->parentWidget(), 13);
    lblHint->setObjectName("lblHint");
    lblHint->setStyleSheet("color: #4185F2;");
    lblHint->hide();
    buttonRow->insertWidget(4, lblHint);

    TVSTGridViewer* grid = Grid();
    grid->SetEditable(true);
    const int agreementColumn = TSFXYJSLogic::AgreementColumn() + 1;
    grid->Events().OnEditing = [agreementColumn](TVSTItem, int column, bool& allowed) {
        allowed = column == agreementColumn;
    };
    grid->Events().OnCreateEditor = [this, agreementColumn](TVSTItem item, int column,
                                                           std::unique_ptr<TVSTEditLink>& link) {
        if (column != agreementColumn) return;
        const int row = RowOf(item);
        auto edit = std::make_unique<TPropertyEditLink>(ekComboBox);
        edit->SetOnInitComboBox([this, row](QWidget* control, TVSTTree*, const QModelIndex&) {
            auto* combo = qobject_cast<QComboBox*>(control);
            if (!combo) return;
            combo->clear();
            for (const std::string& text : Logic().AgreementTexts(row)) combo->addItem(Q(text));
            combo->setCurrentIndex(Logic().ChosenAgreement(row));
            connect(combo, &QComboBox::highlighted, lblHint, [this, combo](int index) {
                lblHint->setText(combo->itemText(index));
                lblHint->show();
            });
        });
        edit->SetOnEndEdit([this, row](QWidget* control, TVSTTree*, const QModelIndex&) {
            auto* combo = qobject_cast<QComboBox*>(control);
            const int chosen = combo ? combo->currentIndex() : -1;
            QMetaObject::invokeMethod(this, [this, row, chosen] {
                Logic().ChooseAgreement(row, chosen);
                lblHint->hide();
                Grid()->Refresh();
            }, Qt::QueuedConnection);
        });
        link = std::move(edit);
    };
    connect(btnGXSFXY, &QPushButton::clicked, this, [this] { Guarded("btnGXSFXYClick", [this] { btnGXSFXYClick(); }); });
}

void TfrmSFXYJSView::PayClick() {
    if (Logic().Pay(TickedRows())) StartLoad();
}

void TfrmSFXYJSView::OpenDialogForPicture(const QString& which) {
    std::string params = "qyhxlxDm=000000000052;months=6";
    if (which == "delay") ShowDelayPayCOnfirm(params);
    else if (which == "advance") ShowAdvancePayConfirm(params, true);
    else if (which == "orders") ShowPayTaxOrderView();
}

void TfrmSFXYJSView::btnGXSFXYClick() {
    Logic().UpdateAgreements(TickedRows());
    ShowVSTGrid();
}

namespace {
const bool kRegistered = (ScjyPayViews().Register("ShowSKJN", [] { return new TfrmSFXYJSView; }), true);
}  // namespace

}  // namespace kv
