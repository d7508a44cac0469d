// The heads of the deferred-tax filings (DYBA): the head every kind shares,
// the four kinds (non-listed and listed companies' equity incentives,
// technology achievements invested as shares, the annual deferral report)
// and the list of heads. The views and the preferential-filings module
// share them.
#pragma once

#include <cstdint>
#include <string>

#include "f_CommonIntf.h"

namespace kv {

// The longest contact telephone a head takes: a fixed line with its area
// code and an extension.
inline constexpr size_t kDYBAPhoneLength = 20;

// The head's values in property order, X(type, name).
#define KV_DYBA_HEAD_PROPERTIES(X)                                                                        \
    X(int32_t, KJYWRID) X(std::string, WYSBH) X(std::string, WYID) X(std::string, SDYF) X(std::string, KJYF) \
    X(std::string, LXR) X(std::string, LXDH) X(std::string, DYBABH) X(TDateTime, DYBASJ)                     \
    X(std::string, BALB) X(int32_t, NSRS) X(int32_t, NSRC) X(int32_t, SBBZ) X(TDateTime, SBSJ)               \
    X(int32_t, FKBZ) X(TDateTime, FKSJ) X(std::string, FKXX) X(std::string, YBLSH)

// The kinds' own values, X(type, name). The mode flags hold 1 when the
// incentive mode is chosen.
#define KV_DYBA_FSSGS_HEAD_PROPERTIES(X)                                                              \
    X(int32_t, GQJLFSGPQQ) X(int32_t, GQJLFSGQJL) X(int32_t, GQJLFSXZXGP) X(int32_t, LYPJRS)          \
    X(int32_t, BGSSFXZXHY) X(std::string, BDGSMC) X(int32_t, BDGSSFXZXHY) X(std::string, BDGSNSRSBH)
#define KV_DYBA_SSGS_HEAD_PROPERTIES(X) \
    X(std::string, GPDM) X(int32_t, GQJLFSGPQQ) X(int32_t, GQJLFSGQJL) X(int32_t, GQJLFSXZXGP)
// SJRS reads the head's person count (NSRS).
#define KV_DYBA_JSRG_HEAD_PROPERTIES(X)                                                                    \
    X(std::string, JSCGMC) X(int32_t, JSCGLX) X(std::string, FZBM) X(std::string, JSCGZSBH) X(int32_t, SJRS) \
    X(Currency, PGJ) X(Currency, JSCGYZ) X(Currency, HLSF)
#define KV_DYBA_NDBGB_HEAD_PROPERTIES(X) \
    X(int32_t, GQJLFSGPQQ) X(int32_t, GQJLFSGQJL) X(int32_t, GQJLFSXZXGP) X(int32_t, GQJLFSJSRG)

#ifndef KV_DYBA_DECL_GET
#define KV_DYBA_DECL_GET(T, N) virtual T Get##N() = 0;
#define KV_DYBA_DECL_SET(T, N) virtual void Set##N(const T& value) = 0;
#endif

// The tag of a head check when one more person is about to be added.
inline constexpr const char* kDYBATagAdd = "TAG_ADD";

struct IARU_YHBA_DYBADeclareItem : virtual IBusinessObject {
    KV_DECLARE_IID("{34388E36-C039-4CEB-BFCA-269B223336CF}");
    KV_DYBA_HEAD_PROPERTIES(KV_DYBA_DECL_GET)
    KV_DYBA_HEAD_PROPERTIES(KV_DYBA_DECL_SET)
    // True when the head may be saved and filed; else the message for the
    // user and the offending field. tag is kDYBATagAdd before a person is
    // added.
    virtual bool Verify(std::string& msg, std::string& field, const std::string& tag) = 0;
    // The text of the named property (dates "yyyy-mm-dd", date-times
    // "yyyy-mm-dd hh:nn:ss", money two decimals); empty when the head has
    // no such property.
    virtual void GetPropText(const std::string& name, std::string& text) = 0;
    // Sets the named property from text when the head has it (an empty text
    // clears a date); false with the reason when the text does not fit.
    virtual bool SetPropText(const std::string& name, const std::string& text, TPropError* error = nullptr) = 0;
};

struct IARU_YHBA_DYBAFSSGSDeclareInfo : virtual IARU_YHBA_DYBADeclareItem {
    KV_DECLARE_IID("{3A50E31C-4704-44F4-A4A4-3DC4410940E6}");
    KV_DYBA_FSSGS_HEAD_PROPERTIES(KV_DYBA_DECL_GET)
    KV_DYBA_FSSGS_HEAD_PROPERTIES(KV_DYBA_DECL_SET)
};

struct IARU_YHBA_DYBASSGSDeclareInfo : virtual IARU_YHBA_DYBADeclareItem {
    KV_DECLARE_IID("{D6F2B458-D3AD-4E56-8A8B-08ADB4152BED}");
    KV_DYBA_SSGS_HEAD_PROPERTIES(KV_DYBA_DECL_GET)
    KV_DYBA_SSGS_HEAD_PROPERTIES(KV_DYBA_DECL_SET)
};

struct IARU_YHBA_DYBAJSRGDeclareInfo : virtual IARU_YHBA_DYBADeclareItem {
    KV_DECLARE_IID("{3E693F5F-339E-48B4-85D8-C1533F9F10AA}");
    KV_DYBA_JSRG_HEAD_PROPERTIES(KV_DYBA_DECL_GET)
    KV_DYBA_JSRG_HEAD_PROPERTIES(KV_DYBA_DECL_SET)
};

struct IARU_YHBA_DYBANDBGBDeclareInfo : virtual IARU_YHBA_DYBADeclareItem {
    KV_DECLARE_IID("{CE83D66D-4644-4C81-A404-B5E66F500452}");
    KV_DYBA_NDBGB_HEAD_PROPERTIES(KV_DYBA_DECL_GET)
    KV_DYBA_NDBGB_HEAD_PROPERTIES(KV_DYBA_DECL_SET)
};

struct IARU_YHBA_DYBADeclareItems : virtual IItems {
    KV_DECLARE_IID("{C1309219-E8B9-435D-9D5D-3DB9EB3D248C}");
    // nil outside the list or for an entry that is no head.
    virtual IPtr<IARU_YHBA_DYBADeclareItem> GetDeclareItem(int index) = 0;
    virtual void SetDeclareItem(int index, IARU_YHBA_DYBADeclareItem* head) = 0;
    virtual int AddDeclareItem(IARU_YHBA_DYBADeclareItem* head) = 0;
    // The first head in list order whose WYID (WYSBH) is the text exactly;
    // nil when none.
    virtual IPtr<IARU_YHBA_DYBADeclareItem> FindByWYID(const std::string& wyid) = 0;
    virtual IPtr<IARU_YHBA_DYBADeclareItem> FindByWYSBH(const std::string& wysbh) = 0;
};

}  // namespace kv
