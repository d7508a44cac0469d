// What the business-operation engine asks of the declaration side of
// business-operation income: the assessment information of the agent's
// business and its investors, and the declaration records of both returns
// (rows of ARU_SCJY_SBZB).
#pragma once

#include <string>

#include "f_ARU_SCJY_TaxCommonIntf.h"
#include "f_DKDJCompanyManagerIntf.h"

namespace kv {

#define KV_SCJY_HDXXQY_PROPERTIES(X) \
    X(int32_t, JSBS)                 \
    X(std::string, NSQXDM)           \
    X(int32_t, QYLX)                 \
    X(Currency, YSSDL)               \
    X(Currency, YYNSSDE)

// The enterprise's assessment of a period. QYLX: 1 individual business,
// 2 sole proprietorship, 3 partnership; YSSDL a fraction; YYNSSDE the
// assessed taxable income per month.
struct IHDXXQYItem : virtual IBusinessObject {
    KV_DECLARE_IID("{2E8C4F17-6B3A-4D95-A1C7-58F0D2E9B364}");
    KV_SCJY_HDXXQY_PROPERTIES(KV_SCJY_DECLARE_PROP)
};

#define KV_SCJY_HDXXTZZ_PROPERTIES(X) \
    X(std::string, NSRID)             \
    X(std::string, XM)                \
    X(std::string, ZZLX)              \
    X(std::string, ZZHM)              \
    X(Currency, FPBL)

// An investor of the assessment; FPBL the share in percent.
struct IHDXXTZZItem : virtual IBusinessObject {
    KV_DECLARE_IID("{4AD8C246-30E9-468E-AB8A-60EAF4B5159D}");
    KV_SCJY_HDXXTZZ_PROPERTIES(KV_SCJY_DECLARE_PROP)
};

struct IHDXXTZZItems : virtual IItems {
    KV_DECLARE_IID("{9A41D6E3-2C85-4F7B-B0E9-3D6A17C54F82}");
    virtual IPtr<IHDXXTZZItem> GetHDXXTZZItem(int index) = 0;
    virtual IPtr<IHDXXTZZItem> FindByNSRID(const std::string& NSRID) = 0;
};

// Results: 0 success, -1 failure with the reason in GetLastError. The
// assessments come from the tax office and are kept per agent and period:
// a period the agent has none of is asked for (online only) and kept
// before it is read.
struct IHDXXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{7E33E115-FCD3-4ED8-ACCD-E2B8EE21F45E}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // -1 also when the period has no assessment.
    virtual int LoadHDXXQYItem(const std::string& SKSSQQ, const std::string& SKSSQZ, int KJYWRID,
                               IPtr<IHDXXQYItem>& Item) = 0;
    // The investors in the order the office gave them.
    virtual int LoadHDXXTZZItems(const std::string& SKSSQQ, const std::string& SKSSQZ, int KJYWRID, int Flag,
                                 IPtr<IHDXXTZZItems>& Items) = 0;
    // The latest assessed period of the agent; without one the quarter
    // before the quarter of the income month.
    virtual void GetDefaultSKSSQ(int KJYWRID, std::string& SKSSQQ, std::string& SKSSQZ) = 0;
    virtual IPtr<IHDXXTZZItem> NewHDXXTZZItem() = 0;
    virtual IPtr<IHDXXQYItem> NewHDXXQYItem() = 0;
    virtual IPtr<IHDXXTZZItems> NewHDXXTZZItems() = 0;
    // 0 lets the half levy of individual businesses be offered; any other
    // value withholds it. As the office last said.
    virtual int GetHalfLevyFlag() = 0;
    // The agent holds valid equity-investment information for the period.
    virtual bool HasValidQyxtzxx(const std::string& SKSSQZ) = 0;
    // Asks the office for the period's assessment again (the current
    // agent's only) and keeps the answer in place of the stored one; a
    // failure keeps what was stored.
    virtual int DownloadHDXX(const std::string& SKSSQQ, const std::string& SKSSQZ, int KJYWRID) = 0;
};

// What tests put in place of the office's answers, on the same object:
// the period's assessment of the current agent with its investors
// (replacing what was kept, unchecked), the flags.
struct IHDXXSetUp : virtual IInterface {
    KV_DECLARE_IID("{B3D0E6A4-58C1-4F27-9E6B-2A7C14D8F503}");
    virtual int SetUpHDXX(const std::string& SKSSQQ, const std::string& SKSSQZ, IHDXXQYItem* Item,
                          IHDXXTZZItems* Investors) = 0;
    virtual int SetUpHalfLevyFlag(int Flag) = 0;
    virtual int SetUpQyxtzxx(const std::string& SKSSQQ, const std::string& SKSSQZ, bool Valid) = 0;
};

#define KV_SCJY_DECLARE_INFO_PROPERTIES(X) \
    X(std::string, NSRID)                  \
    X(std::string, SKSSQQ)                 \
    X(std::string, SKSSQZ)                 \
    X(int32_t, BBLB)                       \
    X(int32_t, SBLX)                       \
    X(int32_t, SBZT)                       \
    X(int32_t, SBCS)                       \
    X(std::string, SBXH)                   \
    X(std::string, YBLSH)                  \
    X(std::string, SFCF)

// One investor's declaration of one return and period. BBLB 1 prepayment,
// 2 annual; SBLX 0 normal, 1 correction; SBZT 1 not declared, 2 declared
// and awaiting feedback, 4 declared.
struct ISCJYDeclareInfo : virtual IBusinessObject {
    KV_DECLARE_IID("{BED076B4-6D9C-4D66-B58C-B373C0FB5B84}");
    KV_SCJY_DECLARE_INFO_PROPERTIES(KV_SCJY_DECLARE_PROP)
    virtual void Assign(ISCJYDeclareInfo* source) = 0;
};

struct ISCJYDeclareInfos : virtual IItems {
    KV_DECLARE_IID("{90161BF2-2D39-4C50-BCD1-C6E81483C4A0}");
    virtual IPtr<ISCJYDeclareInfo> GetDeclareInfo(int index) = 0;
    virtual IPtr<ISCJYDeclareInfo> FindByNSRID(const std::string& NSRID) = 0;
};

struct ISCJYDeclareQueryCondition : virtual IBusinessObject {
    KV_DECLARE_IID("{C4F2A8B1-7E63-4D09-9B5A-E1D38F6C2A70}");
    KV_SCJY_DECLARE_PROP(int32_t, BBLB)
    KV_SCJY_DECLARE_PROP(std::string, SKSSQQ)
    KV_SCJY_DECLARE_PROP(std::string, SKSSQZ)
};

struct ISCJYDecFeedManager : virtual IBusinessObject {
    KV_DECLARE_IID("{886C5BEB-008C-43D5-B5D3-0E7A17B5A6F6}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The current agent's records of the condition (BBLB 0: both returns;
    // an empty period: every period); a nil list is made.
    virtual int LoadDeclareInfos(IPtr<ISCJYDeclareInfos>& Infos, ISCJYDeclareQueryCondition* Condition, int Flag) = 0;
    virtual IPtr<ISCJYDeclareInfo> NewDeclareInfo() = 0;
    // Stores new undeclared records (SBZT 1, SBCS 1, SFCF "0"), all or none;
    // a record already kept fails.
    virtual int InsertDeclareInfos(ISCJYDeclareInfos* Infos) = 0;
    virtual IPtr<ISCJYDeclareQueryCondition> NewDeclareQueryCondition() = 0;
    virtual IPtr<ISCJYDeclareInfos> NewDeclareInfos() = 0;
    virtual void GetReportKindName(int BBLB, std::string& Name) = 0;
    virtual void GetDeclareTypeName(int SBLX, std::string& Name) = 0;
    virtual int DeleteDeclareInfos(ISCJYDeclareInfos* Infos) = 0;

    // Set-up (tests and the demo): the record as the declaration would
    // leave it, with its state (1, 2 or 4) and numbers.
    virtual int SetUpDeclareState(ISCJYDeclareInfo* Info) = 0;
    // Per registered company the state of its latest period's returns: the
    // status text and code (4 filed; 0 none kept); nil on failure.
    virtual IPtr<ICompanyDeclareInfos> LoadCompanyDeclareInfos(IProgressView* progress) = 0;
    // The NSRIDs of the records LoadDeclareInfos gives for the condition,
    // each once, without the records; a nil list is made.
    virtual int LoadDeclaredNSRIDs(IPtr<IStringList>& NSRIDs, ISCJYDeclareQueryCondition* Condition) = 0;
};

// The declaration side's services; nil, with the tag and the failure text
// logged, when one cannot be had.
IPtr<IHDXXManager> HDXXManager();
IPtr<ISCJYDecFeedManager> SCJYDecFeedManager();
// The set-up side of the assessment service; nil without the service.
IPtr<IHDXXSetUp> HDXXSetUp();

}  // namespace kv
