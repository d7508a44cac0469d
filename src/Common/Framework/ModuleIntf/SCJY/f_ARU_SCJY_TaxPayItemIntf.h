// The records of the business-operation payment module as the payment views
// reach them: the payable return of an investor with its agreements and
// arrears, the three-party agreement, the arrears item, the payment record,
// the deferred-payment reminder and the issued voucher, and their lists.
// The order of each interface's operations is part of the contract with
// the view module.
#pragma once

#include <cstdint>
#include <string>

#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_CommonIntf.h"

namespace kv {

// Payment states (JKZT of a payable record).
enum TSCJYPayState : int32_t {
    jkztUnpaid = 0,     // "待缴款"
    jkztPaid = 1,       // "缴款成功"
    jkztFailed = 2,     // "缴款失败"
    jkztNothingDue = 3, // "无需缴款"
    jkztFrozen = 4,     // "缴款已冻结"
    jkztAwaiting = 5,   // "缴款待反馈"
    jkztUnknown = 6,    // "缴款状态不明"
};

#define KV_SCJY_GETTER(T, N) virtual T Get##N() = 0;
#define KV_SCJY_SETTER(T, N) virtual void Set##N(const T& value) = 0;
#define KV_SCJY_PAIR(T, N) KV_SCJY_GETTER(T, N) KV_SCJY_SETTER(T, N)

struct ISCJYSFXYItems;
struct ISCJYQSXXItems;

// ---- three-party agreement -----------------------------------------------------------------

// The eighteen texts of an agreement, in the order of its table's columns.
#define KV_SCJY_SFXY_FIELDS(X)                                                                          \
    X(DJXH) X(JKZH) X(JKZHMC) X(KHYHHH) X(NSRID) X(PKBZ) X(QSYHHH) X(SFXYDJUUID) X(SFXYH) X(SFXYYZTGRQ) \
    X(SFXYYZXX) X(SFXYZTDM) X(SJTBSJ) X(SKSSSWJGDM) X(XZQHSZDM) X(YHHBDM) X(YHHBMC) X(YHYYWDDM)
#define KV_SCJY_TEXT_GETTER(N) KV_SCJY_GETTER(std::string, N)
#define KV_SCJY_TEXT_SETTER(N) KV_SCJY_SETTER(std::string, N)

struct ISCJYSFXYItem : virtual IBusinessObject {
    KV_DECLARE_IID("{C5CC91AB-48CD-42F3-84E5-5C10AB5EFCBF}");
    KV_SCJY_SFXY_FIELDS(KV_SCJY_TEXT_GETTER)
    KV_SCJY_SFXY_FIELDS(KV_SCJY_TEXT_SETTER)
};

// ---- arrears item --------------------------------------------------------------------------

#define KV_SCJY_QSXX_FIRST(X)                                                                          \
    X(int32_t, ExtraValue) X(std::string, SBXH) X(std::string, SKSSSWJGDM) X(std::string, VERSION)     \
    X(std::string, YBTSKXH) X(Currency, YBTYE) X(Currency, ZNJ)
#define KV_SCJY_QSXX_LATER(X) \
    X(JKQX) X(SKXH) X(ZSSKXH) X(SBJKQX) X(YQJKQX)
#define KV_SCJY_TEXT_PAIR(N) KV_SCJY_PAIR(std::string, N)

struct ISCJYQSXXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{88E02E2E-93B5-49EE-B4CD-8A8E79B2BBAF}");
    KV_SCJY_QSXX_FIRST(KV_SCJY_GETTER)
    KV_SCJY_QSXX_FIRST(KV_SCJY_SETTER)
    KV_SCJY_GETTER(std::string, SKZLDM)
    KV_SCJY_GETTER(std::string, ZSSBXH)
    KV_SCJY_SETTER(std::string, SKZLDM)
    KV_SCJY_SETTER(std::string, ZSSBXH)
    KV_SCJY_QSXX_LATER(KV_SCJY_TEXT_PAIR)
};

// ---- deferred-payment reminder -------------------------------------------------------------

#define KV_SCJY_YQJSTX_FIELDS(X)                                                                    \
    X(std::string, SBJYLSH) X(std::string, SBXH) X(std::string, SCYYQJKQX) X(std::string, SFHJTX) \
    X(std::string, TXFS) X(Currency, YQJKBL) X(std::string, YQJKQX)

struct ISCJYYQJSTXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{4459745A-6188-463E-B039-37F56E884439}");
    KV_SCJY_YQJSTX_FIELDS(KV_SCJY_GETTER)
    KV_SCJY_YQJSTX_FIELDS(KV_SCJY_SETTER)
};

// ---- payable record ------------------------------------------------------------------------

// The getters, then the setters, of these come first.
#define KV_SCJY_TAXPAY_FIRST(X)                                                                       \
    X(int32_t, BBLB) X(int32_t, DYCS) X(std::string, JKFKXX) X(int32_t, JKLX) X(std::string, JKSJ)   \
    X(int32_t, JKZT) X(std::string, NSRID) X(std::string, RequestID) X(int32_t, SBLX)                \
    X(std::string, SBXH) X(IPtr<ISCJYQSXXItems>, SCJYQSXXItems) X(IPtr<ISCJYSFXYItems>, SCJYSFXYItems) \
    X(std::string, SFXYDJUUID) X(std::string, SKSSQQ) X(std::string, SKSSQZ)                         \
    X(IPtr<IHDXXTZZItem>, TZZItem) X(std::string, YBLSH) X(std::string, YHDDZSPHM)

struct ISCJYTaxPayItem : virtual IBusinessObject {
    KV_DECLARE_IID("{4BB9129B-AF37-41D1-B6EA-EA6C33FB4DAC}");
    KV_SCJY_TAXPAY_FIRST(KV_SCJY_GETTER)
    KV_SCJY_TAXPAY_FIRST(KV_SCJY_SETTER)
    // The investor's name: the attached investor record's, else the staff
    // record's, else empty.
    virtual std::string GetXMStr() = 0;
    KV_SCJY_PAIR(TDateTime, DYSJ)
    KV_SCJY_PAIR(std::string, DZSPHM)
    KV_SCJY_PAIR(std::string, EWMXX)
    KV_SCJY_PAIR(std::string, SXSJ)
    KV_SCJY_PAIR(int32_t, SXDJS)
    KV_SCJY_PAIR(int32_t, BeginTickCount)
    // No QR-code voucher, or its expiry time (text) has passed.
    virtual bool IsEWMXXInvalid() = 0;
    virtual void ClearEWMXX() = 0;
    KV_SCJY_PAIR(std::string, SFCF)
    KV_SCJY_PAIR(std::string, TQJKYY)
    KV_SCJY_PAIR(IPtr<ISCJYYQJSTXItem>, SCJYYQJSTXItem)
    KV_SCJY_PAIR(std::string, BZ)
    KV_SCJY_PAIR(std::string, BXSYY)
};

// ---- payment record ------------------------------------------------------------------------

#define KV_SCJY_JKJLCX_FIELDS(X)                                                                        \
    X(int32_t, BBLB) X(std::string, DZSPHM) X(std::string, JKFSDM) X(std::string, JKFSMC)             \
    X(std::string, NSRID) X(std::string, PAYTIME) X(std::string, SBXH) X(std::string, SKSSQQ)         \
    X(std::string, SKSSQZ) X(IPtr<IHDXXTZZItem>, TZZItem) X(std::string, WSZMZTDM) X(Currency, ZFJE) \
    X(std::string, ZFZTDM) X(std::string, ZFZTMC) X(Currency, ZNJ) X(Currency, ZSJE)

struct ISCJYJKJLCXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{585F2ADE-D7D5-4CF6-81E9-7ADF323BFB52}");
    KV_SCJY_JKJLCX_FIELDS(KV_SCJY_GETTER)
    KV_SCJY_JKJLCX_FIELDS(KV_SCJY_SETTER)
    KV_SCJY_PAIR(std::string, WSZMXX)
    KV_SCJY_PAIR(std::string, XM)
};

// ---- issued voucher ------------------------------------------------------------------------

struct ISCJYTaxPayJSPZItem : virtual IBusinessObject {
    KV_DECLARE_IID("{E4757DE7-CAFC-4B22-BE8D-1304A1D1F695}");
    KV_SCJY_PAIR(std::string, DZSPHM)
    KV_SCJY_PAIR(std::string, SPXJQX)
    KV_SCJY_PAIR(Currency, SJZJE)
    KV_SCJY_PAIR(std::string, KJRQ)
    KV_SCJY_PAIR(std::string, JKRQ)
    KV_SCJY_PAIR(std::string, JKZT)
    KV_SCJY_PAIR(std::string, YZPZZLDM)
    // The report kinds of YZPZZLDM ("预缴纳税申报", "年度汇算清缴"), each
    // once, joined by ",".
    virtual std::string GetBBLBMC() = 0;
    KV_SCJY_PAIR(std::string, NSRDAH)
    KV_SCJY_PAIR(std::string, XM)
};

// ---- lists ---------------------------------------------------------------------------------

struct ISCJYTaxPayItems : virtual IItems {
    KV_DECLARE_IID("{CED1949F-DAD4-4F03-98F6-9D90E9D0E854}");
    // Appended with the constructor's defaults.
    virtual IPtr<ISCJYTaxPayItem> NewItem() = 0;
    // The first record whose SBXH, or the SBXH of one of whose arrears
    // items, is the key (letter case ignored); nil when none.
    virtual IPtr<ISCJYTaxPayItem> FindItem(const std::string& key) = 0;
    virtual IPtr<ISCJYTaxPayItem> GetItems(int index) = 0;
    virtual void SetItems(int index, ISCJYTaxPayItem* item) = 0;
};

struct ISCJYSFXYItems : virtual IItems {
    KV_DECLARE_IID("{305B2773-3557-48A0-9BA1-7FEEB230D318}");
    virtual IPtr<ISCJYSFXYItem> NewItem() = 0;
    // By SFXYDJUUID, letter case ignored.
    virtual IPtr<ISCJYSFXYItem> FindItem(const std::string& key) = 0;
    virtual IPtr<ISCJYSFXYItem> GetItems(int index) = 0;
    virtual void SetItems(int index, ISCJYSFXYItem* item) = 0;
};

// The arrears list has an identifier of its own: interfaces are found by
// identifier, and sharing the payable list's would hand out one for the
// other.
struct ISCJYQSXXItems : virtual IItems {
    KV_DECLARE_IID("{3F7A1C52-9D4E-4B86-A0F3-6E2B8C91D4A7}");
    // -1 while the arrears query asked and got nothing, else 0.
    virtual int32_t GetQueryState() = 0;
    // Computed on the first read over a non-empty list and kept.
    virtual Currency GetTotalDue() = 0;
    virtual Currency GetTotalLateFee() = 0;
    virtual IPtr<ISCJYQSXXItem> NewItem() = 0;
    virtual IPtr<ISCJYQSXXItem> GetItems(int index) = 0;
    virtual void SetQueryState(int32_t value) = 0;
    virtual void SetTotalDue(Currency value) = 0;
    virtual void SetTotalLateFee(Currency value) = 0;
    KV_SCJY_PAIR(std::string, ExtraText)
};

struct ISCJYJKJLCXItems : virtual IItems {
    KV_DECLARE_IID("{754BDF3B-B7E8-4598-9904-E0EDC98980CB}");
    virtual IPtr<ISCJYJKJLCXItem> GetItems(int index) = 0;
    virtual void SetItems(int index, ISCJYJKJLCXItem* item) = 0;
    // By DZSPHM, letter case ignored.
    virtual IPtr<ISCJYJKJLCXItem> FindItem(const std::string& key) = 0;
};

struct ISCJYTaxPayJSPZItems : virtual IItems {
    KV_DECLARE_IID("{E20044BF-699E-40E5-AA4D-B801F30CA7D2}");
    virtual IPtr<ISCJYTaxPayJSPZItem> GetItems(int index) = 0;
    virtual void SetItems(int index, ISCJYTaxPayJSPZItem* item) = 0;
};

}  // namespace kv
