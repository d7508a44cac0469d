#include "f_FrmYKYJInsuranceEdit.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_FrmYKYJFuBFill_Insurance.h"
#include "f_KitFont.h"
#include "f_ScheduleViewKit.h"
#include "f_VSTPublic.h"

namespace kv {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

constexpr TColor kLinkColor = 16024898;  // #4285F4
// The add and delete pictures of the operation cell, from its left edge.
constexpr int kPictureLeft = 8, kPictureSize = 16, kPictureGap = 2;

QPointer<TFrmInsuranceEdit>& Kept(TInsuranceKind kind) {
    static QPointer<TFrmInsuranceEdit> kept[2];
    return kept[size_t(kind)];
}

void DropKeptEditors() {
    for (TInsuranceKind kind : {TInsuranceKind::Health, TInsuranceKind::Pension}) delete Kept(kind).data();
}

}  // namespace

TRowPicture RowPictureAt(int xInCell) {
    if (xInCell >= kPictureLeft && xInCell < kPictureLeft + kPictureSize) return TRowPicture::Add;
    const int del = kPictureLeft + kPictureSize + kPictureGap;
    if (xInCell >= del && xInCell < del + kPictureSize) return TRowPicture::Delete;
    return TRowPicture::None;
}

void PaintRowPictures(QPainter& p, const QRect& cell) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ToQColor(kLinkColor), 1.6));
    const int top = cell.center().y() - kPictureSize / 2;
    for (int i = 0; i < 2; ++i) {
        const QRectF r(cell.left() + kPictureLeft + i * (kPictureSize + kPictureGap) + 0.5, top + 0.5, kPictureSize - 1,
                       kPictureSize - 1);
        p.drawEllipse(r);
        const QPointF c = r.center();
        p.drawLine(QPointF(c.x() - 4, c.y()), QPointF(c.x() + 4, c.y()));
        if (i == 0) p.drawLine(QPointF(c.x(), c.y() - 4), QPointF(c.x(), c.y() + 4));
    }
    p.restore();
}

// The logic's rows as the grid reads and edits them.
class TInsuranceEditModel : public QAbstractTableModel {
public:
    TInsuranceEditModel(TInsuranceEditLogic& logic, QObject* parent) : QAbstractTableModel(parent), logic_(logic) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : logic_.RowCount(); }
    int columnCount(const QModelIndex&) const override { return logic_.Columns(); }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (logic_.Editable() && KindOf(index.column()) != TEditCellKind::None) f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole) return Q(logic_.CellText(index.row(), index.column()));
        if (role == Qt::TextAlignmentRole) {
            const Qt::Alignment h = KindOf(index.column()) == TEditCellKind::Money ? Qt::AlignRight : Qt::AlignLeft;
            return QVariant::fromValue(h | Qt::AlignVCenter);
        }
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole) return false;
        logic_.EndEdit(index.row(), index.column(), S(value.toString()));
        emit dataChanged(index, index);
        return true;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= logic_.Columns()) return {};
        return QString::fromUtf8(logic_.Texts().Columns[size_t(section)].Caption);
    }
    TEditCellKind KindOf(int column) const {
        return column >= 0 && column < logic_.Columns() ? logic_.Texts().Columns[size_t(column)].Kind
                                                        : TEditCellKind::None;
    }
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    TInsuranceEditLogic& logic_;
};

// The cell editors by the column's kind, and the operation cell's pictures.
class TInsuranceEditDelegate : public QStyledItemDelegate {
public:
    TInsuranceEditDelegate(TInsuranceEditModel& model, TInsuranceEditLogic& logic, QObject* parent)
        : QStyledItemDelegate(parent), model_(model), logic_(logic) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        switch (model_.KindOf(index.column())) {
            case TEditCellKind::Date:
            case TEditCellKind::Month: {
                auto* e = new QDateEdit(parent);
                e->setCalendarPopup(true);
                e->setDisplayFormat(model_.KindOf(index.column()) == TEditCellKind::Date ? "yyyy-MM-dd" : "yyyy-MM");
                return e;
            }
            case TEditCellKind::Money: {
                auto* e = new QLineEdit(parent);
                auto* v = new QDoubleValidator(0, 1e13, 2, e);
                v->setNotation(QDoubleValidator::StandardNotation);
                e->setValidator(v);
                return e;
            }
            case TEditCellKind::Text: return new QLineEdit(parent);
            case TEditCellKind::None: break;
        }
        return nullptr;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* d = qobject_cast<QDateEdit*>(editor)) {
            const bool day = model_.KindOf(index.column()) == TEditCellKind::Date;
            const QDate date = QDate::fromString(text, day ? "yyyy-MM-dd" : "yyyy-MM");
            d->setDate(date.isValid() ? date : QDate::currentDate());
            // An empty date shows today: it is written only when the clerk changes it.
            d->setProperty("kvShown", d->text());
        } else if (auto* l = qobject_cast<QLineEdit*>(editor)) {
            l->setText(text);
        }
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* d = qobject_cast<QDateEdit*>(editor)) {
            if (d->text() != d->property("kvShown").toString()) model->setData(index, d->text(), Qt::EditRole);
        }
        else if (auto* l = qobject_cast<QLineEdit*>(editor)) model->setData(index, l->text(), Qt::EditRole);
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        if (index.column() != logic_.OperationColumn() || !logic_.Editable()) return;
        PaintRowPictures(*p, option.rect);
    }

private:
    TInsuranceEditModel& model_;
    TInsuranceEditLogic& logic_;
};

TFrmInsuranceEdit::TFrmInsuranceEdit(TInsuranceKind kind) : TKitDialog(nullptr), logic_(kind, *this) {
    const TInsuranceEditTexts& texts = logic_.Texts();
    setObjectName(texts.FormName);
    SetTitle(QString::fromUtf8(texts.Caption));
    setWindowTitle(QString::fromUtf8(texts.Caption));
    resize(980, 520);
    QWidget* client = ClientArea();

    auto* fgpEditInfo = new QWidget(client);
    fgpEditInfo->setObjectName("fgpEditInfo");
    auto* info = new QGridLayout(fgpEditInfo);
    info->setContentsMargins(20, 8, 20, 8);
    auto label = [&](const QString& caption, int row, int col, QLabel*& value, const char* name) {
        auto* c = new QLabel(caption, fgpEditInfo);
        c->setFont(KitFont());
        value = new QLabel(fgpEditInfo);
        value->setObjectName(name);
        value->setFont(KitFont(13, true));
        info->addWidget(c, row, col * 2, Qt::AlignRight);
        info->addWidget(value, row, col * 2 + 1);
    };
    label(QStringLiteral("姓名：  "), 0, 0, xfpXM, "xfpXM");
    label(QStringLiteral("证件类型：  "), 0, 1, xfpZZLX, "xfpZZLX");
    label(QStringLiteral("证件号码：  "), 1, 0, xfpZZHM, "xfpZZHM");
    label(QString::fromUtf8(texts.TotalCaption), 1, 1, xfpBXZE,
          kind == TInsuranceKind::Health ? "xfpBXZE" : "xfpBXHJ");
    info->setColumnStretch(1, 1);
    info->setColumnStretch(3, 1);

    VSTEdit = new QTreeView(client);
    VSTEdit->setObjectName("VSTEdit");
    VSTEdit->setRootIsDecorated(false);
    VSTEdit->setSelectionBehavior(QAbstractItemView::SelectItems);
    VSTEdit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VSTEdit->setMouseTracking(true);
    model_ = new TInsuranceEditModel(logic_, this);
    VSTEdit->setModel(model_);
    VSTEdit->setItemDelegate(new TInsuranceEditDelegate(*model_, logic_, this));
    VSTEdit->header()->setStretchLastSection(false);
    for (int c = 0; c < logic_.Columns(); ++c) VSTEdit->setColumnWidth(c, texts.Columns[size_t(c)].Width);
    TVstUtils::InitVstStyle(VSTEdit);
    VSTEdit->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fgpEditInfo);
    layout->addWidget(VSTEdit, 1);

    const TEditorButtons buttons = NewEditorButtons(pnl_Bottom, width());
    btnBtnPrev = buttons.Prev;
    btnBtnNext = buttons.Next;
    btnSave = buttons.Save;
    btnCancel = buttons.Cancel;
    connect(btnBtnPrev, &QPushButton::clicked, this, [this] {
        logic_.Move(false);
        ShowPerson();
    });
    connect(btnBtnNext, &QPushButton::clicked, this, [this] {
        logic_.Move(true);
        ShowPerson();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        VSTEdit->setFocus();  // a running cell edit ends first
        logic_.SaveClick();
    });
    connect(btnCancel, &QPushButton::clicked, this, &TFrmInsuranceEdit::reject);
}

TFrmInsuranceEdit::~TFrmInsuranceEdit() = default;

void TFrmInsuranceEdit::Open(IInterface* entry, TInsuranceAfterSave afterSave, TInsuranceNavigate navigate) {
    logic_.Open(entry, std::move(afterSave), std::move(navigate));
    ShowPerson();
}

void TFrmInsuranceEdit::ShowPerson() {
    TInsuranceEditSource& s = logic_.Source();
    xfpXM->setText(Q(s.PersonName()));
    xfpZZLX->setText(Q(s.DocumentTypeName()));
    xfpZZHM->setText(Q(s.DocumentNumber()));
    xfpBXZE->setText(Q(s.Total().ToString(2)));
    UpdateButtons();
}

void TFrmInsuranceEdit::UpdateButtons() {
    btnSave->setEnabled(logic_.Editable());
    btnBtnPrev->setEnabled(logic_.PrevEnabled());
    btnBtnNext->setEnabled(logic_.NextEnabled());
}

void TFrmInsuranceEdit::RowsChanged() { model_->Reset(); }

void TFrmInsuranceEdit::EditCell(int row, int column) {
    const QModelIndex index = model_->index(row, column);
    if (!index.isValid()) return;
    VSTEdit->setCurrentIndex(index);
    if (logic_.Editable()) VSTEdit->edit(index);
}

void TFrmInsuranceEdit::ClickAt(const QPoint& pos) {
    const QModelIndex index = VSTEdit->indexAt(pos);
    if (!index.isValid() || !logic_.Editable()) return;
    VSTEdit->setCurrentIndex(index);
    if (index.column() != logic_.OperationColumn()) {
        VSTEdit->edit(index);
        return;
    }
    switch (RowPictureAt(pos.x() - VSTEdit->visualRect(index).left())) {
        case TRowPicture::Add: logic_.ClickAdd(); break;
        case TRowPicture::Delete: logic_.ClickDelete(index.row()); break;
        case TRowPicture::None: break;
    }
}

bool TFrmInsuranceEdit::eventFilter(QObject* watched, QEvent* e) {
    if (watched == VSTEdit->viewport()) {
        if (e->type() == QEvent::MouseButtonRelease) {
            ClickAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        } else if (e->type() == QEvent::MouseMove) {
            const QPoint pos = static_cast<QMouseEvent*>(e)->position().toPoint();
            const QModelIndex index = VSTEdit->indexAt(pos);
            const bool picture = logic_.Editable() && index.isValid() && index.column() == logic_.OperationColumn() &&
                                 RowPictureAt(pos.x() - VSTEdit->visualRect(index).left()) != TRowPicture::None;
            VSTEdit->viewport()->setCursor(picture ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
    return TKitDialog::eventFilter(watched, e);
}

void TFrmInsuranceEdit::reject() {
    VSTEdit->setFocus();
    if (logic_.CanClose()) TKitDialog::reject();
}

namespace {

bool ShowInsuranceEdit(TInsuranceKind kind, const char* trace, IInterface* entry, TInsuranceAfterSave afterSave,
                       TInsuranceNavigate navigate) {
    TLogScope scope(trace);
    try {
        QPointer<TFrmInsuranceEdit>& kept = Kept(kind);
        if (!kept) {
            static const bool dropped = (qAddPostRoutine(&DropKeptEditors), true);
            (void)dropped;
            kept = new TFrmInsuranceEdit(kind);
        }
        kept->Open(entry, std::move(afterSave), std::move(navigate));
        kept->ShowModal();
        // The steps belong to the schedule view that opened the editor.
        kept->Logic().Release();
    } catch (const std::exception& e) {
        LogMethodError(trace, e);
    }
    return false;
}

// The schedule view's line moved by one; the line's entry.
IPtr<IInterface> MoveLine(TInsuranceScheduleLogic& schedule, QTreeView* grid, bool forward, bool& atEnd) {
    const int count = schedule.RowCount();
    if (count == 0) return nullptr;
    const QModelIndex focused = grid->currentIndex();
    int row = focused.isValid() ? focused.row() + (forward ? 1 : -1) : 0;
    row = std::clamp(row, 0, count - 1);
    const QModelIndex index = grid->model()->index(row, 0);
    grid->setCurrentIndex(index);
    grid->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    atEnd = forward ? row == count - 1 : row == 0;
    return schedule.Schedule().Entry(schedule.EntryIndex(row));
}

void OpenFromSchedule(TInsuranceKind kind, TInsuranceScheduleLogic& schedule, QTreeView* grid, int line) {
    IPtr<IInterface> entry = schedule.Schedule().Entry(schedule.EntryIndex(line));
    auto afterSave = [&schedule] { schedule.AfterSave(); };
    auto navigate = [&schedule, grid](bool forward, bool& atEnd) { return MoveLine(schedule, grid, forward, atEnd); };
    if (kind == TInsuranceKind::Health) ShowSYJKBXEdit(entry.get(), afterSave, navigate);
    else ShowSYYLBXEdit(entry.get(), afterSave, navigate);
}

const bool kRegistered = (RegisterInsuranceEditor(&OpenFromSchedule), true);

}  // namespace

bool ShowSYJKBXEdit(IInterface* entry, TInsuranceAfterSave afterSave, TInsuranceNavigate navigate) {
    return ShowInsuranceEdit(TInsuranceKind::Health, "ShowSYJKBXEdit", entry, std::move(afterSave), std::move(navigate));
}

bool ShowSYYLBXEdit(IInterface* entry, TInsuranceAfterSave afterSave, TInsuranceNavigate navigate) {
    return ShowInsuranceEdit(TInsuranceKind::Pension, "ShowSYYLBXEdit", entry, std::move(afterSave),
                             std::move(navigate));
}

TFrmInsuranceEdit* InsuranceEditor(TInsuranceKind kind) { return Kept(kind).data(); }

}  // namespace kv
