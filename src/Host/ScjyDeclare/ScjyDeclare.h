// The declaration side of business-operation income, which the host loads
// beside the engine: the assessment information of the agent's business
// and its investors, fetched from the tax office (NR022) and kept in the
// tables ARU_SCJY_HDXX_*, and the investors' declaration records
// (ARU_SCJY_SBZB), both in the local database through the hub's
// connection. The set-up operations let tests put in what the office
// would have answered, and tests and the demo what a declaration left.
#pragma once

#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_BusinessIntf.h"

namespace kvhost {

class THDXXManager : public kv::TBusinessObject, public virtual kv::IHDXXManager, public virtual kv::IHDXXSetUp {
    KV_BUSINESS_CLASS(THDXXManager, kv::TBusinessObject)
public:
    THDXXManager();
    KV_INTERFACES(kv::TBusinessObject, kv::IHDXXManager, kv::IHDXXSetUp)
    static kv::TClass ClassRef();

    kv::IPtr<kv::IErrorInfo> GetLastError() override { return error_; }
    int LoadHDXXQYItem(const std::string& SKSSQQ, const std::string& SKSSQZ, int KJYWRID,
                       kv::IPtr<kv::IHDXXQYItem>& Item) override;
    int LoadHDXXTZZItems(const std::string& SKSSQQ, const std::string& SKSSQZ, int KJYWRID, int Flag,
                         kv::IPtr<kv::IHDXXTZZItems>& Items) override;
    void GetDefaultSKSSQ(int KJYWRID, std::string& SKSSQQ, std::string& SKSSQZ) override;
    kv::IPtr<kv::IHDXXTZZItem> NewHDXXTZZItem() override;
    kv::IPtr<kv::IHDXXQYItem> NewHDXXQYItem() override;
    kv::IPtr<kv::IHDXXTZZItems> NewHDXXTZZItems() override;
    int GetHalfLevyFlag() override;
    bool HasValidQyxtzxx(const std::string& SKSSQZ) override;
    int DownloadHDXX(const std::string& SKSSQQ, const std::string& SKSSQZ, int KJYWRID) override;
    int SetUpHDXX(const std::string& SKSSQQ, const std::string& SKSSQZ, kv::IHDXXQYItem* Item,
                  kv::IHDXXTZZItems* Investors) override;
    int SetUpHalfLevyFlag(int Flag) override;
    int SetUpQyxtzxx(const std::string& SKSSQQ, const std::string& SKSSQZ, bool Valid) override;

private:
    int Fail(const std::string& text);
    // The period's assessment kept, asked of the office when it is not.
    int Ensure(const std::string& SKSSQQ, const std::string& SKSSQZ, int KJYWRID);
    int Fetch(const std::string& SKSSQQ, const std::string& SKSSQZ);
    kv::IPtr<kv::IErrorInfo> error_;
};

class TSCJYDecFeedManager : public kv::TBusinessObject, public virtual kv::ISCJYDecFeedManager {
    KV_BUSINESS_CLASS(TSCJYDecFeedManager, kv::TBusinessObject)
public:
    TSCJYDecFeedManager();
    KV_INTERFACES(kv::TBusinessObject, kv::ISCJYDecFeedManager)
    static kv::TClass ClassRef();

    kv::IPtr<kv::IErrorInfo> GetLastError() override { return error_; }
    int LoadDeclareInfos(kv::IPtr<kv::ISCJYDeclareInfos>& Infos, kv::ISCJYDeclareQueryCondition* Condition,
                         int Flag) override;
    kv::IPtr<kv::ISCJYDeclareInfo> NewDeclareInfo() override;
    int InsertDeclareInfos(kv::ISCJYDeclareInfos* Infos) override;
    kv::IPtr<kv::ISCJYDeclareQueryCondition> NewDeclareQueryCondition() override;
    kv::IPtr<kv::ISCJYDeclareInfos> NewDeclareInfos() override;
    void GetReportKindName(int BBLB, std::string& Name) override;
    void GetDeclareTypeName(int SBLX, std::string& Name) override;
    int DeleteDeclareInfos(kv::ISCJYDeclareInfos* Infos) override;
    int SetUpDeclareState(kv::ISCJYDeclareInfo* Info) override;
    kv::IPtr<kv::ICompanyDeclareInfos> LoadCompanyDeclareInfos(kv::IProgressView* progress) override;
    int LoadDeclaredNSRIDs(kv::IPtr<kv::IStringList>& NSRIDs, kv::ISCJYDeclareQueryCondition* Condition) override;

private:
    int Fail(const std::string& text);
    // Runs the statements in one bracket of the main connection.
    int Write(const std::vector<std::string>& statements, const std::string& failText);
    kv::IPtr<kv::IErrorInfo> error_;
};

}  // namespace kvhost
