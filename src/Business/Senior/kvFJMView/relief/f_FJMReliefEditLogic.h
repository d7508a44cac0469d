// The relief summary editor without its window: one person's relief
// summary of an income item with its relief lines, edited on a working
// copy; the items and natures offered for the income item and the month,
// the lines added and deleted, the check and save through the relief
// manager, and the steps to the neighbouring summaries of the view's list
// with the question before unsaved changes are left.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_PropertyEditLinkEx.h"

namespace kv {

class TFJMReliefEditLogic {
public:
    // The grid's fields (the column layout's field names).
    static constexpr const char* kFields[] = {"XH", "CZ", "JMSX", "JMXZ", "JMJE"};
    static constexpr TColor kOperationColor = 0xF48542;

    // mode: 0 tax reductions, 1 exempt income (the summaries' JMFS).
    TFJMReliefEditLogic(int mode, IARU_FJM_JMSummarys* list, int index, std::function<void()> onSaved);

    int Mode() const { return mode_; }
    bool Editable() const { return editable_; }
    // "减免税额" or "免税收入", and the total's caption "总%s：  ".
    std::string Word() const { return mode_ == 1 ? "免税收入" : "减免税额"; }
    std::string TotalCaption() const { return "总" + Word() + "：  "; }
    // The column layout file of the mode.
    std::string LayoutName() const;

    int Index() const { return index_; }
    bool Saved() const { return saved_; }
    bool Dirty() const { return dirty_; }
    bool PrevEnabled() const;
    bool NextEnabled() const;

    // Takes the list's summary at Index into the working copy.
    void Load();
    std::string PersonName() const;
    std::string DocumentType() const;
    std::string DocumentNumber() const;
    std::string ItemName() const;
    std::string TotalText() const;

    int RowCount() const;
    IPtr<IARU_FJM_JMItem> Line(int row) const;
    std::string Cell(int row, const std::string& field) const;
    TColor CellColor(int row, const std::string& field) const;
    bool CanEdit(const std::string& field) const;
    // The record-bound editor of a cell; nil where none edits.
    std::unique_ptr<TPropertyEditLinkEx> NewEditLink(int row, const std::string& field);
    // A cell edited.
    void MarkDirty() { dirty_ = true; }

    // The pointer over a cell of the field is the hand: the operation words.
    bool HandCursorOver(const std::string& field) const { return editable_ && field == "CZ"; }
    // The hint of a text cell the column clips: its whole text, painted
    // textWidth wide in a column of columnWidth (the cell's margins aside);
    // empty when it fits or the cell holds no text of a record.
    std::string ClippedTextHint(int row, const std::string& field, int textWidth, int columnWidth) const;
    static constexpr int kCellMargin = 4, kCellSpacing = 3;

    // The word of the operation cell under x: with both words, the left
    // half of the column is the first, the right half the second.
    static std::string OperationWordAt(const std::string& text, int x, int columnLeft, int columnWidth);
    // "增加" (a new line at the end) or "删除" (after the question).
    void RunOperation(int row, const std::string& word, const std::string& column1Caption);
    void AddLine();

    // 保存: a change, or a total the lines do not add up to, is checked
    // and saved; otherwise nothing needed saving.
    void SaveClicked();
    bool Save();
    // Whether the clerk may leave the summary shown (closing, stepping).
    bool CanLeave();
    bool Prev();
    bool Next();

    // Whether two summaries differ for the leave check.
    static bool Differ(IARU_FJM_JMSummary* a, IARU_FJM_JMSummary* b);

private:
    IPtr<IARU_FJM_JMItem> NewLine() const;

    IPtr<IARU_FJM_JMXXManager> manager_;
    int mode_;
    IPtr<IARU_FJM_JMSummarys> list_;
    int index_;
    std::function<void()> onSaved_;
    IPtr<IARU_FJM_JMSummary> working_, current_;
    bool editable_ = false, dirty_ = false, saved_ = false;
    std::string firstDay_, lastDay_;
};

}  // namespace kv
