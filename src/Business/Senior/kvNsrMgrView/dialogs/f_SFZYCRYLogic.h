// What "特殊情形处理" does, without a window: page 1 adds a person whose
// identity the tax authority must confirm first (a resident identity
// number outside the coding rule, or a holder of a taxpayer number), in one
// step or two; page 2 replaces a submitted person's identity by one of the
// merged archive; page 3 deletes a person collected twice.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_TaxNsrIntf.h"

namespace kv {

// The inputs of page 1 as the form shows them: box texts, dates kEmptyDate
// while empty, the tax reasons as names joined by ",".
struct TSFZYCRYInputs {
    std::string NSRSBH, XM, ZZHM, GJ, SFGY, LXDH, SSSY, XB, CSD;
    TDateTime RZSGRQ{kEmptyDate}, CSNY{kEmptyDate}, SCRJSJ{kEmptyDate}, YJLJSJ{kEmptyDate};
};

// The required marks and the enabled inputs by employment type and nationality.
struct TSFZYCRYMarks {
    bool RZSGRQ = false, LXDH = false, CSD = true, SCRJSJ = false, YJLJSJ = false, SSSY = true;
    bool CSDEnabled = true, EntryDatesEnabled = true;
};

// A choice of a search box: its text, the record and the pinyin key.
struct TNsrChoice {
    std::string Text, Key;
    IPtr<INsrItem> Item;
};

class TSFZYCRYLogic {
public:
    static constexpr const char* kPleaseChoose = "－请选择－";
    enum TPage { pgAdd = 0, pgUpdate = 1, pgDelete = 2 };

    explicit TSFZYCRYLogic(IPtr<ITaxNsrManager> manager);

    // The box lists, each with "－请选择－" first.
    const std::vector<std::string>& EmploymentTypes() const { return types_; }
    const std::vector<std::string>& Sexes() const { return sexes_; }
    const std::vector<std::string>& Countries() const { return countries_; }
    const std::vector<std::string>& TaxReasons() const { return reasons_; }
    std::string ResidentCardName() const;

    // ---- page 1
    TSFZYCRYInputs In;
    // 1 "居民身份证号码不符合一般赋码规则", 2 the taxpayer-number holder.
    void SetCase(int kind);
    int Case() const { return case_; }
    int Step() const { return step_; }
    bool ShowsNSRSBH() const { return case_ == 2; }
    bool ShowsZJXX() const { return case_ == 1; }
    bool ShowsGJ() const { return case_ == 2; }
    bool ShowsSSSY() const { return case_ == 2; }
    bool ShowsOther() const { return step_ == 2; }
    // Case 2's first inputs are locked while its second step shows.
    bool FirstInputsEnabled() const { return step_ != 2; }
    int Height() const;
    TSFZYCRYMarks SetMarksByKind();
    const TSFZYCRYMarks& Marks() const { return marks_; }
    // Leaving the number: sex and birth date from it.
    void SfzExit();
    // "下一步" and "上一步" of case 2.
    bool NextStep();
    bool PriorStep();
    // "保存".
    bool Save();
    bool Saved() const { return saved_; }

    INsrItem* AddRecord() const { return add_.get(); }
    void SetDataToNsrItem();
    void SetOtherDataToNsrItem();
    void SetOtherDataToView();
    // 0, or -1 with the record's last error (code 1) of the first rule that fails.
    int NsrItemVerify(INsrItem* item);
    bool QueryNsrInfo(INsrItem* item);
    bool SaveNewNsr(INsrItem* item);
    void ClearInputs();

    // ---- pages 2 and 3
    void ShowPage(int page);
    int Page() const { return page_; }
    void InitNsrInfo();
    const std::vector<TNsrChoice>& NameChoices() const { return names_; }
    const std::vector<TNsrChoice>& NumberChoices() const { return numbers_; }
    // A person chosen in either box.
    void ChoosePerson(INsrItem* item);
    // The search boxes' texts and the chosen person's type name.
    std::string SearchName, SearchNumber, SearchType;
    bool UpdateEnabled() const { return updateEnabled_; }
    // "查询" on page 2, "确定" on page 3; true when the person was updated
    // or deleted.
    bool Update();
    INsrItem* UpdateRecord() const { return update_.get(); }
    bool ApplyBDXX(INsrItem* chosen);

    // Replaceable by tests: the identity look-up of the staff service, the
    // picker of an identity, today.
    std::function<int(int kind, INsrItems* items, IProgressView* progress)> VerifySFZYCRYInfo;
    std::function<IPtr<INsrItem>(INsrItems* items)> SelectNsrInfo;
    std::function<TDateTime()> Today;

private:
    int SetVerifyError(INsrItem* item, const std::string& message);
    int VerifyDates(INsrItem& n);
    bool UpdateIdentity();
    bool DeleteDuplicate();
    IPtr<INsrItems> ListOf(INsrItem* item) const;
    std::string TypeName(const std::string& zzlx) const;

    IPtr<ITaxNsrManager> mgr_;
    IPtr<INsrItem> add_, update_;
    std::vector<std::string> types_, sexes_, countries_, reasons_;
    std::vector<TNsrChoice> names_, numbers_;
    TSFZYCRYMarks marks_;
    int case_ = 1, step_ = 0, page_ = pgAdd;
    bool saved_ = false, updateEnabled_ = false;
};

}  // namespace kv
