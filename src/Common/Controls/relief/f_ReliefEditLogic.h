// The relief summary editor without its window, for every return with a
// relief schedule: one person's summary of an income item with its relief
// lines, edited on a working copy; the matters and natures the dictionary
// offers for the income item and the month, lines added and deleted, the
// check and the save through the return's relief manager, and the steps to
// the neighbouring summaries of the view's list with the question before
// unsaved changes are left. TReliefEditLogicBase is what the editor's
// window binds; TReliefEditLogic holds a return's records.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_DeclareViewPublic.h"
#include "f_PropertyEditLinkEx.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

class TReliefEditLogicBase {
public:
    // The grid's fields (the column layout's field names).
    static constexpr const char* kFields[] = {"XH", "CZ", "JMSX", "JMXZ", "JMJE"};
    static constexpr TColor kOperationColor = 0xF48542;
    static constexpr int kCellMargin = 4, kCellSpacing = 3;

    virtual ~TReliefEditLogicBase() = default;

    // 0 tax reductions, 1 exempt income (the summaries' JMFS).
    int Mode() const { return mode_; }
    bool Editable() const { return editable_; }
    // "减免税额" or "免税收入", and the total's caption "总%s：  ".
    std::string Word() const { return mode_ == 1 ? "免税收入" : "减免税额"; }
    std::string TotalCaption() const { return "总" + Word() + "：  "; }
    // The column layout file of the mode.
    std::string LayoutName() const {
        return mode_ == 1 ? "FLSD_QTFB_JMSXFB_MSSREdit" : "FLSD_QTFB_JMSXFB_JMSXEdit";
    }

    int Index() const { return index_; }
    bool Saved() const { return saved_; }
    bool Changed() const { return changed_; }
    // A cell edited.
    void MarkChanged() { changed_ = true; }
    bool PrevEnabled() const { return index_ > 0 && SummaryCount() > 1; }
    bool NextEnabled() const { return index_ + 1 < SummaryCount(); }

    // The list's summary at Index into the working copy.
    virtual void Load() = 0;
    virtual std::string PersonName() const = 0;
    virtual std::string DocumentType() const = 0;
    virtual std::string DocumentNumber() const = 0;
    virtual std::string ItemName() const = 0;
    virtual std::string TotalText() const = 0;

    virtual int RowCount() const = 0;
    // The line as the grid's item; nil outside the lines.
    virtual IBusinessObject* LineObject(int row) const = 0;
    // By the layout's field names.
    virtual std::string Cell(int row, const std::string& field) const = 0;
    TColor CellColor(int row, const std::string& field) const {
        if (field != "CZ") return 0;
        const std::string text = Cell(row, field);
        return !text.empty() && text != "--" ? kOperationColor : 0;
    }
    bool CanEdit(const std::string& field) const {
        return editable_ && (field == "JMSX" || field == "JMXZ" || field == "JMJE");
    }
    // The record-bound editor of a cell; nil where none edits.
    virtual std::unique_ptr<TPropertyEditLinkEx> NewEditLink(int row, const std::string& field) = 0;

    // The pointer over a cell of the field is the hand: the operation words.
    bool HandCursorOver(const std::string& field) const { return editable_ && field == "CZ"; }
    // Only the names of the line's matter and nature are texts of the
    // record: their columns keep the layout's width and clip, the hint
    // shows the whole name (so a long nature keeps the operation column in view).
    static bool HintsClippedText(const std::string& field) { return field == "JMSX" || field == "JMXZ"; }
    // The hint of a text cell the column clips: its whole text, painted
    // textWidth wide in a column of columnWidth (the cell's margins aside);
    // empty when it fits or the cell holds no text of a record.
    std::string ClippedTextHint(int row, const std::string& field, int textWidth, int columnWidth) const {
        if (!HintsClippedText(field)) return "";
        if (textWidth + 2 * kCellMargin + kCellSpacing <= columnWidth) return "";
        return Cell(row, field);
    }
    // The word of the operation cell under x: with both words, the left
    // half of the column is the first, the right half the second.
    static std::string OperationWordAt(const std::string& text, int x, int columnLeft, int columnWidth) {
        const size_t gap = text.find("  ");
        if (gap == std::string::npos) return text;
        return x < columnLeft + columnWidth / 2 ? text.substr(0, gap) : Trim(text.substr(gap));
    }
    // "增加" (a new line at the end) or "删除" (after the question).
    virtual void RunOperation(int row, const std::string& word, const std::string& column1Caption) = 0;

    // "保存": a change is checked and saved.
    virtual void SaveClicked() {
        if (editable_ && changed_) Save();
    }
    virtual bool Save() = 0;
    // Whether the clerk may leave the summary shown (closing, stepping).
    virtual bool CanLeave() { return !editable_ || !changed_ || AskToLeave(); }
    bool Prev() {
        if (!CanLeave() || index_ <= 0) return false;
        --index_;
        Load();
        return true;
    }
    bool Next() {
        if (!CanLeave() || index_ + 1 >= SummaryCount()) return false;
        ++index_;
        Load();
        return true;
    }

protected:
    // month: the income month, whose days bound the matters offered.
    TReliefEditLogicBase(int mode, int index, bool editable, const std::string& month)
        : mode_(mode), index_(index), editable_(editable) {
        firstDay_ = FormatDateTime("yyyy-mm-dd", GetBaseFuncs()->MonthFirstDay(month));
        lastDay_ = FormatDateTime("yyyy-mm-dd", GetBaseFuncs()->MonthLastDay(month));
    }
    virtual int SummaryCount() const = 0;
    // The question before unsaved changes are left; true: the clerk may go.
    bool AskToLeave() {
        switch (GetUIService()->AskThreeButtons("提示消息", "您的数据尚未保存,是否保存？", "保存;不保存;取消")) {
            case 1: return Save();
            case 2: changed_ = false; return true;
            default: return false;
        }
    }

    int mode_, index_;
    bool editable_, changed_ = false, saved_ = false;
    std::string firstDay_, lastDay_;
};

// A return's relief records, as its relief manager makes them (the
// relief-schedule bases of every return).
template <class Manager>
class TReliefEditLogic : public TReliefEditLogicBase {
    template <class Made>
    using Pointee = std::remove_pointer_t<decltype(std::declval<Made&>().get())>;

public:
    using Summarys = Pointee<decltype(std::declval<Manager&>().NewJMSummarys())>;
    using Summary = Pointee<decltype(std::declval<Manager&>().NewJMSummary())>;
    using LineRecord = Pointee<decltype(std::declval<Manager&>().NewJMItem())>;

    struct TRules {
        // Deleting the only line leaves a new empty one to type into.
        bool RefillWhenEmptied = false;
    };

    // saved is told after each good save.
    TReliefEditLogic(IPtr<Manager> manager, int mode, Summarys* list, int index, std::function<void()> saved,
                     bool editable, const std::string& month, TRules rules)
        : TReliefEditLogicBase(mode, index, editable, month),
          manager_(std::move(manager)),
          list_(list),
          saved_cb_(std::move(saved)),
          rules_(rules) {
        working_ = manager_->NewJMSummary();
    }

    void Load() override {
        if (!list_ || list_->GetCount() == 0) return;
        index_ = std::clamp(index_, 0, list_->GetCount() - 1);
        current_ = list_->GetSummary(index_);
        working_->Assign(current_.get());
        if (working_->GetJMItems()->GetCount() == 0 && editable_) working_->GetJMItems()->Add(NewLine().get());
        changed_ = false;
    }
    std::string PersonName() const override {
        IPtr<INsrItem> p = working_->GetNsr();
        return p ? p->GetXM() : "";
    }
    std::string DocumentType() const override {
        IPtr<INsrItem> p = working_->GetNsr();
        return p ? GetZZLXCodeDict()->GetNameByCode(p->GetZZLX()).Text() : "";
    }
    std::string DocumentNumber() const override {
        IPtr<INsrItem> p = working_->GetNsr();
        return p ? p->GetZZHM() : "";
    }
    std::string ItemName() const override { return GetSDXMCodeDict()->GetNameByCode(working_->GetSDXM()).Text(); }
    std::string TotalText() const override {
        return GetBaseFuncs()->FormatAmount(working_->GetJMJE().ToDouble(), 2);
    }

    int RowCount() const override { return working_->GetJMItems()->GetCount(); }
    IPtr<LineRecord> Line(int row) const {
        return row >= 0 && row < RowCount() ? working_->GetJMItems()->GetJMItem(row) : nullptr;
    }
    IBusinessObject* LineObject(int row) const override { return Line(row).get(); }
    std::string Cell(int row, const std::string& field) const override {
        IPtr<LineRecord> line = Line(row);
        if (!line) return "";
        if (field == "XH") return std::to_string(row + 1);
        if (field == "CZ") return !editable_ ? "--" : row == RowCount() - 1 ? "增加  删除" : "删除";
        IPtr<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
        if (field == "JMSX") return dict->GetJMSXMCByDM(line->GetJMSX());
        if (field == "JMXZ") return dict->GetJMXZMCByDM(mode_, working_->GetSDXM(), line->GetJMSX(), line->GetJMXZ());
        if (field == "JMJE") return FormatMoney(line->GetJMJE());
        return "";
    }
    std::unique_ptr<TPropertyEditLinkEx> NewEditLink(int row, const std::string& field) override {
        IPtr<LineRecord> line = Line(row);
        if (!line || !CanEdit(field)) return nullptr;
        IPtr<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
        const std::string sdxm = working_->GetSDXM();
        std::unique_ptr<TPropertyEditLinkEx> link;
        if (field == "JMSX")
            link = std::make_unique<TComboBoxEditLink>(line.get(), "JMSX", "JMXZ",
                                                       dict->GetJMSXDMListInPeriod(mode_, sdxm, firstDay_, lastDay_),
                                                       dict->GetJMSXMCListInPeriod(mode_, sdxm, firstDay_, lastDay_), true);
        else if (field == "JMXZ")
            link = std::make_unique<TComboBoxEditLink>(
                line.get(), "JMXZ", "", dict->GetJMXZDMListInPeriod(mode_, sdxm, line->GetJMSX(), firstDay_, lastDay_),
                dict->GetJMXZMCListInPeriod(mode_, sdxm, line->GetJMSX(), firstDay_, lastDay_), true);
        else
            link = std::make_unique<TCurrencyEditLink>(line.get(), 2, "JMJE");
        link->OnPropChanged = [this] { changed_ = true; };
        return link;
    }

    void AddLine() {
        working_->GetJMItems()->Add(NewLine().get());
        changed_ = true;
    }
    void RunOperation(int row, const std::string& word, const std::string& column1Caption) override {
        if (!editable_ || !Line(row)) return;
        if (word == "增加") {
            AddLine();
        } else if (word == "删除") {
            if (!GetUIService()->AskYesNo(Format("确认要删除第%d条%s吗？", {row + 1, column1Caption}))) return;
            working_->GetJMItems()->Delete(row);
            if (rules_.RefillWhenEmptied && RowCount() == 0) working_->GetJMItems()->Add(NewLine().get());
            changed_ = true;
        }
    }

    bool Save() override {
        if (manager_->VerifyJMSummary(working_.get()) == -1) {
            ShowErrorInfo("校验失败", manager_->GetLastError().get(), "关闭");
            return false;
        }
        if (manager_->SaveObject(working_.get(), "") == -1) {
            ShowErrorInfo("保存失败", manager_->GetLastError().get(), "关闭");
            return false;
        }
        saved_ = true;
        if (current_) current_->Assign(working_.get());
        if (saved_cb_) saved_cb_();
        changed_ = false;
        GetUIService()->ShowInfo("保存成功。");
        return true;
    }

protected:
    int SummaryCount() const override { return list_ ? list_->GetCount() : 0; }
    // A new line of the summary's person, month, method and item.
    IPtr<LineRecord> NewLine() const {
        IPtr<LineRecord> line = manager_->NewJMItem();
        line->SetKJYWRID(working_->GetKJYWRID());
        line->SetNsr(working_->GetNsr().get());
        line->SetNSRID(working_->GetNSRID());
        line->SetSDYF(working_->GetSDYF());
        line->SetJMFS(working_->GetJMFS());
        line->SetSDXM(working_->GetSDXM());
        return line;
    }

    IPtr<Manager> manager_;
    IPtr<Summarys> list_;
    std::function<void()> saved_cb_;
    TRules rules_;
    IPtr<Summary> working_, current_;
};

}  // namespace kv
