// The income lists' in-place cell editor without its widget, for the
// non-residents' and the classified-income lists alike: one value of a
// row typed into the grid, a copy of the row recomputed, checked and saved
// at once as an update; the row takes the copy only once it is saved. The
// two returns differ in their record and manager and in a few rules
// (TTaxCellRules); the walk on Enter and Tab is the kit's.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ARUEditLogic.h"
#include "f_ARU_FJM_MgrIntf.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_CellWalk.h"

namespace kv {

// Where the returns' cell editors part.
struct TTaxCellRules {
    // A check that found hints only: told before the save (false: saved
    // without a message).
    bool TellHints = true;
    // A check that found errors: true hands the findings to the return's
    // message routine under the column's caption, which lets the save go
    // on when they were hints only; false tells the first finding.
    bool FindingsRoutine = false;
    // The tax-deferred pension's exemption follows its income.
    bool PensionRule = true;
    // A failed save: the result box of the manager's error (true) or an
    // information box "报表编辑：" with its text (false).
    bool ResultBox = true;
};

// What a list's in-place cell editor asks of the list: the column of a
// caption, how a row's cell takes input, and the typed text into the row.
class TCellEditRules {
public:
    struct TCell {
        bool ReadOnly = true;
        // false: the edit takes any text.
        bool Styled = false;
        TInputStyle Style = ISText;
        int Decimals = 2;
    };

    virtual ~TCellEditRules() = default;
    // The column description of a header caption; nil when there is none.
    virtual IPtr<IColumnInfo> ColumnOf(const std::string& caption) const = 0;
    // Whether the row's cell can be edited, and how.
    virtual bool PrepareCell(IBusinessObject* row, const std::string& caption, TCell& cell) const = 0;
    // The typed text into the row: true when done, false to go on editing
    // (the row keeps its values).
    virtual bool End(IBusinessObject* row, const std::string& caption, const std::string& oldText,
                     const std::string& newText) = 0;
};

class TTaxCellEditLogic : public TCellEditRules {
public:
    // How the edit control takes input.
    enum TInput { Plain, Whole, Money, Price };

    // The record side of one return.
    class TRecords {
    public:
        virtual ~TRecords() = default;
        virtual IPtr<IColumnInfos> Columns() = 0;
        // A copy of the row to work on; nil when the row is not of the
        // return's record or no copy can be made.
        virtual IPtr<IBusinessObject> CopyOf(IBusinessObject* row) = 0;
        virtual bool SetText(IBusinessObject* copy, const std::string& caption, const std::string& text,
                             std::string& failure) = 0;
        virtual std::string SDXM(IBusinessObject* row) = 0;
        virtual void SetTagValue(IBusinessObject* copy, const std::string& key, const std::string& value) = 0;
        virtual void ApplyPensionRule(IBusinessObject* copy) = 0;
        virtual bool Calc(IBusinessObject* copy) = 0;
        // 0 no finding, 1 hints only, -1 an error.
        virtual int Verify(IBusinessObject* copy) = 0;
        virtual std::string Findings(IBusinessObject* copy) = 0;
        virtual std::string FirstFinding(IBusinessObject* copy) = 0;
        virtual bool Save(IBusinessObject* copy) = 0;
        virtual IPtr<IErrorInfo> LastError() = 0;
        virtual void Assign(IBusinessObject* row, IBusinessObject* copy) = 0;
    };

    // The manager is initialised first when it is not; afterSave runs
    // after every save.
    TTaxCellEditLogic(IARU_FJM_TaxItemManager* manager, std::function<void()> afterSave = {});
    TTaxCellEditLogic(IARU_FLSD_TaxItemManager* manager, std::function<void()> afterSave = {});
    TTaxCellEditLogic(std::unique_ptr<TRecords> records, const TTaxCellRules& rules, std::function<void()> afterSave);
    ~TTaxCellEditLogic() override;

    const TTaxCellRules& Rules() const { return rules_; }
    IPtr<IColumnInfo> ColumnOf(const std::string& caption) const override;
    // Whole numbers, money or four-decimal prices by the column.
    bool PrepareCell(IBusinessObject* row, const std::string& caption, TCell& cell) const override;
    // Whether the column can be edited: the input kind, read-only flag and
    // the column's property.
    bool Prepare(const std::string& caption, TInput& input, bool& readOnly, std::string& prop) const;
    // The typed text into the row: true when done (unchanged, not a row of
    // the return or saved), false to go on editing (the row keeps its values).
    bool End(IBusinessObject* row, const std::string& caption, const std::string& oldText,
             const std::string& newText) override;

private:
    bool Save(IBusinessObject* row, IBusinessObject* copy);

    std::unique_ptr<TRecords> records_;
    TTaxCellRules rules_;
    std::function<void()> afterSave_;
};

}  // namespace kv
