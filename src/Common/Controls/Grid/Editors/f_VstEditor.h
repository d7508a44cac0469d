// The cell editors views hand a grid from OnCreateEditor: one link class
// for the editor kinds of a cell, each with a fresh control per edit.
//   0 text, 1 number with 2 decimals (the kit's edit), 2 and 7 a date,
//   8 a month written back as its first day, 9 as its last day (one date
//   editor, until the kit's own date edit takes them), 3 a drop-down list
//   filled by OnInitComboBox, 5 the kit's Unicode edit.
// The search box (kind 6) waits for the kit's search box; it, kind 4 and
// kinds above 9 refuse the edit, as a descendant's IsReadOnly does.
#pragma once

#include <QDate>

#include "f_VstEditLink.h"
#include "f_BusinessIntf.h"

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
    // The date editors' date choice.
    std::function<void(QDate)> OnSelectDate;

    bool PrepareEdit(TVSTTree* tree, const QModelIndex& index) override;
    bool BeginEdit() override;
    bool EndEdit() override;
    void SetBounds(QRect rect) override;
    // Only the edits take keys of their own; the other controls end as Qt's editors do.
    bool HandlesKeys() const override { return kind_ == ekText || kind_ == ekNumber || kind_ == ekUnicode; }
    // A descendant that answers true refuses every edit.
    virtual bool IsReadOnly() const { return false; }
    // The text the control holds, as it goes into the cell.
    QString EditedText() const;

private:
    QWidget* MakeControl(TVSTTree* tree);
    bool IsDateKind() const { return kind_ == ekDate || kind_ >= ekDateEdit; }

    uint8_t kind_;
    TEditorEvent onEndEdit_, onSetValue_, onInitComboBox_, onInitSearch_;
    QString original_;
    bool touched_ = false;
};

// The date editor of the kinds 2, 7, 8 and 9: an empty cell starts at the
// minimum date shown as an empty text; months show "yyyy-MM".
QWidget* NewCellDateEditor(QWidget* parent, uint8_t kind, const QString& cellText);
// Its text: empty at the minimum date.
QString CellDateEditorText(QWidget* editor);

}  // namespace kv
