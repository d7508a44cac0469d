// The kind half of the instalment row editor without widgets: the inputs
// of each kind's frame, their texts, the computed fields, the snapshot
// that tells whether the row changed and restores it, the date check, and
// the five-year payment plan with its total row.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "f_ARU_YHBA_FQBAMgrIntf.h"

namespace kv {

enum class TFQBAInput { Text, Date, Number, Combo };

// An input of an edit frame; its control name is Name, its property the
// name less the three-letter prefix.
struct TFQBAEditInput {
    const char* Name;
    const char* Label;
    TFQBAInput Kind;
    int Decimals;   // numbers
    int MaxLength;  // 0: no limit
    const char* Hint;
};

// One instalment of the plan; year 999 is the total row.
struct TFQBAPlanRow {
    bool Total = false;
    int Year = 0;
    TDateTime Date;  // 0: not set
    Currency Amount;
};

class TFQBAEditFrame {
public:
    static constexpr int kTotalYear = 999;

    // The frame of the kind; nil for another kind.
    static std::unique_ptr<TFQBAEditFrame> Make(int kind);
    virtual ~TFQBAEditFrame() = default;

    int Kind() const { return kind_; }
    int Width() const { return 768; }
    int Height() const { return height_; }
    const std::vector<TFQBAEditInput>& Inputs() const { return *inputs_; }
    bool HasPlan() const { return kind_ != kFQBA_GPQQ; }

    // An input's text by control name; setting it runs the change rules.
    std::string Text(const std::string& name) const;
    void SetText(const std::string& name, const std::string& text);
    // The instalment-months combo's index (0 for "1").
    int ComboIndex() const { return combo_; }
    void SetComboIndex(int index) { combo_ = index; }

    // Takes the row; with show also the parameters and the row's values
    // into the inputs and the plan. The snapshot is taken in every case.
    void SetDetailItem(IPtr<IARU_YHBA_FQBAItem> row, const std::string& params, bool show);
    IPtr<IARU_YHBA_FQBAItem> Row() const { return row_; }
    // The inputs and the plan into the row.
    virtual void SaveData() = 0;
    bool IsDataChanged() const;
    // The date input must read as a date: false with "%s不是有效的时间。".
    virtual bool CheckData(std::string& msg);
    // The snapshot's values back into the row.
    void RestoreData();
    // The first input whose name contains the text; empty when none does.
    std::string FindControlByProp(const std::string& prop) const;
    bool ItemValid() const { return itemValid_; }
    void SetReadOnly() { readOnly_ = true; }
    bool ReadOnly() const { return readOnly_; }

    // ---- the plan: the years in order, the total row last
    const std::vector<TFQBAPlanRow>& Plan() const { return plan_; }
    // Columns 0 "分期", 1 "计划缴税时间", 2 "计划缴税金额".
    std::string PlanCell(int index, int column) const;
    bool PlanEditable(int index, int column) const;
    // Text typed into a cell; an unreadable date is refused with the
    // information shown and leaves the date empty.
    void PlanNewText(int index, int column, const std::string& text);

protected:
    TFQBAEditFrame(int kind, int height, const std::vector<TFQBAEditInput>& inputs)
        : kind_(kind), height_(height), inputs_(&inputs) {}

    virtual void ReadParams(const std::string& params) { (void)params; }
    virtual void Show() = 0;
    virtual void Changed(const std::string& name) { (void)name; }
    void Assign(const std::string& name, const std::string& text) { texts_[name] = text; }
    void BuildPlan();
    void SavePlan();
    // The date input's check.
    bool CheckDate(const std::string& name, std::string& msg) const;

    static std::string Money(Currency value) { return value.ToString(2); }
    static Currency Number(const std::string& text);
    static int64_t Whole(const std::string& text);
    static std::string DateText(TDateTime date);
    // The row's date from the input, the row's own when it is no date.
    static TDateTime DateOf(const std::string& text, TDateTime current);

    int kind_, height_;
    const std::vector<TFQBAEditInput>* inputs_;
    IPtr<IARU_YHBA_FQBAItem> row_;
    std::vector<std::pair<std::string, std::string>> snapshot_;
    std::vector<TFQBAPlanRow> plan_;
    std::map<std::string, std::string> texts_;
    int combo_ = 0;
    bool itemValid_ = false;
    bool readOnly_ = false;
};

}  // namespace kv
