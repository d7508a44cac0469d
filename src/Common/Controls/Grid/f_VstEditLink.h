// The edit-link protocol of a grid cell: a link makes a fresh editor
// control for one edit (prepare), shows it (begin), writes the new text
// into the cell (end) or drops it (cancel), and places it over the cell.
// TVSTEditDelegate drives a link through Qt's item-delegate calls: the
// grid hands it the link its view chose, the control's key handler ends
// or cancels the edit, and a link whose EndEdit answers false keeps its
// editor open. The link is owned by its control and dies with it.
#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>

class QKeyEvent;

namespace kv {

class TVSTTree;

class TVSTEditLink : public QObject {
    Q_OBJECT
public:
    ~TVSTEditLink() override;

    // Makes the editor control over the cell; false refuses the edit.
    virtual bool PrepareEdit(TVSTTree* tree, const QModelIndex& index) = 0;
    // Shows the control and gives it the focus.
    virtual bool BeginEdit();
    // Takes the control's text into the cell; false keeps the editor open.
    virtual bool EndEdit() = 0;
    virtual bool CancelEdit();
    virtual QRect GetBounds() const;
    // The cell's rectangle, its sides those of the column.
    virtual void SetBounds(QRect rect);

    // False: the control's own keys end the edit, as Qt's editors do.
    virtual bool HandlesKeys() const { return true; }

    QWidget* Control() const { return control_; }
    TVSTTree* Tree() const { return tree_; }
    const QPersistentModelIndex& Index() const { return index_; }
    bool Ended() const { return ended_; }

    // Set by the delegate: asks it to end (true) or cancel (false) the edit.
    std::function<void(bool commit)> Finish;

protected:
    void Bind(TVSTTree* tree, const QModelIndex& index);
    // Frees the previous control and takes the new one.
    void SetControl(QWidget* control);
    QString CellText() const;
    // Through the model, which tells the grid's new-text event.
    void WriteCellText(const QString& text);
    // The edit keys: Tab and Enter end, Escape cancels, Up and Down without
    // a modifier go to the grid (which moves to the next row); true when
    // the key was taken.
    bool EditKeyDown(QKeyEvent* e, bool tabEnds = true);
    void MarkEnded() { ended_ = true; }
    // Hides the control, the focus it holds going to the grid.
    void HideControl();
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TVSTTree* tree_ = nullptr;
    QPersistentModelIndex index_;
    QPointer<QWidget> control_;
    bool ended_ = false;
};

// Paints nothing of its own: creates the editors of a grid through links.
// The link factory answers the link of a cell (nil: no editing).
class TVSTEditDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using TLinkFactory = std::function<std::unique_ptr<TVSTEditLink>(const QModelIndex&)>;
    explicit TVSTEditDelegate(TVSTTree* tree, QObject* parent = nullptr);

    void SetLinkFactory(TLinkFactory factory) { factory_ = std::move(factory); }
    // The link of the editor now open; nil when none.
    TVSTEditLink* CurrentLink() const { return current_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* e) override;

private:
    void FinishLink(TVSTEditLink* link, bool commit) const;

    TVSTTree* tree_;
    TLinkFactory factory_;
    mutable QPointer<TVSTEditLink> current_;
};

}  // namespace kv
