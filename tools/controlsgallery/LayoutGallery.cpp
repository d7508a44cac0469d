#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include "ARUComboBoxEx.h"
#include "ARUEdit.h"
#include "ControlsGallery.h"
#include "MorvGridPanel.h"
#include "MorvPanelEx.h"
#include "MorvScrollBarView.h"
#include "f_KitFont.h"

namespace kvtools {
namespace {

using namespace kv;

QLabel* Caption(const QString& text, QWidget* parent) {
    QLabel* l = new QLabel(text, parent);
    l->setFont(KitFont(14, true));
    return l;
}

// One labelled input of the relief detail block.
QWidget* LabelledInput(const char* label, const char* value) {
    auto* cell = new TMorvCustomPanelEx;
    cell->SetColor(clWhite);
    cell->resize(200, 56);
    auto* l = new QLabel(QString::fromUtf8(label), cell);
    l->setFont(KitFont(13));
    l->setGeometry(8, 4, 180, 20);
    auto* e = new TARUEdit(cell);
    e->SetInputStyle(IsCurrency);
    e->SetDecimalLength(2);
    e->SetValue(QString::fromUtf8(value).toDouble());
    e->setGeometry(8, 26, 170, 26);
    return cell;
}

QWidget* ReliefBlock(QWidget* parent) {
    auto* g = new TMorvGridPanel(parent);
    g->SetColor(clWhite);
    g->SetBorderOuter(fsFlat);
    g->SetFlatColor(0xC0C0C0);
    Q_UNUSED(g->Table());
    g->Table().ClearColumns();
    for (int i = 0; i < 4; ++i) g->Table().AddColumn(ssPercent, 25);
    g->GridLineShow = true;
    g->setFixedSize(820, 130);
    const char* items[][2] = {{"免税收入", "0"},         {"减除费用", "5000"},      {"专项扣除", "1280.5"},
                              {"其他扣除", "0"},         {"准予扣除的捐赠额", "200"}, {"减免税额", "36"},
                              {"已缴税额", "1520"},       {"应补(退)税额", "-12.4"}};
    for (auto& it : items) g->AddControl(LabelledInput(it[0], it[1]));
    return g;
}

QImage Picture() {
    QImage img(200, 100, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient lg(0, 0, 200, 100);
    lg.setColorAt(0, QColor(0x42, 0x85, 0xF4));
    lg.setColorAt(1, QColor(0xF4, 0xB4, 0x00));
    p.fillRect(img.rect(), lg);
    p.setPen(Qt::white);
    p.setFont(KitFont(20, true));
    p.drawText(img.rect(), Qt::AlignCenter, QString::fromUtf8("图片"));
    return img;
}

QWidget* Panels(QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setFixedSize(820, 130);
    auto* gradient = new TMorvCustomPanelEx(row);
    gradient->setGeometry(0, 0, 190, 120);
    gradient->SetUseGradients(true);
    gradient->SetGradientColorStart(clWhite);
    gradient->SetGradientColorStop(0xF48542);
    gradient->SetCaption(QString::fromUtf8("渐变背景"));
    gradient->SetBorderOuter(fsFlat);

    auto* picture = new TMorvCustomPanelEx(row);
    picture->setGeometry(210, 0, 190, 120);
    picture->SetColor(clWhite);
    picture->SetBackgroundOptions(poProportional | poCenter);
    picture->SetBackgroundPicture(Picture());
    picture->SetBorderOuter(fsFlat);

    // Translucent panels over a striped backdrop.
    auto* backdrop = new QLabel(row);
    backdrop->setGeometry(420, 0, 400, 120);
    QImage stripes(400, 120, QImage::Format_RGB32);
    stripes.fill(Qt::white);
    QPainter sp(&stripes);
    for (int x = 0; x < 400; x += 20) sp.fillRect(x, 0, 10, 120, QColor(0x33, 0x33, 0x33));
    sp.end();
    backdrop->setPixmap(QPixmap::fromImage(stripes));
    const int values[] = {255, 128, 40};
    for (int i = 0; i < 3; ++i) {
        auto* t = new TMorvCustomPanelEx(backdrop);
        t->setGeometry(10 + i * 130, 20, 120, 80);
        t->SetColor(0xF48542);
        t->SetTransparent(true);
        t->SetTransparentValue(uint8_t(values[i]));
        t->SetCaption(QString::fromUtf8("透明度 %1").arg(values[i]));
        t->SetBorderOuter(fsFlat);
    }
    return row;
}

QWidget* ScrollBars(QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setFixedSize(820, 130);
    struct {
        int page, position;
        bool vertical;
    } bars[] = {{10, 30, true}, {0, 60, true}, {120, 0, true}, {25, 40, false}};
    int x = 0;
    for (auto b : bars) {
        auto* v = new TMorvScrollBarView(row);
        v->Color = 0xF0F0F0;
        if (!b.vertical) v->SetKind(TScrollBarViewLogic::sbHorizontal);
        v->setGeometry(x, 0, b.vertical ? 16 : 300, b.vertical ? 121 : 16);
        v->Logic().SetSize(v->width(), v->height());
        v->Logic().SetPageSize(b.page);
        v->Logic().SetPosition(b.position);
        v->SyncState();
        v->show();
        x += b.vertical ? 40 : 320;
    }
    return row;
}

QWidget* Combos(QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setFixedSize(820, 40);
    const QStringList items{QString::fromUtf8("正常工资薪金所得"), QString::fromUtf8("全年一次性奖金收入"),
                            QString::fromUtf8("劳务报酬所得")};
    for (int i = 0; i < 4; ++i) {
        auto* c = new TARUComboBoxEx(row);
        c->addItems(items);
        c->ControlColor = clWhite;
        c->setGeometry(i * 200, 6, 180, 26);
        if (i == 1) c->Look.SideLines = sdLeft | sdRight, c->Look.SideWidth = 2;
        if (i == 2) c->Look.SideWidth = 3, c->Look.SideLightStep = 40, c->Look.SideBlendStep = 70;
        if (i == 3) c->setEnabled(false);
    }
    return row;
}

}  // namespace

QWidget* BuildLayoutGallery() {
    QWidget* form = new QWidget;
    ApplyFormLook(form, clWhite);
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setVerticalSpacing(12);
    grid->setHorizontalSpacing(18);
    grid->addWidget(Caption(QString::fromUtf8("减免明细"), form), 0, 0, Qt::AlignTop);
    grid->addWidget(ReliefBlock(form), 0, 1);
    grid->addWidget(Caption(QString::fromUtf8("面板"), form), 1, 0, Qt::AlignTop);
    grid->addWidget(Panels(form), 1, 1);
    grid->addWidget(Caption(QString::fromUtf8("滚动条"), form), 2, 0, Qt::AlignTop);
    grid->addWidget(ScrollBars(form), 2, 1);
    grid->addWidget(Caption(QString::fromUtf8("下拉框"), form), 3, 0, Qt::AlignTop);
    grid->addWidget(Combos(form), 3, 1);
    return form;
}

}  // namespace kvtools
