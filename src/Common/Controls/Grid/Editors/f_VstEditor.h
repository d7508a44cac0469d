// The cell editors views hand a grid from OnCreateEditor: one link class
// for the editor kinds of a cell, each with a fresh control per edit.
//   0 text, 1 number with 2 decimals (the kit's edit), 2 and 7 a date,
//   8 a month written back as its first day, 9 as its last day (the kit's
//   date edit with its calendar), 3 a drop-down list filled by
//   OnInitComboBox, 5 the kit's Unicode edit, 6 the kit's search box filled
//   by OnInitSearch, a choice in it ending the edit.
// Kind 4 and kinds above 9 refuse the edit, as a descendant's IsReadOnly does.
#pragma once

#include <QDate>

#include "f_VstEditLink.h"
#include "f_BusinessIntf.h"
#include "kvXPDateEdit.h"

namespace kv {

enum TVstEditorKind : uint8_t {
    ekText = 0, ekNumber = 1, ekDate = 2, ekComboBox = 3, ekUnicode = 5, ekSearch = 6, ekDateEdit = 7,
    ekMonthFirst = 8, ekMonthLast = 9
};

// "yyyy-mm" (year in characters 1-4, month in 6-7) to the first or last
// day of that month; the null date when it is no month.
QDate MonthTextToDate(const QString& text);
QDate MonthTextToEndDate(const QString& text);

class TPropertyEditLink : public TVSTEditLink {
    Q_OBJECT
public:
    // (editor control, tree, cell)
    using TEditorEvent = std::function<void(QWidget*, TVSTTree*, const QModelIndex&)>;

    explicit TPropertyEditLink(uint8_t kind) : kind_(kind) {}

    uint8_t Kind() const { return kind_; }
    void SetOnEndEdit(TEditorEvent f) { onEndEdit_ = std::move(f); }
    void SetOnSetValue(TEditorEvent f) { onSetValue_ = std::move(f); }
    void SetOnInitComboBox(TEditorEvent f) { onInitComboBox_ = std::move(f); }
    void SetOnInitSearch(TEditorEvent f) { onInitSearch_ = std::move(f); }
    // The date editors' choice in the calendar; clearing the flag refuses it.
    std::function<void(TDateTime, bool&)> OnSelectDate;

    bool PrepareEdit(TVSTTree* tree, const QModelIndex& index) override;
    bool BeginEdit() override;
    bool EndEdit() override;
    void SetBounds(QRect rect) override;
    // The edits and the date edits take keys of their own (Enter and Tab end,
    // Escape cancels); the other controls end as Qt's editors do.
    bool HandlesKeys() const override { return kind_ == ekText || kind_ == ekNumber || kind_ == ekUnicode || IsDateKind(); }
    // A descendant that answers true refuses every edit.
    virtual bool IsReadOnly() const { return false; }
    // The text the control holds, as it goes into the cell.
    QString EditedText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* MakeControl(TVSTTree* tree);
    bool IsDateKind() const { return kind_ == ekDate || (kind_ >= ekDateEdit && kind_ <= ekMonthLast); }

    uint8_t kind_;
    TEditorEvent onEndEdit_, onSetValue_, onInitComboBox_, onInitSearch_;
    QString original_;
};

// The kit's date edit over a cell of the kinds 2 and 7 ("yyyy-mm-dd"), 8 and
// 9 (months, "yyyy-mm", the calendar at the month, which its month level
// holds by the first day): the cell's text as it stands, an empty cell at
// the minimum date.
TkvXPTrellisDateEdit* NewCellDateEditor(QWidget* parent, uint8_t kind, const QString& cellText);
// What such an editor leaves in its cell: the cell's own text when the clerk
// changed nothing; else the edit's text, a date in the cell's form (a month
// of the kinds 8 and 9 as its first or last day, "yyyy-mm-dd").
QString CellDateEditorText(TkvXPTrellisDateEdit* editor, uint8_t kind, const QString& cellText);
// True when the focus left the date editor's inner edit for a place outside
// the editor and its calendar: the cell's edit ends.
bool LeftCellDateEditor(TkvXPTrellisDateEdit* editor, QObject* watched, QEvent* e);

}  // namespace kv
