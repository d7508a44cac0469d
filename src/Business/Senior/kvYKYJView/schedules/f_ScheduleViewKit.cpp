#include "f_ScheduleViewKit.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_VSTPublic.h"

namespace kv {
namespace {

// The add and delete pictures of the operation cell, from its left edge.
constexpr int kPictureLeft = 8, kPictureSize = 16, kPictureGap = 2;

QPushButton* Command(const QString& caption, QWidget* parent, const char* name, const std::function<void()>& run,
                     bool primary = false) {
    QPushButton* b = NewKitButton(caption, parent, primary);
    b->setObjectName(name);
    if (run) QObject::connect(b, &QPushButton::clicked, b, [run] { run(); });
    return b;
}

}  // namespace

QLabel* NewScheduleLabel(const QString& text, QWidget* parent, int size, bool bold) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont(size, bold));
    return l;
}

TScheduleCommands NewScheduleCommands(QWidget* parent, const TScheduleActions& actions) {
    TScheduleCommands c{};
    c.Strip = new QWidget(parent);
    c.Strip->setObjectName("pnlOperate");
    c.Layout = new QHBoxLayout(c.Strip);
    c.Layout->setContentsMargins(20, 6, 20, 6);
    c.Back = Command(QStringLiteral("返回"), c.Strip, "btnBack", actions.Back);
    c.Import = Command(QStringLiteral("导入"), c.Strip, "pcImport", {}, true);
    auto* menu = new QMenu(c.Import);
    c.ImportFile = menu->addAction(QStringLiteral("导入数据"));
    c.ImportFile->setObjectName("pmImportFile");
    c.Download = menu->addAction(QStringLiteral("模板下载"));
    c.Download->setObjectName("pmDownload");
    if (actions.ImportFile) QObject::connect(c.ImportFile, &QAction::triggered, c.Strip, [run = actions.ImportFile] { run(); });
    if (actions.Download) QObject::connect(c.Download, &QAction::triggered, c.Strip, [run = actions.Download] { run(); });
    c.Import->setMenu(menu);
    c.Edit = Command(QStringLiteral("修改"), c.Strip, "btnEdit", actions.Edit);
    c.Export = Command(QStringLiteral("导出"), c.Strip, "btnExport", actions.Export);
    for (QPushButton* b : {c.Back, c.Import, c.Edit}) c.Layout->addWidget(b);
    c.Layout->addStretch(1);
    c.Layout->addWidget(c.Export);
    return c;
}

TCellsModel::TCells ScheduleCells(int columns, int amountColumn, int operationColumn, std::function<int()> rows,
                                  std::function<std::string(int, int)> text, std::function<TColor(int)> background,
                                  std::function<QString(int)> header) {
    TCellsModel::TCells c;
    c.Columns = columns;
    c.Rows = std::move(rows);
    c.Text = [text = std::move(text), operationColumn](int row, int column) {
        return column == operationColumn ? std::string("✎") : text(row, column);
    };
    c.Foreground = [operationColumn](int, int column) {
        return column == operationColumn ? kScheduleLinkColor : kScheduleTextColor;
    };
    c.Background = std::move(background);
    c.Align = [amountColumn, operationColumn](int column) -> Qt::Alignment {
        if (column == operationColumn) return Qt::AlignHCenter;
        return column == amountColumn ? Qt::AlignRight : Qt::AlignLeft;
    };
    c.Header = std::move(header);
    return c;
}

bool ReleaseOpensLine(QTreeView* grid, const QPoint& pos, int operationColumn) {
    const QModelIndex index = grid->indexAt(pos);
    if (!index.isValid()) {
        const QModelIndex focused = grid->currentIndex();
        grid->selectionModel()->clearSelection();
        if (focused.isValid())
            grid->selectionModel()->select(focused, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return false;
    }
    if (index.column() != operationColumn) return false;
    grid->setCurrentIndex(index);
    grid->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

void ResetKeepingFocus(QTreeView* grid, const std::function<void()>& reset) {
    const int focused = grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
    reset();
    if (focused < 0 || focused >= grid->model()->rowCount()) return;
    const QModelIndex index = grid->model()->index(focused, 0);
    grid->setCurrentIndex(index);
    grid->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int MoveFocus(QTreeView* grid, int count, bool forward) {
    const QModelIndex focused = grid->currentIndex();
    const int row = std::clamp(focused.isValid() ? focused.row() + (forward ? 1 : -1) : 0, 0, count - 1);
    const QModelIndex index = grid->model()->index(row, 0);
    grid->setCurrentIndex(index);
    grid->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return row;
}

QWidget* NewEditorHeader(QWidget* parent, const char* name, std::initializer_list<THeaderPair> pairs) {
    auto* header = new QWidget(parent);
    header->setObjectName(name);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(20, 8, 20, 8);
    for (const THeaderPair& p : pairs) {
        QLabel* caption = p.CaptionLabel ? p.CaptionLabel : new QLabel(p.Caption, header);
        caption->setParent(header);
        caption->setFont(KitFont());
        auto* value = new QLabel(header);
        value->setObjectName(p.Name);
        value->setFont(KitFont(13, true));
        *p.Value = value;
        grid->addWidget(caption, p.Row, p.Column * 2, Qt::AlignRight);
        grid->addWidget(value, p.Row, p.Column * 2 + 1);
    }
    return header;
}

QLineEdit* NewMoneyEditor(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    auto* v = new QDoubleValidator(0, 1e13, 2, e);
    v->setNotation(QDoubleValidator::StandardNotation);
    e->setValidator(v);
    return e;
}

TRowPicture RowPictureAt(int xInCell) {
    if (xInCell >= kPictureLeft && xInCell < kPictureLeft + kPictureSize) return TRowPicture::Add;
    const int del = kPictureLeft + kPictureSize + kPictureGap;
    if (xInCell >= del && xInCell < del + kPictureSize) return TRowPicture::Delete;
    return TRowPicture::None;
}

TRowPicture RowPictureAt(QTreeView* grid, const QPoint& pos, int operationColumn) {
    const QModelIndex index = grid->indexAt(pos);
    if (!index.isValid() || index.column() != operationColumn) return TRowPicture::None;
    return RowPictureAt(pos.x() - grid->visualRect(index).left());
}

void PaintRowPictures(QPainter& p, const QRect& cell) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ToQColor(kScheduleLinkColor), 1.6));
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

TEditorButtons NewEditorButtons(QWidget* bar, int dialogWidth) {
    TEditorButtons b{NewKitButton(QStringLiteral("上一条"), bar), NewKitButton(QStringLiteral("下一条"), bar),
                     NewKitButton(QStringLiteral("保存"), bar, true), NewKitButton(QStringLiteral("取消"), bar)};
    int x = dialogWidth - 4 * 96 - 16;
    for (QPushButton* button : {b.Prev, b.Next, b.Save, b.Cancel}) {
        button->move(x, 12);
        x += 96;
    }
    return b;
}

QImage GrabModalDialog(const std::function<void()>& open) {
    QImage picture;
    SetKitModalRunner([&picture](QDialog& dialog) {
        dialog.show();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        picture = dialog.grab().toImage();
        picture.setText("Name", dialog.objectName());
        dialog.hide();
        return int(QDialog::Rejected);
    });
    open();
    SetKitModalRunner({});
    return picture;
}

TEditorButtons LayOutEditor(QWidget* dialog, QWidget* client, QWidget* bar, QWidget* header, QTreeView* grid,
                            const std::function<void(bool forward)>& move, const std::function<void()>& save) {
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addWidget(grid, 1);
    const TEditorButtons b = NewEditorButtons(bar, dialog->width());
    QObject::connect(b.Prev, &QPushButton::clicked, dialog, [move] { move(false); });
    QObject::connect(b.Next, &QPushButton::clicked, dialog, [move] { move(true); });
    QObject::connect(b.Save, &QPushButton::clicked, dialog, [grid, save] {
        grid->setFocus();  // a running cell edit ends first
        save();
    });
    return b;
}

}  // namespace kv
