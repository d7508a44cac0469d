#include "ControlsGallery.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>

#include "ARUComboBox.h"
#include "ARUEdit.h"
#include "ARURadioButton.h"
#include "ARUSpeedButton.h"
#include "f_KitFont.h"
#include "f_frmVST.h"
#include "morvScrollPanel.h"

namespace kvtools {
namespace {

using namespace kv;

enum TLook { lkNormal, lkHot, lkError, lkDisabled };

void Hover(QWidget* w) {
    QEnterEvent e(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QCoreApplication::sendEvent(w, &e);
}

QLabel* Caption(const QString& text, QWidget* parent) {
    QLabel* l = new QLabel(text, parent);
    l->setFont(KitFont(14, true));
    return l;
}

QWidget* SpeedButton(TModalButtonKind kind, const char* caption, TLook look) {
    TARUSpeedButton* b = new TARUSpeedButton;
    b->SetButtonKind(kind);
    b->SetButtonSize(bsMedium);
    b->SetCaption(QString::fromUtf8(look == lkError ? "按下" : caption));
    b->setFixedSize(88, 32);
    if (look == lkHot) Hover(b);
    if (look == lkError) b->SetDown(true), Hover(b);
    if (look == lkDisabled) b->setEnabled(false);
    return b;
}

QWidget* Edit(TLook look) {
    TARUEdit* e = new TARUEdit;
    e->setFixedSize(150, 32);
    e->SetInputStyle(IsCurrency);
    e->SetDecimalLength(2);
    e->SetValue(1234.5);
    if (look == lkHot) Hover(e);
    if (look == lkError) e->SetCustomedHintText(QString::fromUtf8("金额不能为负数"));
    if (look == lkDisabled) e->setEnabled(false);
    return e;
}

QWidget* Combo(TLook look) {
    TARUComboBox* c = new TARUComboBox;
    c->setFixedSize(150, 32);
    c->addItems({QString::fromUtf8("居民身份证"), QString::fromUtf8("中国护照"), QString::fromUtf8("港澳居民来往内地通行证")});
    if (look == lkHot) Hover(c);
    if (look == lkError) c->SetCustomedHintText(QString::fromUtf8("请选择证件类型"));
    if (look == lkDisabled) c->setEnabled(false);
    return c;
}

QWidget* Radio(TLook look) {
    QWidget* box = new QWidget;
    box->setFixedSize(150, 24);
    TARURadioButton* yes = new TARURadioButton(QString::fromUtf8("是"), box);
    TARURadioButton* no = new TARURadioButton(QString::fromUtf8("否"), box);
    yes->setGeometry(0, 3, 60, 18);
    no->setGeometry(70, 3, 60, 18);
    yes->setChecked(true);
    if (look == lkHot) Hover(no);
    if (look == lkError) {
        // The ellipses drawn when a form gives no pictures.
        for (TARURadioButton* r : {yes, no}) r->SetGlyph(QImage()), r->SetCheckedGlyph(QImage());
    }
    if (look == lkDisabled) box->setEnabled(false);
    return box;
}

QWidget* Balloon(QWidget* parent) {
    TBalloonLayout layout;
    layout.Take(QRect(0, 0, 150, 32), QString::fromUtf8("纳税人识别号不能为空，请输入十八位统一社会信用代码"), 0, adTop);
    layout.Arrange(10000);
    QLabel* l = new QLabel(parent);
    l->setPixmap(QPixmap::fromImage(layout.Render()));
    return l;
}

QWidget* ScrollPanel(QWidget* parent) {
    TMorvScrollPanel* panel = new TMorvScrollPanel(parent);
    panel->SetColor(clWhite);
    panel->setFixedSize(300, 150);
    for (int i = 0; i < 8; ++i) {
        QLabel* l = new QLabel(QString::fromUtf8("第 %1 行 项目 %2").arg(i + 1).arg(QString::fromUtf8("工资薪金所得")), panel);
        l->setFont(KitFont(14));
        l->setGeometry(10, 10 + i * 30, 400, 24);
    }
    panel->VertScrollBar().SetThumbSize(25);
    panel->RefreshScrollBars();
    panel->SetPosition(sbVertical, 40);
    return panel;
}

QWidget* Grid(QWidget* parent, const char* imageFolder) {
    TVSTFrame* frame = new TVSTFrame(parent, QString::fromUtf8(imageFolder));
    auto* model = new QStandardItemModel(frame);
    auto* totals = new QStandardItemModel(frame);
    model->setHorizontalHeaderLabels({"", QString::fromUtf8("姓名"), QString::fromUtf8("证件号码"), QString::fromUtf8("本期收入"),
                                      QString::fromUtf8("本期免税收入"), QString::fromUtf8("基本养老保险费"),
                                      QString::fromUtf8("应纳税额")});
    const char* names[] = {"张三", "李四", "王五", "赵六", "钱七", "孙八", "周九", "吴十", "郑一", "冯二", "陈三", "褚四"};
    int row = 0;
    for (const char* n : names) {
        QList<QStandardItem*> items;
        auto* check = new QStandardItem;
        check->setCheckable(true);
        check->setCheckState(row % 3 == 0 ? Qt::Checked : Qt::Unchecked);
        items << check << new QStandardItem(QString::fromUtf8(n)) << new QStandardItem(QString("11010519900101%1").arg(1000 + row))
              << new QStandardItem(QString::number(8000 + row * 500) + ".00") << new QStandardItem("0.00")
              << new QStandardItem("640.00") << new QStandardItem(QString::number(90 + row * 15) + ".00");
        model->appendRow(items);
        ++row;
    }
    QList<QStandardItem*> sums;
    sums << new QStandardItem << new QStandardItem(QString::fromUtf8("合计")) << new QStandardItem << new QStandardItem("129000.00")
         << new QStandardItem("0.00") << new QStandardItem("7680.00") << new QStandardItem("2070.00");
    totals->appendRow(sums);
    frame->vstMain()->setModel(model);
    frame->vstFooter()->setModel(totals);
    const int widths[] = {30, 80, 170, 110, 110, 120, 100};
    for (int c = 0; c < 7; ++c) {
        frame->vstMain()->header()->resizeSection(c, widths[c]);
        frame->vstFooter()->header()->resizeSection(c, widths[c]);
    }
    frame->vstMain()->setRootIsDecorated(false);
    frame->resize(600, 260);
    frame->SetSelectAllVisible(true, clWhite);
    frame->UpdateScrollBars();
    return frame;
}

}  // namespace

QWidget* BuildControlsGallery(const char* imageFolder) {
    QWidget* form = new QWidget;
    ApplyFormLook(form, clWhite);
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(12);
    const char* looks[] = {"常态", "悬停", "错误提示", "禁用"};
    for (int c = 0; c < 4; ++c) grid->addWidget(Caption(QString::fromUtf8(looks[c]), form), 0, c + 1);
    struct TRow {
        const char* caption;
        QWidget* (*make)(TLook);
    };
    const TRow rows[] = {
        {"确定按钮", [](TLook l) { return SpeedButton(mbkOK, "确定", l); }},
        {"取消按钮", [](TLook l) { return SpeedButton(mbkCancel, "取消", l); }},
        {"下一步按钮", [](TLook l) { return SpeedButton(mbkNext, "下一步", l); }},
        {"关闭按钮", [](TLook l) { return SpeedButton(mbkClose, "关闭", l); }},
        {"金额编辑框", Edit},
        {"下拉框", Combo},
        {"单选按钮", Radio},
    };
    int r = 1;
    for (const TRow& row : rows) {
        grid->addWidget(Caption(QString::fromUtf8(row.caption), form), r, 0);
        for (int c = 0; c < 4; ++c) grid->addWidget(row.make(TLook(c)), r, c + 1, Qt::AlignLeft | Qt::AlignVCenter);
        ++r;
    }
    grid->addWidget(Caption(QString::fromUtf8("校验提示"), form), r, 0);
    grid->addWidget(Balloon(form), r, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(Caption(QString::fromUtf8("滚动面板"), form), r, 3, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(ScrollPanel(form), r, 4, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    ++r;
    grid->addWidget(Caption(QString::fromUtf8("表格框架"), form), r + 1, 0, Qt::AlignTop);
    grid->addWidget(Grid(form, imageFolder), r + 1, 1, 1, 4);
    grid->setRowMinimumHeight(r + 1, 260);
    return form;
}

}  // namespace kvtools
