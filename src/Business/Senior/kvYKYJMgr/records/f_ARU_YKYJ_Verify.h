// What the Verify of every income kind shares: adding findings with the
// result rules (an error gives -1, a hint 1 unless an error came before),
// the three common messages and the money arithmetic of the rules.
#pragma once

#include <functional>
#include <string>

#include "f_ARU_YKYJ_TaxItemImpl.h"
#include "f_WorkDayApportion.h"

namespace kv {


class TVerifier {
public:
    TVerifier(IARU_YKYJ_TaxItem& item, const std::string& rowId, int start)
        : item_(item), rowId_(rowId.empty() ? "-1" : rowId), result_(start) {}

    void Error(const char* prop, const std::string& msg);
    // Result 1 unless an error came before.
    void Hint(const char* prop, const std::string& msg);
    // A hint that fails the row all the same.
    void FailingHint(const char* prop, const std::string& msg);
    // A hint that asks the user; result 1 when nothing was found before.
    void ConfirmHint(const char* prop, const std::string& msg);

    // The common amount rules, each adding an error when it fails.
    void OverMax(const char* prop, Currency v, const char* name) {
        if (v > kMaxAmount) Error(prop, MsgOverMax(name));
    }
    void Negative(const char* prop, Currency v, const char* name) {
        if (v < Currency()) Error(prop, MsgNegative(name));
    }
    void NotZero(const char* prop, Currency v, const char* name) {
        if (!v.IsZero()) Error(prop, MsgNotAllowed(name));
    }

    int Result() const { return result_; }

private:
    IARU_YKYJ_TaxItem& item_;
    std::string rowId_;
    int result_;
};

// Whether v is a whole multiple of step yuan.
bool IsMultipleOf(Currency v, int64_t step);
// The cumulative special additional deductions that go in whole steps
// (children's education, housing loan and rent, continuing education,
// infant care): an error for each amount that is no multiple.
void VerifyDeductionMultiples(TVerifier& v, const TARU_YKYJ_BQZXFJKC& lj);
// The day and payment rules of an apportioned income: days and payments not
// negative, some days in the period, days in whole or half days.
void VerifyWorkDays(TVerifier& v, Currency jnts, Currency jwts, Currency jnzf, Currency jwzf);

// Copies amounts of a source's dotted properties (prefix.name) into a part;
// a text that is no amount raises EConvertError.
void AssignAmounts(IBusinessObject* source, const char* prefix, TBusinessObject& part,
                   std::initializer_list<const char*> names);
// The same into a part read as empty until make gives the part to write,
// at the first amount empty does not read already (a part not made yet is
// made only then).
void AssignAmounts(IBusinessObject* source, const char* prefix, const TBusinessObject& empty,
                   const std::function<TBusinessObject&()>& make, std::initializer_list<const char*> names);
template <class T, class E>
void AssignAmounts(IBusinessObject* source, const char* prefix, TPartField<T, E>& part,
                   std::initializer_list<const char*> names) {
    AssignAmounts(source, prefix, part.Read(), [&part]() -> TBusinessObject& { return part.Edit(); }, names);
}

// The value of a key of a parameter text (the host's reader).
std::string ParamValue(const std::string& params, const std::string& key);

}  // namespace kv
