// The declaration record of the classified-income return (report kind
// "SB0702"): one row of ARU_FLSD_SBZB per agent, income month and
// declaration count, with the shared record's marks, actions and state
// text; its published properties stand in the order the return stores them.
#pragma once

#include "f_ARU_DeclareInfoIntf.h"

namespace kv {

// X(type, name): the published properties in their stored order.
#define KV_FLSD_DECLARE_PROPS(X) \
    X(std::string, WYSBH)        \
    X(int32_t, KJYWRID)          \
    X(std::string, SDYF)         \
    X(std::string, KJYF)         \
    X(int32_t, SBRS)             \
    X(int32_t, SBRC)             \
    X(int32_t, SBCS)             \
    X(Currency, SRE)             \
    X(Currency, YNSE)            \
    X(Currency, YINGKJSE)        \
    X(Currency, YKJSE)           \
    X(Currency, YBTSE)           \
    X(TDateTime, SBSJ)           \
    X(TDateTime, FKSJ)           \
    X(int32_t, SBLX)             \
    X(int32_t, SBBZ)             \
    X(int32_t, ZFBZ)             \
    X(std::string, ZFPCH)        \
    X(int32_t, SBFKBZ)           \
    X(std::string, SBFKXX)       \
    X(int32_t, KKFKBZ)           \
    X(std::string, KKFKXX)       \
    X(std::string, YZPZXH)       \
    X(std::string, YHDZSPHM)     \
    X(std::string, MD5BM)        \
    X(std::string, SBLSH)        \
    X(std::string, YBLSH)        \
    X(std::string, SBXH)         \
    X(std::string, YSBLSH)       \
    X(int32_t, SYBZ)             \
    X(int32_t, QDSY)

class TARU_FLSD_DeclareInfo : public TARU_DeclareInfo {
    KV_BUSINESS_CLASS(TARU_FLSD_DeclareInfo, TARU_DeclareInfo)
public:
    // The report kind only; every other value empty or 0 (Create with Init false).
    TARU_FLSD_DeclareInfo() : TARU_FLSD_DeclareInfo(false) {}
    // With init: the first normal return of the current month (SBLX 0,
    // SBCS 1, ZFBZ -2), the months of the business calendar, the current
    // agent and a new WYSBH.
    explicit TARU_FLSD_DeclareInfo(bool init);
    // As Create with Init, of the kind and count given (a new amendment).
    static IPtr<TARU_FLSD_DeclareInfo> CreateFor(int32_t sblx, int32_t sbcs);

    // Always 1, whatever was written.
    int32_t GetQDSY() const override { return 1; }

private:
    void Fill(int32_t sblx, int32_t sbcs);
};

}  // namespace kv
