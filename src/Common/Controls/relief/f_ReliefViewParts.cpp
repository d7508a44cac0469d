#include "f_ReliefViewParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "f_KitDialog.h"
#include "f_KitFont.h"

namespace kv {
namespace {

QLabel* Label(const QString& text, QWidget* parent, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont(13, bold));
    return l;
}

QPushButton* Named(QPushButton* b, const char* name) {
    b->setObjectName(name);
    return b;
}

}  // namespace

TReliefCommandStrip NewReliefCommandStrip(QWidget* form, std::function<void()> import,
                                          std::function<void()> downloadTemplate) {
    TReliefCommandStrip s;
    s.Strip = new QWidget(form);
    s.Strip->setObjectName("pnlOperation");
    auto* bar = new QHBoxLayout(s.Strip);
    bar->setContentsMargins(20, 8, 20, 8);
    s.Back = Named(NewKitButton(QStringLiteral("返回"), s.Strip), "btnBack");
    s.Import = Named(NewKitButton(QStringLiteral("导入"), s.Strip), "btnImport");
    s.Export = Named(NewKitButton(QStringLiteral("导出"), s.Strip), "btnExport");
    s.Find = Named(NewKitButton(QStringLiteral("展开查询条件"), s.Strip, false, 110), "btnFind");
    s.Find->setCheckable(true);
    auto* importMenu = new QMenu(s.Import);
    importMenu->addAction(QStringLiteral("导入文件"), form, std::move(import))->setObjectName("N_Import");
    importMenu->addAction(QStringLiteral("模板下载"), form, std::move(downloadTemplate))->setObjectName("N_MBXZ");
    s.Import->setMenu(importMenu);
    for (QPushButton* b : {s.Back, s.Import, s.Export, s.Find}) bar->addWidget(b);
    bar->addStretch(1);
    QObject::connect(s.Back, &QPushButton::clicked, form, &QWidget::close);
    return s;
}

TReliefSearch TReliefSearchPanel::Read() const {
    return {GH->text().toStdString(), XM->text().toStdString(), ZZHM->text().toStdString(), TXZT->currentIndex()};
}

TReliefSearchPanel NewReliefSearchPanel(QWidget* form, QPushButton* find) {
    TReliefSearchPanel p;
    p.Panel = new QWidget(form);
    p.Panel->setObjectName("pnlSearch");
    auto* search = new QHBoxLayout(p.Panel);
    search->setContentsMargins(20, 4, 20, 4);
    const auto edit = [&](const QString& caption, QLineEdit*& e, const char* name) {
        search->addWidget(Label(caption, p.Panel));
        e = new QLineEdit(p.Panel);
        e->setObjectName(name);
        e->setMaxLength(40);
        e->setFixedWidth(140);
        search->addWidget(e);
    };
    edit(QStringLiteral("工号："), p.GH, "edtGH");
    edit(QStringLiteral("姓名："), p.XM, "edtXM");
    edit(QStringLiteral("证件号码："), p.ZZHM, "edtZZHM");
    search->addWidget(Label(QStringLiteral("填写状态："), p.Panel));
    p.TXZT = new QComboBox(p.Panel);
    p.TXZT->setObjectName("cbxTXZT");
    for (const char* s : {"全部", "未填写", "已填写", "填写不完整"}) p.TXZT->addItem(QString::fromUtf8(s));
    search->addWidget(p.TXZT);
    p.Search = NewKitButton(QStringLiteral("查询"), p.Panel, true);
    auto* btnClear = NewKitButton(QStringLiteral("重置"), p.Panel);
    search->addWidget(p.Search);
    search->addWidget(btnClear);
    search->addStretch(1);
    p.Panel->hide();
    QObject::connect(btnClear, &QPushButton::clicked, p.Panel, [p] {
        p.GH->clear();
        p.XM->clear();
        p.ZZHM->clear();
        p.TXZT->setCurrentIndex(0);
    });
    QObject::connect(find, &QPushButton::toggled, p.Panel, [panel = p.Panel, find](bool shown) {
        panel->setVisible(shown);
        find->setText(shown ? QStringLiteral("收折查询条件") : QStringLiteral("展开查询条件"));
    });
    return p;
}

QPushButton* NewReliefTab(const QString& caption, QWidget* parent, const char* name) {
    QPushButton* b = Named(NewKitButton(caption, parent, false, 110), name);
    b->setCheckable(true);
    b->setStyleSheet("QPushButton { background: white; color: #333333; border: 1px solid #E3E4E8; border-radius: 3px; }"
                     " QPushButton:checked { background: #4185F2; color: white; border: none; }");
    return b;
}

TReliefTotalsPanel NewReliefTotalsPanel(QWidget* parent, int verticalMargin) {
    TReliefTotalsPanel t;
    t.Panel = new QWidget(parent);
    t.Panel->setObjectName("pnlTotals");
    t.Panel->setFixedWidth(600);
    auto* layout = new QHBoxLayout(t.Panel);
    layout->setContentsMargins(0, verticalMargin, 0, verticalMargin);
    t.Persons = Label({}, t.Panel, true);
    t.Persons->setObjectName("lblPersons");
    t.AmountCaption = Label({}, t.Panel);
    t.Amount = Label({}, t.Panel, true);
    t.Amount->setObjectName("lblAmount");
    layout->addWidget(t.Persons);
    layout->addSpacing(24);
    layout->addWidget(t.AmountCaption);
    layout->addWidget(t.Amount);
    layout->addStretch(1);
    return t;
}

QWidget* NewReliefNextStepBar(QWidget* parent, QPushButton*& next) {
    auto* bottom = new QWidget(parent);
    auto* layout = new QHBoxLayout(bottom);
    layout->setContentsMargins(20, 8, 20, 12);
    next = Named(NewKitButton(QStringLiteral("下一步，申报表报送"), bottom, true, 180), "btnNext");
    layout->addStretch(1);
    layout->addWidget(next);
    return bottom;
}

}  // namespace kv
