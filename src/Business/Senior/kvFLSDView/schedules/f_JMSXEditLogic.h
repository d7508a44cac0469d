// The relief summary editor of the classified-income return without its
// window: one person's summary of an income item with its relief lines,
// edited on a working copy; the items and natures the dictionary offers for
// the income item and the month, lines added and deleted, the check and the
// save through the relief manager, and the steps to the neighbouring
// summaries of the view's list with the question before unsaved changes
// are left.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_PropertyEditLinkEx.h"

namespace kv {

class TJMSXEditLogic {
public:
    static constexpr TColor kOperationColor = 16024898;
    static constexpr int kCellMargin = 4, kCellSpacing = 3;

    // mode: 0 tax reductions, 1 exempt income; saved is told after each
    // good save; manager nil: the module's relief manager.
    TJMSXEditLogic(int mode, IARU_FLSD_JMSummarys* list, int index, std::function<void()> saved,
                   IPtr<IARU_FLSD_JMXXManager> manager = nullptr);

    int Mode() const { return mode_; }
    bool Editable() const { return editable_; }
    std::string Word() const { return mode_ == 1 ? "免税收入" : "减免税额"; }
    std::string TotalCaption() const { return "总" + Word() + "：  "; }
    std::string LayoutName() const {
        return mode_ == 1 ? "FLSD_QTFB_JMSXFB_MSSREdit" : "FLSD_QTFB_JMSXFB_JMSXEdit";
    }

    int Index() const { return index_; }
    bool Saved() const { return saved_; }
    bool Changed() const { return changed_; }
    bool PrevEnabled() const { return index_ > 0; }
    bool NextEnabled() const { return list_ && index_ + 1 < list_->GetCount(); }

    // The list's summary at Index into the working copy.
    void Load();
    std::string PersonName() const;
    std::string DocumentType() const;
    std::string DocumentNumber() const;
    std::string ItemName() const;
    std::string TotalText() const;

    int RowCount() const;
    IPtr<IARU_FLSD_JMItem> Line(int row) const;
    // By the layout's field names XH, CZ, JMSX, JMXZ, JMJE.
    std::string Cell(int row, const std::string& field) const;
    TColor CellColor(int row, const std::string& field) const;
    bool CanEdit(const std::string& field) const;
    // The record-bound editor of a cell; nil where none edits.
    std::unique_ptr<TPropertyEditLinkEx> NewEditLink(int row, const std::string& field);
    void MarkChanged() { changed_ = true; }

    bool HandCursorOver(const std::string& field) const { return editable_ && field == "CZ"; }
    // The whole text of a text cell the column clips (textWidth painted in
    // columnWidth); empty when it fits.
    std::string ClippedTextHint(int row, const std::string& field, int textWidth, int columnWidth) const;
    // The word of the operation cell under x: with both words the left half
    // of the column is the first, the right half the second.
    static std::string OperationWordAt(const std::string& text, int x, int columnLeft, int columnWidth);
    // "增加" (a new line at the end) or "删除" (after the question).
    void RunOperation(int row, const std::string& word, const std::string& column1Caption);

    // "保存": a change is checked and saved.
    void SaveClicked();
    bool Save();
    // Whether the clerk may leave the summary shown (closing, stepping).
    bool CanLeave();
    bool Prev();
    bool Next();

private:
    IPtr<IARU_FLSD_JMItem> NewLine() const;

    IPtr<IARU_FLSD_JMXXManager> manager_;
    int mode_;
    IPtr<IARU_FLSD_JMSummarys> list_;
    int index_;
    std::function<void()> saved_cb_;
    IPtr<IARU_FLSD_JMSummary> working_, current_;
    bool editable_ = false, changed_ = false, saved_ = false;
    std::string firstDay_, lastDay_;
};

}  // namespace kv
