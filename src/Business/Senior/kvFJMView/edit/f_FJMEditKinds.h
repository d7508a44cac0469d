// The income-record dialogs of the non-residents' return as data: the
// thirteen kinds with their item codes, sub-items, added controls and
// bindings, hidden and relabelled controls and label hints; and the rules
// in which the kinds differ (the applicable formula and the income split,
// the exemptions that follow the income, the labour sub-items by
// employment type, the interest and property-transfer choices). The
// dialog logic reads the kind from here instead of one class a kind.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "f_Currency.h"

namespace kv {

// The fullwidth placeholder of the sub-item and other choice lists.
inline constexpr const char* kFJMChoose = "－请选择－";
// The placeholder of the applicable-formula list (ASCII hyphens).
inline constexpr const char* kFJMChooseFormula = "-请选择-";
inline constexpr const char* kFJMChooseSubItem = "请选择一个所得项目！";
inline constexpr const char* kFJMExemptOverLimit = "免税收入不能大于年平均工资的3倍！";

// What sets a kind's dialog apart from the others.
enum class TFJMEditRule {
    None,
    Formula,      // applicable formula and the income split
    Termination,  // exemption up to three average annual wages
    Bonus,        // the month's wage row must exist
    Pension,      // exemption a quarter of the income
    Author,       // the expense shown, JCFY the record's only choice
    Royalty,      // treaty rate
    Labour,       // sub-items by employment type
    Interest,     // reduced ratio, exempt interest, the lapsed pension item
    Lease,        // the rate is chosen
    Transfer,     // proof of the original value decides deductions and rates
    Incidental,   // the awards exempt in full
};

struct TFJMEditKind {
    std::string Kind;       // the manager's kind name ("WJRZCGZXJ")
    std::string Dialog;     // the dialog's name, for logging
    std::string Code;       // the income item the dialog opens with
    TFJMEditRule Rule = TFJMEditRule::None;
    // The sub-item list's control and its codes after the placeholder;
    // empty for the kinds of one income item.
    std::string SubItemControl;
    std::vector<std::string> SubItems;
    // One row per person and month: a picked person's stored row is loaded.
    bool OneRowPerPerson = false;
    // Bound after the base bindings, in this order: (property, control).
    std::vector<std::pair<std::string, std::string>> Bindings;
    std::vector<std::string> Hidden, Shown;
    std::vector<std::pair<std::string, std::string>> Captions;  // (control, caption)
    std::vector<std::string> LabelHints;
    // The exemption follows the income on leaving it (pension) or takes the
    // income for the sub-items listed.
    std::vector<std::string> ExemptFromIncome;
};

// The base bindings of every dialog, in binding order: (property, control).
const std::vector<std::pair<std::string, std::string>>& FJMBaseBindings();
// The thirteen kinds in the order of the category configuration.
const std::vector<TFJMEditKind>& FJMEditKinds();
// The kind of a manager's kind name or of one of its income items; nil.
const TFJMEditKind* FJMEditKindOf(const std::string& kindOrCode);
// The base bindings followed by the kind's.
std::vector<std::pair<std::string, std::string>> FJMBindingsOf(const TFJMEditKind& kind);
// The control a finding of a property is shown at: the bound control, else
// "edt" or "cbx" with the property when the dialog has such a control
// (has answers that), else empty.
std::string FJMHintControl(const std::vector<std::pair<std::string, std::string>>& bindings,
                           const std::string& propName, const std::function<bool(const std::string&)>& has);

// ---- the applicable formula
// The formula codes the list offers, in order ("0" to "6").
const std::vector<std::string>& FJMFormulaCodes();
// The income comes from the split (income grey, the split button on) for
// an offered formula; "7", "8" and none leave the income typed.
bool FJMIncomeFromSplit(const std::string& sygs);

// ---- exemptions
// Termination: the exemption the income gives under the limit (three
// average annual wages), as two-decimal text.
std::string FJMTerminationExempt(Currency sre, Currency limit);
bool FJMTerminationExemptTooHigh(Currency mssd, Currency limit);
// The tip of the termination dialog.
std::string FJMTerminationTip(Currency averageWage);
// A quarter of the income, to the cent.
Currency FJMPensionExempt(Currency sre);
// The typed exemption of the lapsed pension item raised to a quarter.
Currency FJMLapsedPensionExempt(Currency sre, Currency typed);
// The kind's sub-item whose exemption is the whole income.
bool FJMExemptInFull(const TFJMEditKind& kind, const std::string& code);

// ---- labour remuneration
// The default sub-item of a person's employment type.
std::string FJMLabourDefault(const std::string& rzsglx);
// The sub-items offered for the record's item or the default.
std::vector<std::string> FJMLabourSubItems(const std::string& recordCode, const std::string& defaultCode,
                                           bool hasPerson);

// ---- interest
bool FJMReducedRatioEnabled(const std::string& code);
// Saving is refused for the lapsed pension item.
bool FJMSaveAllowed(const std::string& code);

// ---- property transfer
// The rate choices of the sub-item with proof or without, from the
// record's list (one rate a line).
std::vector<std::string> FJMTransferRates(const std::string& code, bool proven, const std::vector<std::string>& rates);
// The proof flag a freshly chosen sub-item starts with.
int FJMTransferProofOf(const std::string& code);
// "否" is offered for the auction only.
bool FJMTransferNoOffered(const std::string& code);

// The sub-item list's text is a choice.
bool FJMSubItemChosen(const std::string& text);

}  // namespace kv
