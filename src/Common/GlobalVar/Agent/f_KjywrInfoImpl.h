// The withholding agent's record and the list of such records.
#pragma once

#include "f_BaseGlobalVarImpl.h"
#include "f_KjywrInfoIntf.h"

namespace kv {

class TKjywrInfo : public TBaseGlobalVar, public virtual IKjywrInfo {
    KV_BUSINESS_CLASS(TKjywrInfo, TBaseGlobalVar)
public:
    // A temporary record is a plain value holder: its changes are stored at
    // once and tell nobody.
    explicit TKjywrInfo(bool isTemp = false);
    KV_INTERFACES(TBaseGlobalVar, IKjywrInfo)

    int Init() override { return 0; }

    // The notices' and the network's background work reads the agent while
    // the window changes it: every value is read and written under the lock.
#define KV_KJYWR_ACCESS(T, N, D, A)                     \
    T Get##N() override { return Read(F##N); }          \
    void Set##N(const T& value) override { Assign(F##N, value, #N, A); }
    KV_KJYWR_PROPERTIES(KV_KJYWR_ACCESS)
#undef KV_KJYWR_ACCESS
    bool GetInnerFlag() override { return Read(FInnerFlag); }
    void SetInnerFlag(bool value) override { Write(FInnerFlag, value); }
    TDateTime GetRegisteTime() const { return Read(FRegisteTime); }
    void SetRegisteTime(const TDateTime& value) { Write(FRegisteTime, value); }

    void Clear() override;
    bool IsSCJYCompany() override;

private:
    template <class T>
    void Assign(T& field, const T& value, const char* name, bool announced) {
        if (!announced || FIsTemp)
            Write(field, value);
        else
            Store(field, value, name);
    }

#define KV_KJYWR_FIELD(T, N, D, A) T F##N = D;
    KV_KJYWR_PROPERTIES(KV_KJYWR_FIELD)
#undef KV_KJYWR_FIELD
    TDateTime FRegisteTime;
    bool FInnerFlag = false;
};

class TKjywrInfos : public TItems, public virtual IKjywrInfos {
public:
    KV_INTERFACES(TItems, IKjywrInfos)
    using TItems::Add;

    int Count() override { return GetCount(); }
    int TempCount() override;
    IPtr<IKjywrInfo> FindByKJYWRBM(const std::string& code) override;
    IPtr<IKjywrInfo> FindByKJYWRID(int id) override;
    IPtr<IKjywrInfo> GetKjywrInfo(int index) override;
    void ReplaceByKJYWRBM(const std::string& code, IKjywrInfo* record) override;
    void ReplaceByKJYWRID(int id, IKjywrInfo* record) override;
    void SetKjywrInfo(int index, IKjywrInfo* record) override { SetItem(index, record); }
    IPtr<IKjywrInfo> First() override { return GetKjywrInfo(0); }
    int IndexOf(IKjywrInfo* record) override;
    void Insert(int index, IKjywrInfo* record) override;
    IPtr<IKjywrInfo> Last() override { return GetKjywrInfo(GetCount() - 1); }
    int Remove(IKjywrInfo* record) override;
    int Add(IKjywrInfo* record) override { return TItems::Add(record); }
    int IndexOfKJYWRID(int id) override;
    int IndexOfKJYWRBM(const std::string& code) override;
};

}  // namespace kv
