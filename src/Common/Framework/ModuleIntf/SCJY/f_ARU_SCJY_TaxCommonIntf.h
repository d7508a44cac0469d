// The business-operation engine's shared calculations: the rate table of
// business-operation income and the investors' prepaid-tax information,
// and the accessors of the engine's registered services.
#pragma once

#include <string>

#include "f_CommonIntf.h"
#include "f_UIIntf.h"

namespace kv {

// Declares a getter and a setter for each X(type, name) of a list.
#define KV_SCJY_DECLARE_PROP(T, N)   \
    virtual T Get##N() = 0;          \
    virtual void Set##N(const T& value) = 0;
// What a record class implementing such a list holds: the getters and
// setters, the fields behind them, and their publication (in KV_PUBLISH,
// with C the class).
#define KV_SCJY_RECORD_ACCESS(T, N)                    \
    T Get##N() override { return F##N; }               \
    void Set##N(const T& value) override { F##N = value; }
#define KV_SCJY_RECORD_FIELD(T, N) T F##N{};
#define KV_SCJY_RECORD_PUBLISH(T, N) p.Prop(#N, &C::F##N);

struct ISLXXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{D468E531-D01C-4F93-9505-4AE60E98E2AC}");
    // The bracket holding the taxable income, inclusive bounds; 0 and 0 for
    // an amount outside every bracket (the result is still 0). -1 only for
    // an internal failure.
    virtual int GetSLAndSSKCSByYNSSDE(Currency& SL, Currency& SSKCS, Currency YNSSDE) = 0;
    // The bracket whose tax range (bound x rate - quick deduction) holds
    // the tax payable.
    virtual int GetSLAndSSKCSByYNSE(Currency& SL, Currency& SSKCS, Currency YNSE) = 0;
};

#define KV_SCJY_YJXX_PROPERTIES(X) \
    X(std::string, NSRID)          \
    X(std::string, SKSSQQ)         \
    X(std::string, SKSSQZ)         \
    X(Currency, ZRRYSYYJSE)        \
    X(Currency, YJSEYE)            \
    X(Currency, YSYYJSE)           \
    X(Currency, ZRRYSBSYYJSE)      \
    X(Currency, YJSE)              \
    X(std::string, YJXXLIST)       \
    X(int32_t, UPDATESTATUS)

// One investor's prepaid-tax information for one period. UPDATESTATUS: 0
// made here, 2 made with an investor record (nothing downloaded yet), 1
// filled by the authority's answer.
struct IYJXXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{F0AC111D-27F8-4C7E-8F6A-7A70A8726209}");
    KV_SCJY_YJXX_PROPERTIES(KV_SCJY_DECLARE_PROP)
};

struct IYJXXItems : virtual IItems {
    KV_DECLARE_IID("{59F11067-ECD2-4BB3-B92E-D36389F44432}");
    virtual IPtr<IYJXXItem> GetYJXXItem(int index) = 0;
    virtual void SetYJXXItem(int index, IYJXXItem* item) = 0;
    // The first record of the staff record, nil when none.
    virtual IPtr<IYJXXItem> FindByNSRID(const std::string& NSRID) = 0;
};

struct IYJXXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{03928A52-EC68-4174-B1B2-1B20DEB5107D}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<IYJXXItems> NewYJXXItems() = 0;
    virtual IPtr<IYJXXItem> NewYJXXItem() = 0;
    // Fills the records of Items in place from the authority's answers
    // (business type YWLXDM: "A061001031" prepayment, "A061001032" annual).
    // 0, or -1 with the reason in GetLastError.
    virtual int DownLoadYJXX(const std::string& SKSSQQ, const std::string& SKSSQZ, IYJXXItems* Items,
                             const std::string& YWLXDM, IProgressView* ProgressView) = 0;
    // The prepaid tax that one investor's return counts; SBLX 0 normal, 1
    // correction; FPBL the investor's share in percent.
    virtual int CalculateYYJSE(int SBLX, IYJXXItem* YJXXItem, Currency YNSE, Currency JMSE, Currency FPBL,
                               Currency& SJYJ, Currency& SJYuJ, Currency& YYJSE) = 0;
};

struct IJMSXManager;
struct ISYJKBXManager;
struct ISYYLBXManager;
struct IYJSBManager;
struct INDSBManager;
struct ISCJYTaxPayManager;

// The engine's registered services; nil, with the tag and the failure text
// logged, when one cannot be had.
IPtr<IJMSXManager> JMSXManager();
IPtr<ISYJKBXManager> SYJKBXManager();
IPtr<ISYYLBXManager> SYYLBXManager();
IPtr<IYJSBManager> YJSBManager();
IPtr<INDSBManager> NDSBManager();
IPtr<ISCJYTaxPayManager> SCJYTaxPayManager();

}  // namespace kv
