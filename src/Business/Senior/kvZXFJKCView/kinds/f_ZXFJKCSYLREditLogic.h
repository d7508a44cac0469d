// The support of the elderly "赡养老人" without a window: a header (only
// child, the sharing method, this year's monthly amount), the supported
// persons and the co-supporters, each a grid over the page's record. The
// identity rules fill the birth date and the nationality; the deduction
// begins the month a parent turns 60, and a stored start that says
// otherwise is corrected and saved when the page opens.
#pragma once

#include "f_ZXFJKCKindEditLogic.h"

namespace kv {

// What the header shows.
struct TSYLRHeader {
    bool OnlyChild = false, NotOnlyChild = false;
    bool RadiosEnabled = true, SharingEnabled = true, AmountEnabled = true;
    bool SharingStar = true;
    std::vector<std::string> SharingNames;  // no placeholder
    int Sharing = -1;                       // -1: none chosen
    std::string Amount = "0.00";
};

class TZXFJKCSYLREditLogic;

// The supported persons (parents, grandparents).
class TSYLRPersonsLogic : public TZXFJKCSectionLogic {
public:
    explicit TSYLRPersonsLogic(TZXFJKCSYLREditLogic& page);

protected:
    TZXFJKCChoices KindChoices(IARU_ZXFJKC_SBMXB& row, int column) const override;
    std::string WriteValue(IARU_ZXFJKC_SBMXB& copy, int column, const std::string& text) override;
    bool AfterChange(IARU_ZXFJKC_SBMXB& before, IARU_ZXFJKC_SBMXB& copy, const std::string& prop) override;
    void NewRow(IARU_ZXFJKC_SBMXB& row) override;
    void BeforeSearch(IARU_ZXFJKC_SBMXB& row, int column) override;

    TZXFJKCSYLREditLogic& page_;
};

// The co-supporters (brothers and sisters who share the deduction).
class TSYLRCoSupportersLogic : public TSYLRPersonsLogic {
public:
    explicit TSYLRCoSupportersLogic(TZXFJKCSYLREditLogic& page);
    void Delete(int row) override;

protected:
    IPtr<IARU_ZXFJKC_SBMXBItems> RowList() const override;
    IPtr<IARU_ZXFJKC_SBMXB> NewRowObject() override;
    std::string RefusalText(IARU_ZXFJKC_SBMXB& copy) override;
    bool CanEdit(IARU_ZXFJKC_SBMXB& row) const override;
    bool AfterChange(IARU_ZXFJKC_SBMXB& before, IARU_ZXFJKC_SBMXB& copy, const std::string& prop) override;
    void NewRow(IARU_ZXFJKC_SBMXB&) override {}
};

class TZXFJKCSYLREditLogic : public TZXFJKCKindEditLogic {
public:
    TZXFJKCSYLREditLogic();

    void Init(IARU_ZXFJKC_ZRRXXItem* person, int mode) override;
    // GetSYLRData.
    void GetDataFromView() override;
    void SetOpenedWith(IARU_ZXFJKC_ZRRXXItem* given) override { given_ = given; }
    // IsDataChanged: the supported persons' or the header's and co-supporters' flag.
    bool Changed() const override { return changed_ || persons_.Changed() || cosupporters_.Changed(); }

    TSYLRPersonsLogic& Persons() { return persons_; }
    TSYLRCoSupportersLogic& CoSupporters() { return cosupporters_; }
    const TSYLRHeader& Header() const { return header_; }
    IARU_ZXFJKC_SYLRZB* Main() const { return zb_.get(); }
    bool TaxpayerCollected() const { return collected_; }

    // "是" (true) or "否" of the only-child question.
    void OnlyChildClicked(bool only);
    void SharingChosen(int index);
    void AmountChanged(const std::string& text);

    // The widget's part: the header changed.
    std::function<void()> OnHeaderChanged;

    // A resident ID's birth date into a row, with what follows from it
    // (a supported person: the relationship "5" and the validity; a
    // co-supporter: its code "7"); 0, -1 for another type or no date.
    int RefreshCSNY(const std::string& type, const std::string& number, IARU_ZXFJKC_SBMXB& row);
    // The validity of a supported person in the record's year by the birth
    // date: from the month the person turns 60 (not before the year or 2019).
    void SetKCYXQByCSNY(IARU_ZXFJKC_SBMXB& row);
    static std::string NationalityOf(const std::string& zzlx);

private:
    void DoInitForm();
    void AdjustKCYXQQ();
    void FillHeader();
    void DisableSharingControls();
    std::string ExpectedStart(IARU_ZXFJKC_SBMXB& row) const;
    void HeaderChanged();

    IPtr<IARU_ZXFJKC_SYLRManager> mgr_;
    IPtr<IARU_ZXFJKC_SYLRZB> zb_;
    IPtr<IARU_ZXFJKC_ZRRXXItem> given_;
    std::vector<std::string> sharingCodes_;
    TSYLRHeader header_;
    bool collected_ = false;
    TSYLRPersonsLogic persons_;
    TSYLRCoSupportersLogic cosupporters_;
};

}  // namespace kv
