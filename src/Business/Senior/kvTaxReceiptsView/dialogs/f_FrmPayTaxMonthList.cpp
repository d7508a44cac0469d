#include "f_FrmPayTaxMonthList.h"

#include <QVBoxLayout>
#include <iterator>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_PayTaxViewKit.h"
#include "f_PayTaxViewServices.h"

namespace kv {

TPayTaxMonthListDialog::TPayTaxMonthListDialog(const char* name, const QString& title, const char* logName,
                                               const char* numberCaption, QWidget* parent, const QString& leadingCaption)
    : TKitDialog(parent), logName_(logName) {
    setObjectName(name);
    SetTitle(title);
    resize(980, 520);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(20, 12, 20, 8);
    auto* bar = new QHBoxLayout;
    if (!leadingCaption.isEmpty()) {
        leading_ = NewKitButton(leadingCaption, ClientArea(), true, 100);
        bar->addWidget(leading_);
    }
    btnZF = NewKitButton(QStringLiteral("作废"), ClientArea(), false, 88);
    btnZF->setObjectName("btnZF");
    bar->addWidget(btnZF);
    bar->addStretch(1);
    bar->addWidget(NewPayLabel(QStringLiteral("税款所属月份："), ClientArea()));
    dtSkssyf = new QDateEdit(ClientArea());
    dtSkssyf->setDisplayFormat("yyyy-MM");
    dtSkssyf->setFixedSize(120, 32);
    bar->addWidget(dtSkssyf);
    btnQuery = NewKitButton(QStringLiteral("查询"), ClientArea(), true, 72);
    btnQuery->setObjectName("btnQuery");
    bar->addWidget(btnQuery);
    layout->addLayout(bar);
    VSTJKList = new QTreeWidget(ClientArea());
    VSTJKList->setRootIsDecorated(false);
    VSTJKList->setFont(KitFont(13));
    VSTJKList->setSelectionBehavior(QAbstractItemView::SelectRows);
    const std::pair<const char*, int> columns[] = {{"序号", 50},       {"申报种类", 270}, {numberCaption, 170},
                                                   {"缴税期限", 100}, {"合计金额", 140}, {"开具日期", 90},
                                                   {"缴款状态", 70}};
    QStringList captions;
    for (const auto& [caption, width] : columns) captions << QString::fromUtf8(caption);
    VSTJKList->setHeaderLabels(captions);
    for (int i = 0; i < int(std::size(columns)); ++i) VSTJKList->setColumnWidth(i, columns[i].second);
    layout->addWidget(VSTJKList, 1);
    connect(btnQuery, &QPushButton::clicked, this, [this] {
        Load(GetBaseFuncs()->DateToMonthText(TDateTime(EncodeDate(dtSkssyf->date().year(), dtSkssyf->date().month(), 1))));
    });
    tmInit.setSingleShot(true);
    tmInit.setInterval(100);
    connect(&tmInit, &QTimer::timeout, this, &TPayTaxMonthListDialog::FireInit);
}

void TPayTaxMonthListDialog::FormShow() {
    TKitDialog::FormShow();
    tmInit.start();
}

void TPayTaxMonthListDialog::FireInit() {
    tmInit.stop();
    const std::string month = PayTaxViewServices().IncomeMonth();
    SetMonthEdit(dtSkssyf, month);
    Load(month);
}

void TPayTaxMonthListDialog::Load(const std::string& month) {
    try {
        LoadMonth(month);
    } catch (const std::exception& e) {
        LogError("[" + logName_ + ".Load]" + e.what());
    }
    ShowList();
}

int TPayTaxMonthListDialog::FocusedRow() const { return FocusedRowOf(VSTJKList); }

}  // namespace kv
