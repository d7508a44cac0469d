// The treaty record editor without its window: the dialog's texts read from
// a working copy of the record (a record not filled in yet starts from the
// person's contact data), the lists it offers, the checks of what the clerk
// typed, and the save through the relief manager. The view's record and the
// person change only after a good save; a cancel gives the person back as
// it was when the dialog opened.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_ARU_FJM_ScheduleIntf.h"

namespace kv {

// The dialog's inputs as texts: lists by the text chosen ("－请选择－" or
// empty for none), the address by its level names.
struct TTreatyForm {
    std::string XM, ZZLX, ZZHM;  // shown only
    std::string ZWMC, LXDH, YZBM;
    std::string Province, City, District, Street, XXDZ;
    std::string Country, JMG_MC, JMG_NSRSBH, JMG_LXDH, JMG_YZBM, DZYX, JMG_LXDZ;
    std::string Treaty, Article, Certificate, Policy, SM;
    std::string SRE, JMSE;  // "0.00", shown only
};

// Bytes of the text in the 8-bit code page (GBK); a character that page
// cannot hold counts its UTF-8 bytes.
size_t GbkByteLength(const std::string& utf8);

class TFJMTreatyEditLogic {
public:
    static constexpr int kAddressBytes = 80;

    TFJMTreatyEditLogic(IARU_FJM_SSXDItem* source, std::function<void()> onSaved);

    bool Editable() const { return editable_; }
    IARU_FJM_SSXDItem* Working() const { return working_.get(); }

    TTreatyForm ReadData() const;
    // Puts the form into the working copy.
    void WriteData(const TTreatyForm& form);
    // The first check the working copy fails, empty when it passes.
    std::string Verify() const;

    // The lists, one entry a line as the controls take them.
    std::vector<std::string> Countries() const;
    // The treaties of a country ("－请选择－" first).
    std::vector<std::string> Treaties(const std::string& countryName) const;
    std::vector<std::string> Articles() const;
    std::vector<std::string> Certificates() const;
    static std::vector<std::string> Policies();
    // The province names, the address dictionary's first level; may run on
    // a worker thread.
    static std::vector<std::string> Provinces();
    std::vector<std::string> Cities(const std::string& province) const;
    std::vector<std::string> Districts(const std::string& province, const std::string& city) const;
    std::vector<std::string> Streets(const std::string& province, const std::string& city,
                                     const std::string& district) const;
    // The policy question applies to the dividend, interest and royalty
    // articles ("10", "11", "12").
    bool PolicyApplies(const std::string& articleName) const;

    // 确定: false keeps the dialog open (the reason shown).
    bool Confirm(const TTreatyForm& form);
    // 取消.
    void Cancel();

private:
    std::string CountryCode() const;
    bool Save();

    IPtr<IARU_FJM_JMXXManager> manager_;
    IPtr<IARU_FJM_SSXDItem> source_, working_;
    IPtr<INsrItem> personCopy_;
    std::function<void()> onSaved_;
    bool editable_ = false;
};

}  // namespace kv
