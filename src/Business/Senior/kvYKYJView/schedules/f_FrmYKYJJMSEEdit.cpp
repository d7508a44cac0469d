#include "f_FrmYKYJJMSEEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "f_BusinessIntf.h"
#include "f_FrmYKYJFuBFill_JMSE.h"
#include "f_QtText.h"
#include "f_ScheduleViewKit.h"

namespace kv {
namespace {

constexpr int kWidths[TReductionEditLogic::kColumns] = {60, 300, 300, 120, 100};

QPointer<Tfrm_YKYJJMSEEdit>& Kept() {
    static QPointer<Tfrm_YKYJJMSEEdit> kept;
    return kept;
}

void DropKeptEditor() { delete Kept().data(); }

}  // namespace

// The working copy's rows as the grid reads and edits them.
class TReductionEditModel : public TCellsModel {
public:
    TReductionEditModel(TReductionEditLogic& logic, QObject* parent) : TCellsModel(Cells(logic), parent) {}

private:
    static TCells Cells(TReductionEditLogic& logic) {
        TCells c;
        c.Columns = TReductionEditLogic::kColumns;
        c.Rows = [&logic] { return logic.RowCount(); };
        c.Text = [&logic](int row, int column) { return logic.CellText(row, column); };
        c.Align = [](int column) -> Qt::Alignment {
            return column == TReductionEditLogic::kAmountColumn ? Qt::AlignRight : Qt::AlignLeft;
        };
        c.Header = [&logic](int section) { return Q(logic.ColumnCaption(section)); };
        c.Editable = [&logic](int, int column) {
            return logic.Editable() && column >= 1 && column <= TReductionEditLogic::kAmountColumn;
        };
        c.Write = [&logic](int row, int column, const std::string& text) { logic.EndEdit(row, column, text); };
        return c;
    }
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
        if (index.column() == TReductionEditLogic::kAmountColumn) return NewMoneyEditor(parent);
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
    lblZJMSE = new QLabel(client);
    lblZJMSE->setObjectName("lblZJMSE");
    QWidget* gpInfo = NewEditorHeader(client, "gpInfo",
                                      {{QStringLiteral("姓名："), &lblValueXM, "lblValueXM", 0, 0},
                                       {QStringLiteral("证件类型："), &lblValueZZLX, "lblValueZZLX", 0, 1},
                                       {QStringLiteral("证件号码："), &lblValueZZHM, "lblValueZZHM", 0, 2},
                                       {QStringLiteral("所得项目："), &lblValueSDXM, "lblValueSDXM", 1, 0},
                                       {QString(), &lblValueJMSE, "lblValueJMSE", 1, 1, lblZJMSE}});

    model_ = new TReductionEditModel(logic_, this);
    VSTEdit = NewViewGrid(client, "VSTEdit", model_, kWidths, TReductionEditLogic::kColumns, this,
                          new TReductionEditDelegate(logic_, this));

    const TEditorButtons buttons = LayOutEditor(
        this, client, pnl_Bottom, gpInfo, VSTEdit,
        [this](bool forward) {
            logic_.Move(forward);
            ShowSummary();
        },
        [this] { logic_.Save(); });
    btnBtnPrev = buttons.Prev;
    btnBtnNext = buttons.Next;
    btnSave = buttons.Save;
    btnCancel = buttons.Cancel;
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
    switch (RowPictureAt(VSTEdit, pos, TReductionEditLogic::kOperationColumn)) {
        case TRowPicture::Add: logic_.ClickAdd(); break;
        case TRowPicture::Delete: logic_.ClickDelete(index.row()); break;
        case TRowPicture::None: break;
    }
}

bool Tfrm_YKYJJMSEEdit::eventFilter(QObject* watched, QEvent* e) {
    WatchGridPointer(
        VSTEdit, watched, e,
        [this](const QModelIndex&, const QPoint& pos) {
            return RowPictureAt(VSTEdit, pos, TReductionEditLogic::kOperationColumn) != TRowPicture::None;
        },
        [this](const QPoint& pos) { ClickAt(pos); });
    return TKitDialog::eventFilter(watched, e);
}

bool ShowJMSEEdit(IInterface* summary, bool editable, bool noNext, bool noPrev, TReductionAfterSave afterSave,
                  TReductionNavigate navigate) {
    TLogScope trace("ShowJMSEEdit");
    try {
        Tfrm_YKYJJMSEEdit& kept = KeptDialog(Kept(), &DropKeptEditor);
        kept.Open(summary, editable, noNext, noPrev, std::move(afterSave), std::move(navigate));
        kept.ShowModal();
        kept.Logic().Release();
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
    const int row = MoveFocus(grid, count, forward);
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
