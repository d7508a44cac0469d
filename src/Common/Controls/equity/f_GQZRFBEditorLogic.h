// The equity-transfer schedule editor without its window: one header of
// the month's schedule on a working copy, the declarer and the invested
// enterprise, the detail rows of transferor parts and transferees in 18
// columns, the rows added and deleted, the check of everything and the
// save, and the steps to the neighbouring headers with the question
// before unsaved changes are left. A declared month is only shown.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "f_GQZREquityModule.h"

namespace kv {

// How a column's cell is edited.
enum class TGQZRCellEditor { None, Edit, Search, List };
enum class TGQZRCellKind { Text, Amount, Yes, TransfereeType, Province, Relation, Row, Person };

struct TGQZRColumn {
    const char* Field;
    const char* Caption;
    int Width;
    TGQZRCellEditor Editor;
    TGQZRCellKind Kind;
    const char* Property;  // of the detail row; empty for the shown-only columns
    int Decimals;
    int MaxLength;  // 0: no limit
    bool Right;     // right-aligned
};

// The grid's 18 columns; the first four are fixed.
const std::vector<TGQZRColumn>& GQZRColumns();

// The header's inputs: the declarer (0 the agent, 1 the invested
// enterprise), the enterprise's texts by property and the transfer date.
struct TGQZRHeaderForm {
    int Declarer = 0;
    std::map<std::string, std::string> Texts;
    TDateTime GQZRSJ;  // 0: none
};

class TGQZRFBEditorLogic {
public:
    static constexpr int kFirstEditable = 3;
    // The header's text properties, as the controls are named after them.
    static const std::vector<std::string>& HeaderProps();

    TGQZRFBEditorLogic(std::shared_ptr<TGQZREquityModule> module, int index);

    bool Declared() const { return declared_; }
    int Index() const { return index_; }
    bool PrevEnabled() const;
    bool NextEnabled() const;

    void Load();
    IGQZR_ItemData* Working() const { return working_.get(); }
    TGQZRHeaderForm ReadHeader() const;
    void WriteHeader(const TGQZRHeaderForm& form);
    bool HeaderReadOnly(const std::string& prop, const TGQZRHeaderForm& form) const;
    // A click on a declarer: the enterprise's fields reset (the agent's
    // code and name for the invested enterprise), the rows brought to the
    // agent as transferee when the agent declares.
    void ChooseDeclarer(int declarer, TGQZRHeaderForm& form);

    int RowCount() const;
    IPtr<IGQZR_MXItem> Row(int row) const;
    std::string Cell(int row, int column) const;
    bool CanEdit(int row, int column) const;
    // The lines a list or search cell offers.
    std::vector<std::string> Choices(int column) const;
    // Writes a cell's text into its row; false refuses it (the editor stays).
    bool SetCell(int row, int column, const std::string& text);

    void AddRow(const TGQZRHeaderForm& form);
    void DeleteRow(int row);

    // explicitSave: 保存; false: closing or stepping, which ask first.
    bool Save(bool explicitSave, const TGQZRHeaderForm& form);
    bool Step(int delta, const TGQZRHeaderForm& form);

private:
    IPtr<IGQZR_MXItem> NewRow(bool agentDeclares) const;
    void ToAgentTransferee(IGQZR_MXItem& row) const;

    std::shared_ptr<TGQZREquityModule> module_;
    int index_;
    bool declared_ = false;
    IPtr<IGQZR_ItemData> stored_, snapshot_, working_;
};

}  // namespace kv
