// Leading columns that stay put while a tree scrolls sideways: a second
// view over the same model and selection, showing only those columns,
// laid over the tree's left edge and following its vertical scrolling and
// column widths. While an editor is open on one of those columns the
// overlay steps aside, so the editor shows on its cell.
#pragma once

#include <QObject>

class QTreeView;
class QAbstractItemDelegate;

namespace kv {

class TVSTFixedColumns : public QObject {
    Q_OBJECT
public:
    TVSTFixedColumns(QTreeView* base, QAbstractItemDelegate* delegate);

    // Takes the base's model and selection again (after the base got them).
    void Attach();
    // 0 hides the overlay.
    void SetCount(int count);
    int Count() const { return count_; }
    QTreeView* View() const { return view_; }
    // Widths, hidden columns, header and place from the base.
    void Sync();

signals:
    void clicked(const QModelIndex& index);
    void doubleClicked(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Place();

    QTreeView* base_;
    QTreeView* view_;
    int count_ = 0;
    bool editingFixed_ = false;  // an editor open on a fixed column
};

}  // namespace kv
