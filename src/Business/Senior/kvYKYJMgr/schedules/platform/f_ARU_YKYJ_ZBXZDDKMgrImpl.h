// The identity voucher that the insurance platform's exchanges need: the
// voucher record and the manager that fetches it from the tax service
// (NO005 over the cloud channel) and keeps one per agent, month and kind.
#pragma once

#include "f_ARU_YKYJ_ZBXIntf.h"
#include "f_BusinessIntf.h"

namespace kv {

class TARU_YKYJ_ZBXSFPZInfo : public TBusinessObject, public virtual IARU_YKYJ_ZBXSFPZInfo {
    KV_BUSINESS_CLASS(TARU_YKYJ_ZBXSFPZInfo, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_ZBXSFPZInfo)
    int32_t GetKJYWRID() override { return FKJYWRID; }
    int32_t GetPZLX() override { return FPZLX; }
    std::string GetSCSJ() override { return FSCSJ; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetSFPZ() override { return FSFPZ; }
    int32_t GetSFSC() override { return FSFSC; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetPZLX(int32_t v) override { FPZLX = v; }
    void SetSCSJ(const std::string& v) override { FSCSJ = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetSFPZ(const std::string& v) override { FSFPZ = v; }
    void SetSFSC(int32_t v) override { FSFSC = v; }

private:
    int32_t FKJYWRID = 0;
    std::string FSDYF, FSFPZ;
    int32_t FPZLX = 0, FSFSC = 0;
    std::string FSCSJ;
};

class TARU_YKYJ_ZBXZDDKManager : public TBusinessObject, public virtual IARU_YKYJ_ZBXZDDKManager {
    KV_BUSINESS_CLASS(TARU_YKYJ_ZBXZDDKManager, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_ZBXZDDKManager)
    KV_SERVICE_CLASS(TARU_YKYJ_ZBXZDDKManager)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    IPtr<IARU_YKYJ_ZBXSFPZInfo> NewSFPZInfo() override;
    int SaveSFPZInfo(IARU_YKYJ_ZBXSFPZInfo* info) override;
    int LoadCurSFPZInfo(int kind, IPtr<IARU_YKYJ_ZBXSFPZInfo>& info) override;
    int DownLoadSFPZInfo(const std::string& password, int kind, IProgressView* progress) override;

    // The NO005 body for the current agent; clears the last error.
    int BuildSFPZRequest(const std::string& password, std::string& request);

private:
    int Failed(const char* method, const std::exception& e);
    int DatabaseFailed(const std::string& logText, const std::string& sql, const std::string& reason);

    IPtr<IErrorInfo> FLastError = NewModuleErrorInfo();
};

// The current time as the voucher's upload time is written.
std::string VoucherTimeText();

}  // namespace kv
