#include "f_FrmYKYJInsuranceEdit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "f_BusinessIntf.h"
#include "f_FrmYKYJFuBFill_Insurance.h"
#include "f_QtText.h"
#include "f_ScheduleViewKit.h"

namespace kv {
namespace {

QPointer<TFrmInsuranceEdit>& Kept(TInsuranceKind kind) {
    static QPointer<TFrmInsuranceEdit> kept[2];
    return kept[size_t(kind)];
}

void DropKeptEditors() {
    for (TInsuranceKind kind : {TInsuranceKind::Health, TInsuranceKind::Pension}) delete Kept(kind).data();
}

TEditCellKind KindOf(const TInsuranceEditLogic& logic, int column) {
    return column >= 0 && column < logic.Columns() ? logic.Texts().Columns[size_t(column)].Kind : TEditCellKind::None;
}

}  // namespace

// The logic's rows as the grid reads and edits them.
class TInsuranceEditModel : public TCellsModel {
public:
    explicit TInsuranceEditModel(TInsuranceEditLogic& logic, QObject* parent) : TCellsModel(Cells(logic), parent) {}

private:
    static TCells Cells(TInsuranceEditLogic& logic) {
        TCells c;
        c.Columns = logic.Columns();
        c.Rows = [&logic] { return logic.RowCount(); };
        c.Text = [&logic](int row, int column) { return logic.CellText(row, column); };
        c.Align = [&logic](int column) -> Qt::Alignment {
            return KindOf(logic, column) == TEditCellKind::Money ? Qt::AlignRight : Qt::AlignLeft;
        };
        c.Header = [&logic](int section) { return QString::fromUtf8(logic.Texts().Columns[size_t(section)].Caption); };
        c.Editable = [&logic](int, int column) {
            return logic.Editable() && KindOf(logic, column) != TEditCellKind::None;
        };
        c.Write = [&logic](int row, int column, const std::string& text) { logic.EndEdit(row, column, text); };
        return c;
    }
};

// The cell editors by the column's kind, and the operation cell's pictures.
class TInsuranceEditDelegate : public QStyledItemDelegate {
public:
    TInsuranceEditDelegate(TInsuranceEditLogic& logic, QObject* parent) : QStyledItemDelegate(parent), logic_(logic) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        switch (KindOf(logic_, index.column())) {
            case TEditCellKind::Date:
            case TEditCellKind::Month: {
                auto* e = new QDateEdit(parent);
                e->setCalendarPopup(true);
                e->setDisplayFormat(KindOf(logic_, index.column()) == TEditCellKind::Date ? "yyyy-MM-dd" : "yyyy-MM");
                return e;
            }
            case TEditCellKind::Money: return NewMoneyEditor(parent);
            case TEditCellKind::Text: return new QLineEdit(parent);
            case TEditCellKind::None: break;
        }
        return nullptr;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* d = qobject_cast<QDateEdit*>(editor)) {
            const bool day = KindOf(logic_, index.column()) == TEditCellKind::Date;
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
    TInsuranceEditLogic& logic_;
};

TFrmInsuranceEdit::TFrmInsuranceEdit(TInsuranceKind kind) : TKitDialog(nullptr), logic_(kind, *this) {
    const TInsuranceEditTexts& texts = logic_.Texts();
    setObjectName(texts.FormName);
    SetTitle(QString::fromUtf8(texts.Caption));
    setWindowTitle(QString::fromUtf8(texts.Caption));
    resize(980, 520);
    QWidget* client = ClientArea();

    QWidget* fgpEditInfo = NewEditorHeader(
        client, "fgpEditInfo",
        {{QStringLiteral("姓名：  "), &xfpXM, "xfpXM", 0, 0},
         {QStringLiteral("证件类型：  "), &xfpZZLX, "xfpZZLX", 0, 1},
         {QStringLiteral("证件号码：  "), &xfpZZHM, "xfpZZHM", 1, 0},
         {QString::fromUtf8(texts.TotalCaption), &xfpBXZE, kind == TInsuranceKind::Health ? "xfpBXZE" : "xfpBXHJ", 1, 1}});
    static_cast<QGridLayout*>(fgpEditInfo->layout())->setColumnStretch(1, 1);
    static_cast<QGridLayout*>(fgpEditInfo->layout())->setColumnStretch(3, 1);

    model_ = new TInsuranceEditModel(logic_, this);
    std::vector<int> widths;
    for (const TInsuranceEditColumn& c : texts.Columns) widths.push_back(c.Width);
    VSTEdit = NewViewGrid(client, "VSTEdit", model_, widths.data(), logic_.Columns(), this,
                          new TInsuranceEditDelegate(logic_, this));

    const TEditorButtons buttons = LayOutEditor(
        this, client, pnl_Bottom, fgpEditInfo, VSTEdit,
        [this](bool forward) {
            logic_.Move(forward);
            ShowPerson();
        },
        [this] { logic_.SaveClick(); });
    btnBtnPrev = buttons.Prev;
    btnBtnNext = buttons.Next;
    btnSave = buttons.Save;
    btnCancel = buttons.Cancel;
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
    switch (RowPictureAt(VSTEdit, pos, logic_.OperationColumn())) {
        case TRowPicture::Add: logic_.ClickAdd(); break;
        case TRowPicture::Delete: logic_.ClickDelete(index.row()); break;
        case TRowPicture::None: break;
    }
}

bool TFrmInsuranceEdit::eventFilter(QObject* watched, QEvent* e) {
    WatchGridPointer(
        VSTEdit, watched, e,
        [this](const QModelIndex&, const QPoint& pos) {
            return logic_.Editable() && RowPictureAt(VSTEdit, pos, logic_.OperationColumn()) != TRowPicture::None;
        },
        [this](const QPoint& pos) { ClickAt(pos); });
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
        TFrmInsuranceEdit& kept = KeptDialog(Kept(kind), &DropKeptEditors, kind);
        kept.Open(entry, std::move(afterSave), std::move(navigate));
        kept.ShowModal();
        // The steps belong to the schedule view that opened the editor.
        kept.Logic().Release();
    } catch (const std::exception& e) {
        LogMethodError(trace, e);
    }
    return false;
}

// The schedule view's line moved by one; the line's entry.
IPtr<IInterface> MoveLine(TInsuranceScheduleLogic& schedule, QTreeView* grid, bool forward, bool& atEnd) {
    const int count = schedule.RowCount();
    if (count == 0) return nullptr;
    const int row = MoveFocus(grid, count, forward);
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
