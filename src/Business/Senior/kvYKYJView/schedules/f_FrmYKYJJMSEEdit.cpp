#include "f_FrmYKYJJMSEEdit.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_FrmYKYJFuBFill_JMSE.h"
#include "f_FrmYKYJInsuranceEdit.h"
#include "f_KitFont.h"
#include "f_ScheduleViewKit.h"
#include "f_VSTPublic.h"

namespace kv {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kWidths[TReductionEditLogic::kColumns] = {60, 300, 300, 120, 100};

QPointer<Tfrm_YKYJJMSEEdit>& Kept() {
    static QPointer<Tfrm_YKYJJMSEEdit> kept;
    return kept;
}

void DropKeptEditor() { delete Kept().data(); }

}  // namespace

class TReductionEditModel : public QAbstractTableModel {
public:
    TReductionEditModel(TReductionEditLogic& logic, QObject* parent) : QAbstractTableModel(parent), logic_(logic) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : logic_.RowCount(); }
    int columnCount(const QModelIndex&) const override { return TReductionEditLogic::kColumns; }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (logic_.Editable() && index.column() >= 1 && index.column() <= TReductionEditLogic::kAmountColumn)
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole) return Q(logic_.CellText(index.row(), index.column()));
        if (role == Qt::TextAlignmentRole) {
            const Qt::Alignment h = index.column() == TReductionEditLogic::kAmountColumn ? Qt::AlignRight : Qt::AlignLeft;
            return QVariant::fromValue(h | Qt::AlignVCenter);
        }
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole) return false;
        logic_.EndEdit(index.row(), index.column(), value.toString().toStdString());
        return true;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return Q(logic_.ColumnCaption(section));
    }
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    TReductionEditLogic& logic_;
};

// Choice cells for the matter and the property, a number cell for the amount.
class TReductionEditDelegate : public QStyledItemDelegate {
public:
    TReductionEditDelegate(TReductionEditLogic& logic, QObject* parent) : QStyledItemDelegate(parent), logic_(logic) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        if (index.column() == 1 || index.column() == 2) {
            auto* box = new QComboBox(parent);
            for (const QString& item : Q(logic_.Choices(index.row(), index.column())).split("\r\n"))
                box->addItem(item);
            return box;
        }
        if (index.column() == TReductionEditLogic::kAmountColumn) {
            auto* e = new QLineEdit(parent);
            auto* v = new QDoubleValidator(0, 1e13, 2, e);
            v->setNotation(QDoubleValidator::StandardNotation);
            e->setValidator(v);
            return e;
        }
        return nullptr;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(editor)) box->setCurrentIndex(std::max(0, box->findText(text)));
        else if (auto* l = qobject_cast<QLineEdit*>(editor)) l->setText(text);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) model->setData(index, box->currentText(), Qt::EditRole);
        else if (auto* l = qobject_cast<QLineEdit*>(editor)) model->setData(index, l->text(), Qt::EditRole);
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        if (index.column() == TReductionEditLogic::kOperationColumn) PaintRowPictures(*p, option.rect);
    }

private:
    TReductionEditLogic& logic_;
};

Tfrm_YKYJJMSEEdit::Tfrm_YKYJJMSEEdit() : TKitDialog(nullptr), logic_(*this) {
    setObjectName("Tfrm_YKYJJMSEEdit");
    resize(980, 520);
    QWidget* client = ClientArea();
    auto* gpInfo = new QWidget(client);
    gpInfo->setObjectName("gpInfo");
    auto* info = new QGridLayout(gpInfo);
    info->setContentsMargins(20, 8, 20, 8);
    auto pair = [&](QLabel* caption, QLabel*& value, int row, int col, const char* name) {
        caption->setFont(KitFont());
        value = new QLabel(gpInfo);
        value->setObjectName(name);
        value->setFont(KitFont(13, true));
        info->addWidget(caption, row, col * 2, Qt::AlignRight);
        info->addWidget(value, row, col * 2 + 1);
    };
    pair(new QLabel(QStringLiteral("姓名："), gpInfo), lblValueXM, 0, 0, "lblValueXM");
    pair(new QLabel(QStringLiteral("证件类型："), gpInfo), lblValueZZLX, 0, 1, "lblValueZZLX");
    pair(new QLabel(QStringLiteral("证件号码："), gpInfo), lblValueZZHM, 0, 2, "lblValueZZHM");
    pair(new QLabel(QStringLiteral("所得项目："), gpInfo), lblValueSDXM, 1, 0, "lblValueSDXM");
    lblZJMSE = new QLabel(gpInfo);
    lblZJMSE->setObjectName("lblZJMSE");
    pair(lblZJMSE, lblValueJMSE, 1, 1, "lblValueJMSE");

    VSTEdit = new QTreeView(client);
    VSTEdit->setObjectName("VSTEdit");
    VSTEdit->setRootIsDecorated(false);
    VSTEdit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VSTEdit->setMouseTracking(true);
    model_ = new TReductionEditModel(logic_, this);
    VSTEdit->setModel(model_);
    VSTEdit->setItemDelegate(new TReductionEditDelegate(logic_, this));
    VSTEdit->header()->setStretchLastSection(false);
    for (int c = 0; c < TReductionEditLogic::kColumns; ++c) VSTEdit->setColumnWidth(c, kWidths[c]);
    TVstUtils::InitVstStyle(VSTEdit);
    VSTEdit->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gpInfo);
    layout->addWidget(VSTEdit, 1);

    const TEditorButtons buttons = NewEditorButtons(pnl_Bottom, width());
    btnBtnPrev = buttons.Prev;
    btnBtnNext = buttons.Next;
    btnSave = buttons.Save;
    btnCancel = buttons.Cancel;
    connect(btnBtnPrev, &QPushButton::clicked, this, [this] {
        logic_.Move(false);
        ShowSummary();
    });
    connect(btnBtnNext, &QPushButton::clicked, this, [this] {
        logic_.Move(true);
        ShowSummary();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        VSTEdit->setFocus();  // a running cell edit ends first
        logic_.Save();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_YKYJJMSEEdit::~Tfrm_YKYJJMSEEdit() = default;

void Tfrm_YKYJJMSEEdit::Open(IInterface* summary, bool editable, bool noNext, bool noPrev, TReductionAfterSave afterSave,
                             TReductionNavigate navigate) {
    logic_.Open(summary, editable, noNext, noPrev, std::move(afterSave), std::move(navigate));
    ShowSummary();
}

void Tfrm_YKYJJMSEEdit::ShowSummary() {
    TReductionEditSource& s = logic_.Source();
    SetTitle(Q(logic_.Caption()));
    setWindowTitle(Q(logic_.Caption()));
    lblValueXM->setText(Q(s.PersonName()));
    lblValueZZLX->setText(Q(s.DocumentTypeName()));
    lblValueZZHM->setText(Q(s.DocumentNumber()));
    lblValueSDXM->setText(Q(s.ItemName()));
    lblZJMSE->setText(Q(logic_.TotalCaption()));
    lblValueJMSE->setText(Q(s.Total().ToString(2)));
    btnSave->setEnabled(logic_.Editable());
    btnBtnPrev->setEnabled(logic_.PrevEnabled());
    btnBtnNext->setEnabled(logic_.NextEnabled());
    model_->Reset();
}

void Tfrm_YKYJJMSEEdit::RowsChanged() {
    if (model_) model_->Reset();
}

void Tfrm_YKYJJMSEEdit::ClickAt(const QPoint& pos) {
    const QModelIndex index = VSTEdit->indexAt(pos);
    if (!index.isValid()) return;
    VSTEdit->setCurrentIndex(index);
    if (index.column() != TReductionEditLogic::kOperationColumn) {
        if (logic_.Editable()) VSTEdit->edit(index);
        return;
    }
    switch (RowPictureAt(pos.x() - VSTEdit->visualRect(index).left())) {
        case TRowPicture::Add: logic_.ClickAdd(); break;
        case TRowPicture::Delete: logic_.ClickDelete(index.row()); break;
        case TRowPicture::None: break;
    }
}

bool Tfrm_YKYJJMSEEdit::eventFilter(QObject* watched, QEvent* e) {
    if (watched == VSTEdit->viewport()) {
        if (e->type() == QEvent::MouseButtonRelease) {
            ClickAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        } else if (e->type() == QEvent::MouseMove) {
            const QPoint pos = static_cast<QMouseEvent*>(e)->position().toPoint();
            const QModelIndex index = VSTEdit->indexAt(pos);
            const bool picture = index.isValid() && index.column() == TReductionEditLogic::kOperationColumn &&
                                 RowPictureAt(pos.x() - VSTEdit->visualRect(index).left()) != TRowPicture::None;
            VSTEdit->viewport()->setCursor(picture ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
    return TKitDialog::eventFilter(watched, e);
}

bool ShowJMSEEdit(IInterface* summary, bool editable, bool noNext, bool noPrev, TReductionAfterSave afterSave,
                  TReductionNavigate navigate) {
    TLogScope trace("ShowJMSEEdit");
    try {
        QPointer<Tfrm_YKYJJMSEEdit>& kept = Kept();
        if (!kept) {
            static const bool dropped = (qAddPostRoutine(&DropKeptEditor), true);
            (void)dropped;
            kept = new Tfrm_YKYJJMSEEdit;
        }
        kept->Open(summary, editable, noNext, noPrev, std::move(afterSave), std::move(navigate));
        kept->ShowModal();
        kept->Logic().Release();
    } catch (const std::exception& e) {
        LogMethodError("ShowJMSEEdit", e);
    }
    return false;
}

Tfrm_YKYJJMSEEdit* ReductionEditor() { return Kept().data(); }

namespace {

// The view's line moved by one; its summary and whether it is the last or the first.
IPtr<IInterface> MoveLine(TReductionScheduleLogic& view, TReductionTab tab, QTreeView* grid, bool forward, bool& noNext,
                          bool& noPrev) {
    const int count = view.RowCount(tab);
    if (count == 0) return nullptr;
    const QModelIndex focused = grid->currentIndex();
    int row = focused.isValid() ? focused.row() + (forward ? 1 : -1) : 0;
    row = std::clamp(row, 0, count - 1);
    const QModelIndex index = grid->model()->index(row, 0);
    grid->setCurrentIndex(index);
    grid->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    noNext = forward && row == count - 1;
    noPrev = !forward && row == 0;
    return view.SummaryOf(tab, row);
}

void OpenFromView(TReductionScheduleLogic& view, TReductionTab tab, QTreeView* grid, int line) {
    IPtr<IInterface> summary = view.SummaryOf(tab, line);
    if (!summary) return;
    const int count = view.RowCount(tab);
    ShowJMSEEdit(summary.get(), view.Editable(), line == count - 1, line == 0, [&view] { view.AfterSave(); },
                 [&view, tab, grid](bool forward, bool& noNext, bool& noPrev) {
                     return MoveLine(view, tab, grid, forward, noNext, noPrev);
                 });
}

const bool kRegistered = (RegisterReductionEditor(&OpenFromView), true);

}  // namespace
}  // namespace kv
