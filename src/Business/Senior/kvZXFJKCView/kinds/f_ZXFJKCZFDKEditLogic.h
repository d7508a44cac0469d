// The housing loan "住房贷款" without a window: a plain form over the one
// house row of the kind's record and its two loans (provident fund and
// commercial). Each input is known by its tag, the property the record's
// check understands; leaving an input copies it into the row and the
// record judges it at once, its reason becoming the input's hint.
#pragma once

#include <map>

#include "f_ZXFJKCAddress.h"
#include "f_ZXFJKCKindEditLogic.h"

namespace kv {

// How an input's text goes into the row.
enum class TLoanCopy : uint8_t { Text, Term, Date, Code, Address, None };
// The kind of control, for the exit handler it gets.
enum class TLoanInput : uint8_t { Edit, DateEdit, Combo, VertList };

struct TLoanField {
    const char* Tag;
    const char* Control;
    TLoanInput Input;
    int Loan;          // 0 the house, 1 the provident fund, 2 the commercial loan
    const char* Prop;  // of the house row or the loan
    TLoanCopy Copy;
    bool ReadOnly;     // shown only
};

// The inputs in the order an untagged copy takes them.
const std::vector<TLoanField>& ZFDKFields();

// What the form shows.
struct TLoanForm {
    std::map<std::string, std::string> Values;  // by tag; a date "yyyy-mm-dd", empty for none
    std::map<std::string, std::string> Hints;   // by tag: the record's reason
    TAddressLevels Address;                     // names
    std::vector<std::string> CertificateNames;  // headed by "－请选择－"
    int Certificate = 0;                        // -1: none
    bool Borrower = true, Premarital = false, PremaritalYesEnabled = true;
    std::string State = "待报送", Source, Updated;
    bool ReadOnly = false;  // every input disabled
};

class TZXFJKCZFDKEditLogic : public TZXFJKCKindEditLogic {
public:
    TZXFJKCZFDKEditLogic();

    void Init(IARU_ZXFJKC_ZRRXXItem* person, int mode) override;
    void GetDataFromView() override;

    // The form fills itself a moment after Init (the widget's timer).
    bool FillPending() const { return fillPending_; }
    void FillTimerFired();

    const TLoanForm& Form() const { return form_; }
    IARU_ZXFJKC_ZFDKZCZB* Main() const { return zb_.get(); }
    IARU_ZXFJKC_ZFDKZCMXB* House() const;

    // An input left with its text (a combo: the chosen name).
    void Left(const std::string& tag, const std::string& text);
    // The address list left with its four names.
    void AddressLeft(const TAddressLevels& names);
    // The radio buttons: "是" (true) or "否" clicked.
    void BorrowerClicked(bool yes);
    void PremaritalClicked(bool yes);
    // "删除贷款信息".
    void ClearClicked();

    // The widget's part: the form changed.
    std::function<void()> OnFormChanged;

private:
    void SetDataToView(bool fresh);
    // Copies the input of the tag into the row (every input for "").
    void CopyToRecord(const std::string& tag);
    void Verify(const std::string& tag, bool refresh);
    void RefreshKCYXQ(const std::string& tag);
    IARU_ZXFJKC_ZFDKZCMXB* EnsureHouse();
    IBusinessObject* Target(IARU_ZXFJKC_ZFDKZCMXB& house, int loan) const;
    void Set(IBusinessObject& target, const std::string& prop, const std::string& value);
    void Notify();

    IPtr<IARU_ZXFJKC_ZFDKZCManager> mgr_;
    IPtr<IARU_ZXFJKC_ZFDKZCZB> zb_;
    std::vector<std::string> certificateCodes_;
    TLoanForm form_;
    bool fillPending_ = false;
};

}  // namespace kv
