// What every kind editor of the per-taxpayer editor does, without a window.
// TZXFJKCKindEditLogic is the contract the editor calls: Init over the
// shared person record and the view mode (edits survive a tab switch),
// GetDataFromView and the change flag. TZXFJKCGridKindLogic is a kind shown
// as one grid: a table of columns (caption, property, what the cell shows,
// its editor and when, the combo's filler and the end-edit rule) over the
// kind's main record and its rows, with the shared add, delete and the
// checked end of a cell edit.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "f_ARU_ZXFJKC_Intf.h"
#include "f_ZXFJKCViewHelpers.h"

namespace kv {

// View modes: 0 add, 1 modify, 2 browse.
enum TZXFJKCViewMode : int { vmAdd = 0, vmModify = 1, vmBrowse = 2 };

class TZXFJKCKindEditLogic {
public:
    virtual ~TZXFJKCKindEditLogic() = default;

    // Shows the person's data of the kind, unless the editor already holds
    // that very person.
    virtual void Init(IARU_ZXFJKC_ZRRXXItem* person, int mode) = 0;
    // Puts the kind's record into the person record.
    virtual void GetDataFromView() = 0;
    // The list's record the editor was opened with (nil when adding).
    virtual void SetOpenedWith(IARU_ZXFJKC_ZRRXXItem* given) { (void)given; }
    virtual bool Changed() const { return changed_; }
    int Mode() const { return mode_; }
    IARU_ZXFJKC_ZRRXXItem* Person() const { return person_.get(); }

protected:
    IPtr<IARU_ZXFJKC_ZRRXXItem> person_;
    int mode_ = vmAdd;
    bool changed_ = false;
};

// A combo cell's entries: the names shown and the values behind them, and
// the one chosen.
struct TZXFJKCChoices {
    std::vector<std::string> Names, Values;
    int Selected = 0;
};

// What a grid cell shows.
enum class TCellShow : uint8_t {
    RowNumber, Text, Relation, ChildIDType, Date, Month, Nationality, Verify, EduStage, Share, Source, UpdateDate,
    State,
    // The kind's own text (KindText): a name in a dictionary of the kind.
    Kind
};

// Editor kinds as the kit's cell editors know them (TVstEditorKind).
inline constexpr uint8_t kNoEditor = 255;
// The house address's four levels, an editor of the kind's own that the
// kit's cell editor leaves alone.
inline constexpr uint8_t kAddressEditor = 4;

struct TKindColumn {
    const char* Caption;
    const char* Prop;  // the row's property; empty for computed cells
    int Width;
    bool Required;     // the header's "*"
    TCellShow Show;
    uint8_t Editor = kNoEditor;
    // When the editor opens on a row; unset: always.
    std::function<bool(IARU_ZXFJKC_SBMXB&)> When;
    // Month cells: 0 the first day, 1 the last; dates of birth 2 (the text).
    int DateMode = 2;
};

class TZXFJKCGridKindLogic : public TZXFJKCKindEditLogic {
public:
    explicit TZXFJKCGridKindLogic(IPtr<IARU_ZXFJKC_KindManager> manager);

    void Init(IARU_ZXFJKC_ZRRXXItem* person, int mode) override;
    void GetDataFromView() override;

    const std::vector<TKindColumn>& Columns() const { return columns_; }
    // The rows as the grid shows them (SetDataToView).
    const std::vector<IARU_ZXFJKC_SBMXB*>& Rows() const { return rows_; }
    IARU_ZXFJKC_SBZB* Main() const { return zb_.get(); }
    bool AddEnabled() const { return addEnabled_; }
    bool DeleteEnabled() const { return deleteEnabled_; }

    std::string CellText(int row, int column) const;
    // The editor of a cell (kNoEditor: none); a nationality box's choices
    // are prepared in the nationality manager before it opens.
    uint8_t EditorOf(int row, int column);
    TZXFJKCChoices ComboChoices(int row, int column) const;
    // The cell editor's text; false when nothing changed or the row's check
    // refused it (its reason shown, the row kept).
    bool EndEdit(int row, int column, const std::string& text);

    void Add();
    // The focused row (-1: none).
    virtual void Delete(int row);
    // What a search box of a cell offers and shows; by default the
    // nationality manager's choices.
    virtual TGJDQMgr::TBoxState SearchState(int row, int column);

    // Called after the widget changed the rows (SetDataToView).
    std::function<void()> OnRowsChanged;

protected:
    virtual IPtr<IARU_ZXFJKC_SBZB> KindOf(IARU_ZXFJKC_ZRRXXItem& person) = 0;
    virtual void SetKindOf(IARU_ZXFJKC_ZRRXXItem& person, IARU_ZXFJKC_SBZB* zb) = 0;
    // The combo of a column; empty Names: not a combo of this kind.
    virtual TZXFJKCChoices KindChoices(IARU_ZXFJKC_SBMXB& row, int column) const = 0;
    // Writes the editor's text into the copy; the property changed, empty
    // when nothing did.
    virtual std::string WriteValue(IARU_ZXFJKC_SBMXB& copy, int column, const std::string& text);
    // The kind's rules once the row's check passed; false refuses the edit.
    virtual bool AfterChange(IARU_ZXFJKC_SBMXB& before, IARU_ZXFJKC_SBMXB& copy, const std::string& prop) = 0;
    // A new row's values beyond the person key and the source.
    virtual void NewRow(IARU_ZXFJKC_SBMXB& row) { (void)row; }
    // The nationality manager's preparation before a box opens.
    virtual void BeforeSearch(IARU_ZXFJKC_SBMXB& row, int column) { (void)row, (void)column; }
    // A TCellShow::Kind cell.
    virtual std::string KindText(IARU_ZXFJKC_SBMXB& row, int column) const { (void)row, (void)column; return {}; }
    virtual bool CanEdit(IARU_ZXFJKC_SBMXB& row) const;
    // The rows the grid shows and the scratch copy of one.
    virtual IPtr<IARU_ZXFJKC_SBMXBItems> RowList() const;
    virtual IPtr<IARU_ZXFJKC_SBMXB> NewRowObject();
    // The reason the row's check gave.
    virtual std::string RefusalText(IARU_ZXFJKC_SBMXB& copy);
    // Takes the main record the grid shows (the page's own copy).
    void Bind(IPtr<IARU_ZXFJKC_SBZB> zb);
    // The shared rule of a re-edited row: a deleted one is restored with a
    // notice, a submitted one marked modified.
    static void MarkModified(IARU_ZXFJKC_SBMXB& copy);
    void SetDataToView();

    std::vector<TKindColumn> columns_;
    IPtr<IARU_ZXFJKC_KindManager> mgr_;
    IPtr<IARU_ZXFJKC_SBZB> zb_;

    bool addEnabled_ = true, deleteEnabled_ = true;

private:
    void DoInitForm();

    std::vector<IARU_ZXFJKC_SBMXB*> rows_;
};

// One grid of a page that shows several over one main record (the degrees
// and the qualifications of continuing education, the supported persons
// and the co-supporters of the elderly): the page makes the record, the
// grid shows its own list of it.
class TZXFJKCSectionLogic : public TZXFJKCGridKindLogic {
public:
    using TZXFJKCGridKindLogic::TZXFJKCGridKindLogic;
    void Init(IARU_ZXFJKC_ZRRXXItem* person, int mode) override {
        person_ = person;
        mode_ = mode;
    }
    void Attach(IARU_ZXFJKC_ZRRXXItem* person, int mode, IPtr<IARU_ZXFJKC_SBZB> zb) {
        Init(person, mode);
        Bind(std::move(zb));
    }
    // The page puts the record into the person.
    void GetDataFromView() override {}

protected:
    IPtr<IARU_ZXFJKC_SBZB> KindOf(IARU_ZXFJKC_ZRRXXItem&) override { return nullptr; }
    void SetKindOf(IARU_ZXFJKC_ZRRXXItem&, IARU_ZXFJKC_SBZB*) override {}
};

// The choices with the value chosen (the first when absent).
TZXFJKCChoices ChoicesOf(std::vector<std::string> names, std::vector<std::string> values, const std::string& chosen);
// A share as the cells write it: no decimals ("50"); 0 shows "－请选择－".
std::string ShareText(Currency share);
// The share of a text; 0 for no number.
Currency ShareOf(const std::string& text);

}  // namespace kv
