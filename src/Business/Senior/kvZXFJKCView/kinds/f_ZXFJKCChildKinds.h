// The two kinds whose rows are children: the children's education
// ("子女教育", a row per child and education period) and the infant care
// ("婴幼儿照护费用", a row per child), each a column table over one grid and
// the kind's rules after a cell changed.
#pragma once

#include "f_ZXFJKCKindEditLogic.h"

namespace kv {

class TZXFJKCChildKindLogic : public TZXFJKCGridKindLogic {
public:
    using TZXFJKCGridKindLogic::TZXFJKCGridKindLogic;

protected:
    TZXFJKCChoices KindChoices(IARU_ZXFJKC_SBMXB& row, int column) const override;
    std::string WriteValue(IARU_ZXFJKC_SBMXB& copy, int column, const std::string& text) override;
    void BeforeSearch(IARU_ZXFJKC_SBMXB& row, int column) override;
    // The manager's validity of the row in the person's year.
    virtual int CheckRow(IPtr<IARU_ZXFJKC_SBMXB>& row) = 0;
    void CheckAgainstYear(IARU_ZXFJKC_SBMXB& copy);
    // The child ID types offered: the infant care also "医学出生证明".
    virtual bool OffersBirthCertificate() const = 0;
    // The nationality a new ID type fixes ("" when it fixes none).
    virtual std::string NationalityOf(const std::string& zzlx) const;
};

class TZXFJKCZNJYEditLogic : public TZXFJKCChildKindLogic {
public:
    TZXFJKCZNJYEditLogic();

protected:
    IPtr<IARU_ZXFJKC_SBZB> KindOf(IARU_ZXFJKC_ZRRXXItem& person) override;
    void SetKindOf(IARU_ZXFJKC_ZRRXXItem& person, IARU_ZXFJKC_SBZB* zb) override;
    std::string WriteValue(IARU_ZXFJKC_SBMXB& copy, int column, const std::string& text) override;
    bool AfterChange(IARU_ZXFJKC_SBMXB& before, IARU_ZXFJKC_SBMXB& copy, const std::string& prop) override;
    void NewRow(IARU_ZXFJKC_SBMXB& row) override;
    int CheckRow(IPtr<IARU_ZXFJKC_SBMXB>& row) override;
    bool OffersBirthCertificate() const override { return false; }
};

class TZXFJKCYYZHEditLogic : public TZXFJKCChildKindLogic {
public:
    TZXFJKCYYZHEditLogic();

protected:
    IPtr<IARU_ZXFJKC_SBZB> KindOf(IARU_ZXFJKC_ZRRXXItem& person) override;
    void SetKindOf(IARU_ZXFJKC_ZRRXXItem& person, IARU_ZXFJKC_SBZB* zb) override;
    std::string WriteValue(IARU_ZXFJKC_SBMXB& copy, int column, const std::string& text) override;
    bool AfterChange(IARU_ZXFJKC_SBMXB& before, IARU_ZXFJKC_SBMXB& copy, const std::string& prop) override;
    int CheckRow(IPtr<IARU_ZXFJKC_SBMXB>& row) override;
    bool OffersBirthCertificate() const override { return true; }
    std::string NationalityOf(const std::string& zzlx) const override;
};

}  // namespace kv
