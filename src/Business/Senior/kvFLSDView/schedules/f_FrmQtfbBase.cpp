#include "f_FrmQtfbBase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_VSTPublic.h"
#include "f_ViewGridKit.h"
#include "f_VstGridView.h"

namespace kv {
namespace {

QLabel* Label(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont(13));
    return l;
}

}  // namespace

Tfrm_QtfbBase::Tfrm_QtfbBase(QWidget* parent) : Tfrm_CustomedViewer(parent) {
    ApplyFormLook(this, clWhite);
    pgBase = new QStackedWidget(this);
    pgBase->setObjectName("pgBase");
    tsList = new QWidget(pgBase);
    tsList->setObjectName("tsList");
    tsEdit = new QWidget(pgBase);
    tsEdit->setObjectName("tsEdit");
    pgBase->addWidget(tsList);
    pgBase->addWidget(tsEdit);

    pnlFrame = new QWidget(tsEdit);
    pnlFrame->setObjectName("pnlFrame");
    auto* editLayout = new QVBoxLayout(tsEdit);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->addWidget(pnlFrame);
    auto* frameLayout = new QVBoxLayout(pnlFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);

    QWidget* head = NewViewHead(tsList, QString(), lblSDYF);
    head->setFixedHeight(50);
    lblBBInfo = head->findChild<QLabel*>("lblBBInfo");
    lblSDYF->setObjectName("lblSDYF");

    auto* tools = new QWidget(tsList);
    tools->setObjectName("pnlTools");
    auto* bar = new QHBoxLayout(tools);
    bar->setContentsMargins(20, 8, 20, 8);
    btn_Export = NewKitButton(QStringLiteral("导出 "), tools);
    btn_Export->setObjectName("btn_Export");
    btn_Find = NewKitButton(QStringLiteral("展开查询条件"), tools, false, 110);
    btn_Find->setObjectName("btn_Find");
    btn_Find->setCheckable(true);
    bar->addWidget(btn_Export);
    bar->addWidget(btn_Find);
    bar->addStretch(1);

    pnlSearch = new QWidget(tsList);
    pnlSearch->setObjectName("pnlSearch");
    auto* search = new QHBoxLayout(pnlSearch);
    search->setContentsMargins(20, 4, 20, 4);
    const auto edit = [&](const QString& caption, QLineEdit*& e, const char* name) {
        search->addWidget(Label(caption, pnlSearch));
        e = new QLineEdit(pnlSearch);
        e->setObjectName(name);
        e->setMaxLength(40);
        e->setFixedWidth(120);
        search->addWidget(e);
    };
    const auto combo = [&](const QString& caption, QComboBox*& c, const char* name) {
        search->addWidget(Label(caption, pnlSearch));
        c = new QComboBox(pnlSearch);
        c->setObjectName(name);
        search->addWidget(c);
    };
    edit(QStringLiteral("工号："), edtEdtGH, "edtEdtGH");
    edit(QStringLiteral("姓名："), edtEdtXM, "edtEdtXM");
    combo(QStringLiteral("证件类型："), cbxEdtZZLX, "cbxEdtZZLX");
    edit(QStringLiteral("证件号码："), edtEdtZZHM, "edtEdtZZHM");
    combo(QStringLiteral("填写状态："), cbxEdtTXZT, "cbxEdtTXZT");
    btnSearch = NewKitButton(QStringLiteral("查询"), pnlSearch, true);
    btnSearch->setObjectName("btnSearch");
    btnClear = NewKitButton(QStringLiteral("重置"), pnlSearch);
    btnClear->setObjectName("btnClear");
    search->addWidget(btnSearch);
    search->addWidget(btnClear);
    search->addStretch(1);
    for (const auto& [caption, value] : TQtfbBaseLogic::FillStates()) cbxEdtTXZT->addItem(Q(caption), Q(value));
    connect(btnClear, &QPushButton::clicked, this, &Tfrm_QtfbBase::ResetSearch);
    connect(btn_Find, &QPushButton::toggled, this, [this](bool shown) {
        pnlSearch->setVisible(shown);
        btn_Find->setText(shown ? QStringLiteral("收折查询条件") : QStringLiteral("展开查询条件"));
    });

    auto* pnlMainGrd = new QWidget(tsList);
    pnlMainGrd->setObjectName("pnlMainGrd");
    auto* gridLayout = new QVBoxLayout(pnlMainGrd);
    gridLayout->setContentsMargins(20, 4, 20, 12);
    grid_ = std::make_unique<TVSTGridViewer>(pnlMainGrd);
    gridLayout->addWidget(grid_->Frame());

    auto* listLayout = new QVBoxLayout(tsList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(head);
    listLayout->addWidget(tools);
    listLayout->addWidget(pnlSearch);
    listLayout->addWidget(pnlMainGrd, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pgBase);
}

Tfrm_QtfbBase::~Tfrm_QtfbBase() {
    if (grid_) grid_->vstMain()->viewport()->removeEventFilter(this);
}

void Tfrm_QtfbBase::SetupView() {
    pnlSearch->hide();
    ShowListPage();
    TQtfbBaseLogic& logic = BaseLogic();
    lblSDYF->setText(Q(logic.MonthTitle()));
    TVstUtils::InitVst(grid_.get(), false, false);
    TVSTEvents& ev = grid_->Events();
    ev.OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        text = GetCellText(RowOf(item), FieldOf(column));
    };
    ev.OnPaintText = [this](TVSTItem item, int column, QStyleOptionViewItem& option) {
        if (!item) return;
        if (const TColor c = PaintCellText(RowOf(item), FieldOf(column)))
            option.palette.setColor(QPalette::Text, ToQColor(c));
    };
    if (!logic.LayoutName().empty()) {
        TVstUtils::InitVstHeaderFromFile(grid_.get(), logic.LayoutName(), {}, true);
        grid_->BuildColumns();
        grid_->Refresh();
    }
    grid_->vstMain()->viewport()->installEventFilter(this);
    grid_->vstMain()->viewport()->setMouseTracking(true);
    cbxEdtZZLX->clear();
    for (const auto& [name, code] : TQtfbBaseLogic::IdentityTypes()) cbxEdtZZLX->addItem(Q(name), Q(code));
    ResetSearch();
}

TQtfbSearch Tfrm_QtfbBase::SearchFields() const {
    TQtfbSearch s;
    s.GH = edtEdtGH->text().toStdString();
    s.XM = edtEdtXM->text().toStdString();
    s.ZZLX = cbxEdtZZLX->currentText().toStdString();
    s.ZZHM = edtEdtZZHM->text().toStdString();
    s.TXZT = cbxEdtTXZT->currentData().toString().toStdString();
    return s;
}

void Tfrm_QtfbBase::ResetSearch() {
    edtEdtGH->clear();
    edtEdtXM->clear();
    edtEdtZZHM->clear();
    cbxEdtZZLX->setCurrentIndex(0);
    cbxEdtTXZT->setCurrentIndex(0);
}

void Tfrm_QtfbBase::ShowListPage() { pgBase->setCurrentWidget(tsList); }
void Tfrm_QtfbBase::ShowEditPage() { pgBase->setCurrentWidget(tsEdit); }

void Tfrm_QtfbBase::ShowRows() {
    grid_->BeginUpdate();
    grid_->Items().clear();
    grid_->HeldItems().clear();
    rowOf_.clear();
    for (int i = 0; i < RowCount(); ++i) {
        IPtr<IBusinessObject> row = RowAt(i);
        grid_->Items().push_back(row.get());
        grid_->HeldItems().push_back(row);
        rowOf_.emplace(row.get(), i);
    }
    grid_->LoadData();
    grid_->EndUpdate();
}

std::string Tfrm_QtfbBase::GetCellText(int row, const std::string& field) const {
    return TQtfbBaseLogic::PropertyText(RowAt(row).get(), field);
}

void Tfrm_QtfbBase::CellMouseMove(const QPoint& pos) {
    const QModelIndex index = grid_->vstMain()->indexAt(pos);
    QWidget* viewport = grid_->vstMain()->viewport();
    if (index.isValid() && TQtfbBaseLogic::HandCursorOver(FieldOf(index.column())))
        viewport->setCursor(Qt::PointingHandCursor);
    else
        viewport->unsetCursor();
}

TColor Tfrm_QtfbBase::PaintCellText(int, const std::string& field) const { return TQtfbBaseLogic::CellColor(field); }

std::string Tfrm_QtfbBase::FieldOf(int column) const {
    TVSTColumn* c = column >= 0 && column < grid_->Columns().Count() ? grid_->Columns().GetItem(column) : nullptr;
    return c ? c->FieldName : std::string();
}

int Tfrm_QtfbBase::RowOf(IBusinessObject* item) const {
    auto it = rowOf_.find(item);
    return it == rowOf_.end() ? -1 : it->second;
}

bool Tfrm_QtfbBase::eventFilter(QObject* watched, QEvent* e) {
    if (grid_ && watched == grid_->vstMain()->viewport()) {
        if (e->type() == QEvent::MouseMove) CellMouseMove(static_cast<QMouseEvent*>(e)->pos());
        else if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            CellMouseUp(static_cast<QMouseEvent*>(e)->pos());
    }
    return Tfrm_CustomedViewer::eventFilter(watched, e);
}

}  // namespace kv
