#include "f_FrmYKYJSREDetailsEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ARUEdit.h"
#include "f_FrmYJYKReportEdit.h"
#include "f_KitFont.h"
#include "f_QtText.h"

namespace kv {
namespace {

const char* const kHeads[] = {"lblGH", "lblXM", "lblZZLX", "lblZZHM", "lblSDQQ", "lblSDQZ"};
const char* const kHeadCaptions[] = {"工号：", "姓名：", "证件类型：", "证件号码：", "所得期间起：", "所得期间止："};

}  // namespace

TfrmYKYJSREDetailsEdit::TfrmYKYJSREDetailsEdit(IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItem* record)
    : logic_(manager, record) {
    setObjectName("TfrmYKYJSREDetailsEdit");
    SetTitle(QString::fromUtf8("境内外所得明细填写"));
    resize(700, 360);
    auto* grid = new QGridLayout(ClientArea());
    grid->setContentsMargins(24, 12, 24, 12);
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(kHeadCaptions[i]), ClientArea()), i / 3, (i % 3) * 2, Qt::AlignRight);
        auto* value = new QLabel(ClientArea());
        value->setObjectName(kHeads[i]);
        grid->addWidget(value, i / 3, (i % 3) * 2 + 1);
    }
    // Part: the domestic part, led by "其中：" under its total.
    struct TRow {
        const char *Caption, *Name, *Unit;
        bool ReadOnly, Part;
    };
    const TRow rows[] = {{"收入所属工作期间公历天数：", "edtTS", "天", true, false},
                         {"境内工作天数：", "edtJNTS", "天", false, true},
                         {"境外工作天数：", "edtJWTS", "天", false, false},
                         {"收入总额：", "edtSRE", "元", true, false},
                         {"境内支付：", "edtJNZF", "元", false, true},
                         {"境外支付：", "edtJWZF", "元", false, false}};
    int r = 2;
    for (const TRow& row : rows) {
        if (row.Part) grid->addWidget(new QLabel(QString::fromUtf8("其中："), ClientArea()), r, 0, Qt::AlignRight);
        grid->addWidget(new QLabel(QString::fromUtf8(row.Caption), ClientArea()), r, row.Part ? 1 : 0, 1,
                        row.Part ? 1 : 2, Qt::AlignRight);
        auto* e = new TARUEdit(ClientArea());
        e->setObjectName(row.Name);
        e->SetInputStyle(ISNumber);
        e->SetDecimalLength(2);
        e->setMaxLength(12);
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
    save->move(width() / 2 - 100, 14);
    cancel->move(width() / 2 + 12, 14);
    connect(save, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    for (const char* name : {"edtJNTS", "edtJWTS", "edtJNZF", "edtJWZF"})
        connect(Edit(name), &QLineEdit::editingFinished, this, [this] {
            Take();
            ShowValues();
        });
}

TARUEdit* TfrmYKYJSREDetailsEdit::Edit(const char* name) const { return findChild<TARUEdit*>(name); }

void TfrmYKYJSREDetailsEdit::FormShow() {
    TKitDialog::FormShow();
    ready_ = logic_.Init();
    if (ready_) ShowValues();
}

void TfrmYKYJSREDetailsEdit::ShowValues() {
    for (const char* head : kHeads)
        if (auto* l = findChild<QLabel*>(head)) l->setText(Q(logic_.Head(head)));
    for (const char* name : {"edtTS", "edtJNTS", "edtJWTS", "edtSRE", "edtJNZF", "edtJWZF"})
        Edit(name)->setText(Q(logic_.Value(name)));
}

void TfrmYKYJSREDetailsEdit::Take() {
    logic_.Take(Edit("edtJNTS")->text().toStdString(), Edit("edtJWTS")->text().toStdString(),
                Edit("edtJNZF")->text().toStdString(), Edit("edtJWZF")->text().toStdString());
}

void TfrmYKYJSREDetailsEdit::SaveClick() {
    const bool ok = logic_.Save(Edit("edtJNTS")->text().toStdString(), Edit("edtJWTS")->text().toStdString(),
                                Edit("edtJNZF")->text().toStdString(), Edit("edtJWZF")->text().toStdString());
    for (const char* name : {"edtJNTS", "edtJWTS", "edtJNZF", "edtJWZF"})
        Edit(name)->SetCustomedHintText(Q(logic_.Hint(name)));
    if (ok) accept();
}

void ShowYKYJSREDetailsEdit(IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItem* record) {
    TLogScope trace("ShowYKYJSREDetailsEdit");
    try {
        TfrmYKYJSREDetailsEdit dialog(manager, record);
        dialog.ShowModal();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowYKYJSREDetailsEdit]") + e.what());
    }
}

}  // namespace kv
