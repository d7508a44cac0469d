// The record of a withholding agent (the employer that withholds and files
// the tax) and lists of such records. The record holds values only; it is
// filled through its properties, whose names are the database columns.
#pragma once

#include <string>

#include "f_CommonIntf.h"

namespace kv {

// The published values of the record, in declaration order:
// X(type, name, default, announced). An announced value tells the record's
// listeners before it changes (unless the record is temporary); the others
// are stored at once.
#define KV_KJYWR_PROPERTIES(X)                       \
    X(int32_t, KJYWRID, 0, true)                     \
    X(std::string, KJYWRBM, {}, true)                \
    X(std::string, KJYWRMC, {}, true)                \
    X(std::string, DZBSZH, {}, true)                 \
    X(std::string, SWDJZH, {}, true)                 \
    X(std::string, ZGSWJG, {}, true)                 \
    X(std::string, ZGSWJGMC, {}, true)               \
    X(std::string, DJXH, {}, true)                   \
    X(bool, SFTDHY, false, true)                     \
    X(std::string, LXDZ, {}, true)                   \
    X(std::string, LXDH, {}, true)                   \
    X(std::string, YZBM, {}, true)                   \
    X(std::string, DZXX, {}, true)                   \
    X(std::string, CWFZR, {}, true)                  \
    X(std::string, FRDB, {}, true)                   \
    X(std::string, HYDM, {}, true)                   \
    X(std::string, HYMC, {}, true)                   \
    X(std::string, JJLX, {}, true)                   \
    X(std::string, JJLXMC, {}, true)                 \
    X(Currency, GSGBZE, {}, true)                    \
    X(std::string, BSRXM, {}, true)                  \
    X(std::string, XSJGDM, {}, true)                 \
    X(std::string, DWLSGX_DM, {}, true)              \
    X(std::string, ZGSWSKFJ_DM, {}, true)            \
    X(std::string, SSGLY_DM, {}, true)               \
    X(std::string, XJHZBZ, {}, true)                 \
    X(bool, SFSS, false, true)                       \
    X(std::string, XZQH, {}, true)                   \
    X(int32_t, NJBABZ, 1, true)                      \
    X(int32_t, GXBZ, 0, true)                        \
    X(bool, IsTemp, false, false)                    \
    X(bool, SFZC, false, true)                       \
    X(std::string, LXR, {}, true)                    \
    X(std::string, QQHM, {}, true)                   \
    X(TDateTime, GSFWDQSJ, {}, true)                 \
    X(TDateTime, DLFWDQSJ, {}, true)                 \
    X(std::string, BZ, {}, true)                     \
    X(TDateTime, DLMKDQSJ, {}, true)                 \
    X(int32_t, NJLQBABZ, 1, true)                    \
    X(bool, SFZDGS, false, true)                     \
    X(int32_t, SBMS, 0, true)                        \
    X(bool, NeedDownLoad, true, false)               \
    X(bool, YXBZ, true, true)                        \
    X(int32_t, DJXHGHBZ, 0, false)                   \
    X(int32_t, FBMSBBABZ, 0, true)                   \
    X(std::string, BMBH, {}, true)                   \
    X(std::string, BMMC, {}, true)                   \
    X(bool, FBMSBSFQY, false, true)                  \
    X(std::string, KJYWRBM_OLD, {}, true)            \
    X(std::string, SWGLM, {}, false)                 \
    X(bool, IsAdminInstitute, false, false)          \
    X(int32_t, SFTFDW, 0, false)                     \
    X(std::string, ZGSWSKFJ_MC, {}, false)           \
    X(std::string, KZZTDJLX_MC, {}, false)           \
    X(std::string, KZZTDJLX_DM, {}, false)           \
    X(TDateTime, DJRQ, {}, false)                    \
    X(std::string, YHM, {}, false)                   \
    X(int32_t, ZCLY, 0, false)                       \
    X(std::string, JDXZDM, {}, false)                \
    X(TDateTime, GXSJ, {}, false)                    \
    X(std::string, BTFDWList, {}, false)             \
    X(std::string, NSRZTMC, {}, false)               \
    X(int32_t, CINDEX, 0, false)                     \
    X(bool, SFYC, false, false)                      \
    X(std::string, SFMYBMDBZ, {}, false)             \
    X(std::string, MDSZRQ, {}, false)                \
    X(std::string, SFQRPL, {}, false)                \
    X(std::string, SCJYDZ, {}, false)

struct IKjywrInfo : virtual IBusinessObject {
    KV_DECLARE_IID("{95A8C451-12D2-479B-B6A8-9ADED215A301}");
#define KV_KJYWR_DECLARE(T, N, D, A)  \
    virtual T Get##N() = 0;           \
    virtual void Set##N(const T& value) = 0;
    KV_KJYWR_PROPERTIES(KV_KJYWR_DECLARE)
#undef KV_KJYWR_DECLARE
    // A flag that only the interface reaches.
    virtual bool GetInnerFlag() = 0;
    virtual void SetInnerFlag(bool value) = 0;
    // Every value back to its default.
    virtual void Clear() = 0;
    // The economic type marks an agent with business-operation income.
    virtual bool IsSCJYCompany() = 0;
};

struct IKjywrInfos : virtual IItems {
    KV_DECLARE_IID("{05856CE9-1A45-47B5-8A97-F050A576687E}");
    virtual int Count() = 0;
    virtual int TempCount() = 0;
    // The first record of the code (letter case ignored) or key; nil when none.
    virtual IPtr<IKjywrInfo> FindByKJYWRBM(const std::string& code) = 0;
    virtual IPtr<IKjywrInfo> FindByKJYWRID(int id) = 0;
    virtual IPtr<IKjywrInfo> GetKjywrInfo(int index) = 0;
    // Puts the record in the place of the first one of that code or key;
    // nothing when there is none.
    virtual void ReplaceByKJYWRBM(const std::string& code, IKjywrInfo* record) = 0;
    virtual void ReplaceByKJYWRID(int id, IKjywrInfo* record) = 0;
    virtual void SetKjywrInfo(int index, IKjywrInfo* record) = 0;
    virtual IPtr<IKjywrInfo> First() = 0;
    // Position of that very object, -1 when absent.
    virtual int IndexOf(IKjywrInfo* record) = 0;
    virtual void Insert(int index, IKjywrInfo* record) = 0;
    virtual IPtr<IKjywrInfo> Last() = 0;
    // The former position, or -1.
    virtual int Remove(IKjywrInfo* record) = 0;
    virtual int Add(IKjywrInfo* record) = 0;
    virtual int IndexOfKJYWRID(int id) = 0;
    virtual int IndexOfKJYWRBM(const std::string& code) = 0;
};

}  // namespace kv
