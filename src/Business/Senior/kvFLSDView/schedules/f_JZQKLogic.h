// The donation schedule of the classified-income return without its
// widgets: what the attachment views share (month, search fields and their
// boxes, cell texts), the list of the month's donation summaries, the frame
// that edits one person's donation lines on a working copy, and the dialog
// of the persons who have lines but no allowed deduction.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "f_ARU_FLSD_JZXXIntf.h"
#include "f_PropertyEditLinkEx.h"
#include "morvCommon.h"

namespace kv {

// The search panel as typed: the identity type by its shown name, the fill
// state by its box value ("0" 全部 … "3").
struct TQtfbSearch {
    std::string GH, XM, ZZLX, ZZHM;
    std::string TXZT = "0";
};

class TQtfbBaseLogic {
public:
    static constexpr TColor kOperationColor = 16024898;
    static constexpr const char* kPrompt = "－请选择－";

    explicit TQtfbBaseLogic(std::string layoutName);
    virtual ~TQtfbBaseLogic() = default;

    const std::string& Period() const { return sdyf_; }
    std::string MonthTitle() const;
    const std::string& LayoutName() const { return layout_; }

    // The identity-type box: "－请选择－" and the dictionary's names, each
    // with its code ("－请选择－" standing for none).
    static std::vector<std::pair<std::string, std::string>> IdentityTypes();
    // The fill-state box: captions and their values.
    static std::vector<std::pair<std::string, std::string>> FillStates();
    // The box's value as a number, -1 when it is none.
    static int FillStateValue(const std::string& value);
    // A record's property of the field as text.
    static std::string PropertyText(IBusinessObject* record, const std::string& field);
    static std::string IdentityTypeName(INsrItem* person);
    static bool HandCursorOver(const std::string& field) { return field == "CZ"; }
    static TColor CellColor(const std::string& field) { return field == "CZ" ? kOperationColor : 0; }
    // The summary's donation type as the views name it.
    static std::string SummaryTypeText(int32_t jzlx);

protected:
    std::string sdyf_, layout_;
};

// "捐赠情况附表": one row per donation summary of the month.
class TJZQKListLogic : public TQtfbBaseLogic {
public:
    explicit TJZQKListLogic(IPtr<IARU_FLSD_JZXXManager> manager = nullptr);

    IARU_FLSD_JZXXManager& Manager() const { return *manager_; }
    // The first load: the month, the list; true when the persons with lines
    // but no allowed deduction are to be shown.
    bool Start(const TQtfbSearch& search);
    // "查询": false (the rows kept) when the manager failed.
    bool Load(const TQtfbSearch& search);
    // Whether the month's declaration record still allows declaring.
    bool Editable() const;

    int RowCount() const { return summerys_ ? summerys_->GetCount() : 0; }
    IPtr<IARU_FLSD_JZXXSummery> SummaryAt(int row) const;
    std::string Cell(int row, const std::string& field) const;

private:
    IPtr<IARU_FLSD_JZXXManager> manager_;
    IPtr<IARU_FLSD_JZXXSummerys> summerys_;
};

// The edit frame of one summary's donation lines.
class TJZQKEditLogic {
public:
    static constexpr int kCellMargin = 4, kCellSpacing = 3;

    explicit TJZQKEditLogic(IPtr<IARU_FLSD_JZXXManager> manager = nullptr);

    static constexpr const char* kLayout = "FLSD_QTFB_JZQKFB_Edit";
    // Set each time the frame is opened.
    void SetEditable(bool editable) { editable_ = editable; }
    bool Editable() const { return editable_; }
    bool Changed() const { return changed_; }
    // The list's summary copied into the working one.
    void Show(IARU_FLSD_JZXXSummery* summary);
    IARU_FLSD_JZXXSummery* Working() const { return working_.get(); }

    std::string PersonName() const;
    std::string DocumentType() const;
    std::string DocumentNumber() const;
    std::string TypeText() const;
    std::string ActualText() const;
    std::string AllowedText() const;

    int RowCount() const;
    IPtr<IARU_FLSD_JZXXItem> Line(int row) const;
    // By the layout's field names XH, CZ, JZLX, XMMC, SJZDWMC,
    // SJZDWKJYWRBM, JZPZH, JZJE.
    std::string Cell(int row, const std::string& field) const;
    TColor CellColor(int row, const std::string& field) const;
    bool CanEdit(const std::string& field) const;
    std::unique_ptr<TPropertyEditLinkEx> NewEditLink(int row, const std::string& field);
    void MarkChanged() { changed_ = true; }
    bool HandCursorOver(const std::string& field) const { return editable_ && field == "CZ"; }
    std::string ClippedTextHint(int row, const std::string& field, int textWidth, int columnWidth) const;

    static std::string OperationWordAt(const std::string& text, int x, int columnLeft, int columnWidth);
    // "增加" or "删除" (after the question).
    void RunOperation(int row, const std::string& word);

    // "保存": false with the manager's reason shown, the lines kept.
    bool Save();
    // "返回": false stays on the frame; saved tells whether the question saved.
    bool Leave(bool& saved);

private:
    IPtr<IARU_FLSD_JZXXItem> NewLine() const;
    bool MixedType() const;

    IPtr<IARU_FLSD_JZXXManager> manager_;
    IPtr<IARU_FLSD_JZXXSummery> working_, current_;
    bool editable_ = false, changed_ = false;
};

// "捐赠情况表错误提示": the persons with lines but no allowed deduction.
class TJZQKErrorInfoLogic {
public:
    static constexpr const char* kLayout = "FLSD_QTFB_JZQKFB_ErrorInfo";
    static constexpr const char* kNoDeduction = "未填写准予扣除的捐赠额，无需填写捐赠情况附表";

    TJZQKErrorInfoLogic(std::string sdyf, IPtr<IARU_FLSD_JZXXManager> manager = nullptr);

    void Fill();
    int RowCount() const { return int(rows_.size()); }
    IBusinessObject* Row(int row) const;
    std::string Cell(int row, const std::string& field) const;
    // "立即清除": false with the manager's reason shown.
    bool Clear();

private:
    std::string sdyf_;
    IPtr<IARU_FLSD_JZXXManager> manager_;
    std::vector<IPtr<IARU_FLSD_JZXXSummery>> rows_;
};

}  // namespace kv
