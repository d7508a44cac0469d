// The reliefs of an investor of a business-operation return: relief rows
// (item, nature, amount), the tax-treaty relief record, and the manager
// that keeps them and works out the half levy of individual businesses.
#pragma once

#include <string>

#include "f_ARU_SCJY_TaxCommonIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

#define KV_SCJY_JMSX_PROPERTIES(X) \
    X(std::string, NSRID)          \
    X(int32_t, BBLB)               \
    X(std::string, SKSSQQ)         \
    X(std::string, SKSSQZ)         \
    X(std::string, JMSXDM)         \
    X(std::string, JMXZDM)         \
    X(Currency, JMSE)

// BBLB: 1 prepayment return, 2 annual return.
struct IJMSXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{7BBD1485-29F7-4BD4-9D23-E17C15C421F4}");
    KV_SCJY_JMSX_PROPERTIES(KV_SCJY_DECLARE_PROP)
};

struct IJMSXItems : virtual IItems {
    KV_DECLARE_IID("{678D5BBA-EC98-43BC-B12C-FEF4B21E582F}");
    virtual IPtr<IJMSXItem> GetJMSXItem(int index) = 0;
    virtual void SetJMSXItem(int index, IJMSXItem* item) = 0;
    // Copies of the source's rows replace the list's.
    virtual void Assign(IJMSXItems* source) = 0;
    // The last row of the two codes (letter case ignored), nil when none.
    virtual IPtr<IJMSXItem> FindJMSXItem(const std::string& JMSXDM, const std::string& JMXZDM) = 0;
    virtual Currency GetTotalJMSE() = 0;
};

// The tax-treaty record's stored values, in column order (XDGJDM, read
// from the staff record, and UPDATESTATUS are not columns).
#define KV_SCJY_SSXD_TEXTS(X)                                                                      \
    X(XDNR) X(SSXDDM) X(SSXDTK) X(SSXDJMSXDM) X(SSXDJMXZDM) X(LXDZ_SHENG) X(LXDZ_SHI) X(LXDZ_QX) \
        X(LXDZ_JD) X(LXDZ_XXDZ) X(YZBM) X(JMG_MC) X(JMG_NSRSBH) X(JMG_LXDH) X(JMG_YZBM) X(JMG_LXDZ) \
            X(DZYX) X(SFQDZM) X(ZCBH) X(SM) X(JMG_DQ) X(ZWMC) X(LXDH)

struct ISSXDItem : virtual IBusinessObject {
    KV_DECLARE_IID("{50FEAEDB-2957-4B26-A3FF-F08974B2FEAF}");
    KV_SCJY_DECLARE_PROP(int32_t, KJYWRID)
    KV_SCJY_DECLARE_PROP(std::string, NSRID)
    KV_SCJY_DECLARE_PROP(std::string, SKSSQQ)
    KV_SCJY_DECLARE_PROP(std::string, SKSSQZ)
    KV_SCJY_DECLARE_PROP(int32_t, BBLB)
    KV_SCJY_DECLARE_PROP(Currency, JMSE)
    KV_SCJY_DECLARE_PROP(Currency, SRE)
    KV_SCJY_DECLARE_PROP(int32_t, UPDATESTATUS)
#define KV_SCJY_SSXD_TEXT_DECLARE(N) KV_SCJY_DECLARE_PROP(std::string, N)
    KV_SCJY_SSXD_TEXTS(KV_SCJY_SSXD_TEXT_DECLARE)
#undef KV_SCJY_SSXD_TEXT_DECLARE
    // The nationality of the held staff record; empty without one.
    virtual std::string GetXDGJDM() = 0;
    // The relief dictionary's name of SSXDDM, whatever was written.
    virtual std::string GetSSXDMCJTK() = 0;
    virtual void SetSSXDMCJTK(const std::string& value) = 0;
    virtual IPtr<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* person) = 0;
};

// Results: 0 success, -1 failure with the reason in GetLastError, unless
// said otherwise.
struct IJMSXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{51D4702A-CC47-4629-98DC-89D2EEC54832}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The current agent's rows of the period and kind; a nil list is made.
    virtual int LoadJMSXItems(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB, IPtr<IJMSXItems>& Items) = 0;
    // One investor's rows: 0 valid, 4 a warning the user confirms, -1 an error.
    virtual int CheckJMSX(IJMSXItems* Items) = 0;
    virtual int DeleteJMSX(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB, const std::string& NSRID) = 0;
    // Inserts every row, all or none.
    virtual int SaveJMSX(IJMSXItems* Items) = 0;
    virtual IPtr<IJMSXItem> NewJMSXItem() = 0;
    virtual IPtr<IJMSXItems> NewJMSXItems() = 0;
    virtual IPtr<ISSXDItem> NewSSXDItem() = 0;
    // Writes the record, or deletes it when UPDATESTATUS is 2; writes
    // nothing for an investor the staff register does not know.
    virtual int SaveSSXD(ISSXDItem* Item) = 0;
    // The stored record, or a new empty one.
    virtual int LoadSSXDItem(const std::string& NSRID, const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB,
                             IPtr<ISSXDItem>& Item) = 0;
    virtual int DeleteSSXD(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB, const std::string& NSRID) = 0;
    // Sets the half-levy row's amount: 1 it changed, 0 unchanged or no such
    // row, -1 failure.
    virtual int CalcGtgshGbzs(IJMSXItems* Items, Currency YNSSDE, Currency OtherJMSE) = 0;
    virtual bool CanCalcGtgshGbzs(const std::string& SKSSQQ, const std::string& SKSSQZ) = 0;
};

}  // namespace kv
