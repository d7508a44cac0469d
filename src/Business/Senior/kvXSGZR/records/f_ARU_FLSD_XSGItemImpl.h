// One row of the restricted-share transfer return: a person's transfer of
// restricted shares of one listed stock in one income month, with its tax
// at 20 % and the checks whose messages the manager shows.
#pragma once

#include <string>

#include "f_ARU_XSGZR_MgrIntf.h"

namespace kv {

// The caption of the item in the range and sign messages.
inline constexpr const char* kXSGCaption = "限售股转让所得";

class TARU_FLSD_XSGItem : public TBusinessObject, public virtual IARU_FLSD_XSGItem {
    KV_BUSINESS_CLASS(TARU_FLSD_XSGItem, TBusinessObject)
public:
    TARU_FLSD_XSGItem();
    KV_INTERFACES(TBusinessObject, IARU_FLSD_XSGItem)

    // A new record of this one's values, for a load that makes its rows by
    // the hundred thousand from one record the manager made: no person
    // attached, a last error of its own and no WYID yet (the stored row's
    // is read into it; GiveNewWYID gives a row without one its new id).
    IPtr<TARU_FLSD_XSGItem> NewRowLike() const;
    void GiveNewWYID();

#define KV_XSG_IMPL(T, N)                        \
    T Get##N() override { return F##N; }         \
    void Set##N(const T& v) override { F##N = v; }
    KV_XSG_PLAIN_PROPERTIES(KV_XSG_IMPL)
#undef KV_XSG_IMPL

    double GetMGJSJG() override { return FMGJSJG; }
    void SetMGJSJG(double v) override { FMGJSJG = v; }
    Currency GetMSXMHJ() override { return FMSXMHJ; }
    void SetMSXMHJ(Currency v) override { FMSXMHJ = v; }
    TGetNsrProc GetOnGetNsr() override { return FOnGetNsr; }
    void SetOnGetNsr(TGetNsrProc v) override { FOnGetNsr = v; }
    std::string GetTag() override { return FTag; }
    void SetTag(const std::string& v) override { FTag = v; }
    IPtr<INsrItem> GetNsr() override;
    void SetNsr(INsrItem* v) override;
    IPtr<IErrorInfo> GetLastError() override { return &Error(); }
    int Verify(std::string& propName) override;
    void SetTagValue(const std::string& key, const std::string& value) override;
    std::string GetTagValue(const std::string& key) override;
    int CalcTax_HS() override;

    // MGJSJG reads in the general format (up to 15 significant digits).
    std::string GetPropAsText(int index) override;
    std::string GetPropAsTextByName(const std::string& name) override;

protected:
    // MGJSJG is written rounded to six decimals; a text that is no number raises.
    void SetPropInfoAsText(const TPropInfo& prop, const std::string& text) override;

private:
    struct TNoWYID {};
    TARU_FLSD_XSGItem(const TARU_FLSD_XSGItem& like, TNoWYID);
    // Made when first asked for: a load's rows seldom have one asked.
    IErrorInfo& Error();

    // The message of the first failing check and its property; empty when
    // every check passes.
    struct TFinding {
        int Code = 0;
        std::string Message, Prop;
        explicit operator bool() const { return !Prop.empty(); }
    };
    TFinding FirstFinding();
    TFinding PersonFinding();
    TFinding StockFinding();
    TFinding AmountFinding();

#define KV_XSG_FIELD(T, N) T F##N{};
    KV_XSG_PLAIN_PROPERTIES(KV_XSG_FIELD)
#undef KV_XSG_FIELD
    double FMGJSJG = 0;
    Currency FMSXMHJ;
    std::string FTag;
    IPtr<IErrorInfo> FLastError;  // see Error
    TGetNsrProc FOnGetNsr = nullptr;
    IPtr<INsrItem> FNsr;
    bool FNsrAsked = false;
};

}  // namespace kv
