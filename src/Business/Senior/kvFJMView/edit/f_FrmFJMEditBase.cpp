#include "f_FrmFJMEditBase.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ARUEdit.h"
#include "f_FrmFormulaWizard.h"
#include "f_FJMEditForm.h"
#include "f_QtText.h"

namespace kv {
namespace {

const char* const kSplitHeads[] = {"GH", "XM", "ZZLX", "ZZHM", "QSRQ", "ZZRQ"};
const char* const kSplitHeadCaptions[] = {"工号：", "姓名：", "证件类型：", "证件号码：", "所得期间起：", "所得期间止："};
const char* const kSplitTyped[] = {"JNTS", "JWTS", "JNZF", "JWZF"};

}  // namespace

// ---- the income-record dialog -----------------------------------------------------------------

TfrmFJMEditBase::TfrmFJMEditBase(IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* source, int mode)
    : TRecordEditDialog(FJMEditPanels()), logic_(*this, manager, source, mode) {
    setObjectName("TfrmFJMEditBase");
    SetModuleCode("TfrmFJMEditBase");
    resize(999, 800);
    btnCancel->setText(QString::fromUtf8("关闭"));
    TEditFormView& v = View();
    v.OnChanged = [this](const std::string& f, const std::string& t) {
        logic_.FieldChanged(f, t);
        Sync();
    };
    v.OnLeft = [this](const std::string& f) {
        logic_.FieldLeft(f);
        Sync();
        return true;
    };
    v.OnTyping = [this](const std::string& f) { return logic_.AcceptsTyping(f); };
    v.OnPicked = [this](const std::string&, const std::string& nsrid) {
        logic_.PersonPicked(nsrid);
        Sync();
    };
    v.OnClicked = [this](const std::string& f) {
        if (f == "Label13") logic_.FormulaHelp();
        else if (f == "btnLLMX") logic_.SplitDetails();
        Sync();
    };
    BindButtons([this] { logic_.DoSave(); }, [](bool) {}, [this] { Sync(); });
}

bool TfrmFJMEditBase::Prepare() {
    if (!logic_.Open()) return false;
    SetTitle(Q(logic_.Title()));
    const TFJMHeaderChoices& c = logic_.Choices();
    for (const auto& [box, list] : {std::pair{"edtGH", &c.GH}, {"edtXM", &c.XM}, {"edtZZHM", &c.ZZHM}}) {
        std::vector<std::pair<std::string, std::string>> items;
        std::vector<std::string> ids;
        for (const TFJMHeaderChoice& p : *list) items.emplace_back(p.Text, p.Text), ids.push_back(p.NSRID);
        View().SetPersons(box, items, ids);
    }
    hints_.ExchangeForm(logic_.Manager()->GetSDXM(), this);
    for (const auto& [control, hint] : logic_.LabelHints())
        if (QLabel* label = View().Caption(control)) {
            label->setToolTip(Q(hint));
            label->setCursor(Qt::WhatsThisCursor);
        }
    Sync();
    return true;
}

void TfrmFJMEditBase::Sync() {
    View().Sync(logic_);
    PlaceButtons(false, logic_.SaveVisible());
    btnSave->setEnabled(logic_.SaveEnabled());
}

std::string TfrmFJMEditBase::FormulaWizard() {
    std::string formula;
    ShowFormulaWizard(3, formula);
    return formula;
}

bool TfrmFJMEditBase::SplitDetails(IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* record) {
    return ShowFJMSREDetailsEdit(manager, record);
}

QImage TfrmFJMEditBase::SplitPicture() {
    TfrmFJMSREDetailsEdit dialog(logic_.Manager(), logic_.Edited());
    dialog.show();
    QCoreApplication::processEvents();
    const QImage picture = dialog.grab().toImage();
    dialog.hide();
    return picture;
}

bool ShowFJMEditDialog(IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* source, int mode,
                       std::function<void(bool)> onSaved) {
    TLogScope trace("ShowFJMEditDialog");
    try {
        TfrmFJMEditBase dialog(manager, source, mode);
        dialog.Logic().SetOnSaved(std::move(onSaved));
        if (!dialog.Prepare()) return false;
        dialog.ShowModal();
        return dialog.Logic().Saved();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowFJMEditDialog]") + e.what());
        return false;
    }
}

// ---- the income split -------------------------------------------------------------------------

TfrmFJMSREDetailsEdit::TfrmFJMSREDetailsEdit(IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* record)
    : logic_(manager, record) {
    setObjectName("TfrmFJMSREDetailsEdit");
    SetTitle(QString::fromUtf8("境内外所得明细填写"));
    resize(700, 360);
    auto* grid = new QGridLayout(ClientArea());
    grid->setContentsMargins(24, 12, 24, 12);
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(kSplitHeadCaptions[i]), ClientArea()), i / 3, (i % 3) * 2,
                        Qt::AlignRight);
        auto* value = new QLabel(ClientArea());
        value->setObjectName(QString("lbl") + kSplitHeads[i]);
        grid->addWidget(value, i / 3, (i % 3) * 2 + 1);
    }
    struct TRow {
        const char *Caption, *Name, *Unit;
        bool ReadOnly, Part;
    };
    const TRow rows[] = {{"收入所属工作期间公历天数：", "TS", "天", true, false},
                         {"境内工作天数：", "JNTS", "天", false, true},
                         {"境外工作天数：", "JWTS", "天", false, false},
                         {"收入总额：", "SRE", "元", true, false},
                         {"境内支付：", "JNZF", "元", false, true},
                         {"境外支付：", "JWZF", "元", false, false}};
    int r = 2;
    for (const TRow& row : rows) {
        if (row.Part) grid->addWidget(new QLabel(QString::fromUtf8("其中："), ClientArea()), r, 0, Qt::AlignRight);
        grid->addWidget(new QLabel(QString::fromUtf8(row.Caption), ClientArea()), r, row.Part ? 1 : 0, 1,
                        row.Part ? 1 : 2, Qt::AlignRight);
        auto* e = new TARUEdit(ClientArea());
        e->setObjectName(QString("edt") + row.Name);
        e->SetInputStyle(ISNumber);
        e->SetDecimalLength(2);
        e->setMaxLength(12);
        e->setAlignment(Qt::AlignRight);
        e->setReadOnly(row.ReadOnly);
        grid->addWidget(e, r, 2, 1, 2);
        grid->addWidget(new QLabel(QString::fromUtf8(row.Unit), ClientArea()), r, 4);
        if (!row.ReadOnly) e->installEventFilter(this);
        ++r;
    }
    auto* save = NewKitButton(QString::fromUtf8("确定"), pnl_Bottom, true);
    auto* cancel = NewKitButton(QString::fromUtf8("取消"), pnl_Bottom);
    save->setObjectName("btnSave");
    cancel->setObjectName("btnCancel");
    save->move(240, 12);
    cancel->move(360, 12);
    connect(save, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

TARUEdit* TfrmFJMSREDetailsEdit::Edit(const std::string& name) const {
    return findChild<TARUEdit*>(Q("edt" + name));
}

void TfrmFJMSREDetailsEdit::FormShow() {
    TKitDialog::FormShow();
    ready_ = logic_.Init();
    if (ready_) ShowValues();
}

void TfrmFJMSREDetailsEdit::ShowValues() {
    for (const char* head : kSplitHeads)
        if (auto* l = findChild<QLabel*>(QString("lbl") + head)) l->setText(Q(logic_.Head(head)));
    for (const char* name : {"TS", "JNTS", "JWTS", "SRE", "JNZF", "JWZF"}) Edit(name)->setText(Q(logic_.Value(name)));
}

bool TfrmFJMSREDetailsEdit::Take() {
    bool ok = true;
    for (const char* name : kSplitTyped) ok = logic_.Take(name, Edit(name)->text().toStdString()) && ok;
    return ok;
}

bool TfrmFJMSREDetailsEdit::eventFilter(QObject* watched, QEvent* e) {
    if (ready_ && e->type() == QEvent::FocusOut) {
        const bool ok = Take();
        for (const char* name : kSplitTyped) {
            Edit(name)->SetCustomedHintText(Q(logic_.Hint(name)));
            if (ok) Edit(name)->setText(Q(logic_.Value(name)));
        }
        Edit("TS")->setText(Q(logic_.Value("TS")));
        Edit("SRE")->setText(Q(logic_.Value("SRE")));
    }
    return TKitDialog::eventFilter(watched, e);
}

void TfrmFJMSREDetailsEdit::SaveClick() {
    if (!ready_) return;
    const bool ok = Take() && logic_.Save();
    for (const char* name : kSplitTyped) Edit(name)->SetCustomedHintText(Q(logic_.Hint(name)));
    if (ok) accept();
}

bool ShowFJMSREDetailsEdit(IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* record) {
    TLogScope trace("ShowFJMSREDetailsEdit");
    try {
        TfrmFJMSREDetailsEdit dialog(manager, record);
        return dialog.ShowModal() == QDialog::Accepted;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowFJMSREDetailsEdit]") + e.what());
        return false;
    }
}

}  // namespace kv
