// The declaration record of the return modules: what a filing of a return
// leaves on record, which actions the marks allow and the state text, with
// the helpers that name a filing and seal the query file of a filed return.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "f_CommonIntf.h"
#include "f_DBIntf.h"

namespace kv {

enum TDeclareAction { daDeclare, daFeedback, daCancel, daPay, daStartAmend, daRevokeAmend, daNull };

// One bit per action, daDeclare the lowest.
struct TDeclareActions {
    uint32_t Bits = 0;

    TDeclareActions() = default;
    TDeclareActions(std::initializer_list<TDeclareAction> actions) {
        for (TDeclareAction a : actions) Include(a);
    }
    bool Contains(TDeclareAction a) const { return (Bits >> unsigned(a)) & 1u; }
    void Include(TDeclareAction a) { Bits |= 1u << unsigned(a); }
    friend bool operator==(const TDeclareActions&, const TDeclareActions&) = default;
};

struct IARU_DeclareInfo : virtual IBusinessObject {
    KV_DECLARE_IID("{826FF7ED-F212-4BA9-8674-138896FFA500}");
    virtual std::string GetWYSBH() const = 0;
    virtual std::string GetReportCode() const = 0;
    virtual int32_t GetKJYWRID() const = 0;
    virtual std::string GetSDYF() const = 0;
    virtual std::string GetKJYF() const = 0;
    virtual int32_t GetSBRS() const = 0;
    virtual int32_t GetSBRC() const = 0;
    virtual int32_t GetSBCS() const = 0;
    virtual int32_t GetSBBZ() const = 0;
    virtual int32_t GetZFBZ() const = 0;
    virtual TDateTime GetSBSJ() const = 0;
    virtual TDateTime GetFKSJ() const = 0;
    virtual int32_t GetSBLX() const = 0;
    virtual Currency GetSRE() const = 0;
    virtual Currency GetYNSE() const = 0;
    virtual Currency GetYINGKJSE() const = 0;
    virtual Currency GetYKJSE() const = 0;
    virtual Currency GetYBTSE() const = 0;
    virtual int32_t GetSBFKBZ() const = 0;
    virtual std::string GetSBFKXX() const = 0;
    virtual int32_t GetKKFKBZ() const = 0;
    virtual std::string GetKKFKXX() const = 0;
    virtual std::string GetZFPCH() const = 0;
    virtual std::string GetYZPZXH() const = 0;
    virtual TDeclareActions GetAllowedActions() const = 0;
    virtual std::string GetStateText() const = 0;
    virtual std::string GetYHDZSPHM() const = 0;
    virtual std::string GetMD5BM() const = 0;
    virtual void SetWYSBH(const std::string& v) = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetKJYF(const std::string& v) = 0;
    virtual void SetSBRS(int32_t v) = 0;
    virtual void SetSBRC(int32_t v) = 0;
    virtual void SetSBCS(int32_t v) = 0;
    virtual void SetSBBZ(int32_t v) = 0;
    virtual void SetZFBZ(int32_t v) = 0;
    virtual void SetSBSJ(TDateTime v) = 0;
    virtual void SetFKSJ(TDateTime v) = 0;
    virtual void SetSBLX(int32_t v) = 0;
    virtual void SetSRE(Currency v) = 0;
    virtual void SetYNSE(Currency v) = 0;
    virtual void SetYINGKJSE(Currency v) = 0;
    virtual void SetYKJSE(Currency v) = 0;
    virtual void SetYBTSE(Currency v) = 0;
    virtual void SetSBFKBZ(int32_t v) = 0;
    virtual void SetSBFKXX(const std::string& v) = 0;
    virtual void SetKKFKBZ(int32_t v) = 0;
    virtual void SetKKFKXX(const std::string& v) = 0;
    virtual void SetZFPCH(const std::string& v) = 0;
    virtual void SetYZPZXH(const std::string& v) = 0;
    virtual void SetYHDZSPHM(const std::string& v) = 0;
    virtual void SetMD5BM(const std::string& v) = 0;
    virtual std::string GetSBLSH() const = 0;
    virtual void SetSBLSH(const std::string& v) = 0;
    virtual std::string GetYBLSH() const = 0;
    virtual std::string GetSBXH() const = 0;
    virtual std::string GetYSBLSH() const = 0;
    virtual int32_t GetSYBZ() const = 0;
    virtual void SetYBLSH(const std::string& v) = 0;
    virtual void SetSBXH(const std::string& v) = 0;
    virtual void SetYSBLSH(const std::string& v) = 0;
    virtual void SetSYBZ(int32_t v) = 0;
    virtual int32_t GetQDSY() const = 0;
    virtual void SetQDSY(int32_t v) = 0;
};

// The published properties read and write through the virtual getters and
// setters, so a module's record class may override any of them.
class TARU_DeclareInfo : public TBusinessObject, public virtual IARU_DeclareInfo {
    KV_BUSINESS_CLASS(TARU_DeclareInfo, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_DeclareInfo)

    int32_t GetKJYWRID() const override { return FKJYWRID; }
    std::string GetReportCode() const override { return FReportCode; }
    std::string GetSDYF() const override { return FSDYF; }
    std::string GetKJYF() const override { return FKJYF; }
    std::string GetWYSBH() const override { return FWYSBH; }
    int32_t GetSBRS() const override { return FSBRS; }
    int32_t GetSBRC() const override { return FSBRC; }
    int32_t GetSBCS() const override { return FSBCS; }
    Currency GetSRE() const override { return FSRE; }
    Currency GetYNSE() const override { return FYNSE; }
    Currency GetYINGKJSE() const override { return FYINGKJSE; }
    Currency GetYKJSE() const override { return FYKJSE; }
    Currency GetYBTSE() const override { return FYBTSE; }
    int32_t GetSBLX() const override { return FSBLX; }
    int32_t GetSBBZ() const override { return FSBBZ; }
    TDateTime GetSBSJ() const override { return FSBSJ; }
    int32_t GetSBFKBZ() const override { return FSBFKBZ; }
    TDateTime GetFKSJ() const override { return FFKSJ; }
    std::string GetSBFKXX() const override { return FSBFKXX; }
    int32_t GetKKFKBZ() const override { return FKKFKBZ; }
    std::string GetKKFKXX() const override { return FKKFKXX; }
    int32_t GetZFBZ() const override { return FZFBZ; }
    std::string GetZFPCH() const override { return FZFPCH; }
    std::string GetStateText() const override;
    std::string GetYZPZXH() const override { return FYZPZXH; }
    std::string GetYHDZSPHM() const override { return FYHDZSPHM; }
    std::string GetMD5BM() const override { return FMD5BM; }
    TDeclareActions GetAllowedActions() const override;
    std::string GetYBLSH() const override { return FYBLSH; }
    std::string GetSBXH() const override { return FSBXH; }
    std::string GetSBLSH() const override { return FSBLSH; }
    std::string GetYSBLSH() const override { return FYSBLSH; }
    int32_t GetSYBZ() const override { return FSYBZ; }
    int32_t GetQDSY() const override { return FQDSY; }

    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetKJYF(const std::string& v) override { FKJYF = v; }
    void SetWYSBH(const std::string& v) override { FWYSBH = v; }
    void SetSBRS(int32_t v) override { FSBRS = v; }
    void SetSBRC(int32_t v) override { FSBRC = v; }
    void SetSBCS(int32_t v) override { FSBCS = v; }
    void SetSRE(Currency v) override { FSRE = v; }
    void SetYNSE(Currency v) override { FYNSE = v; }
    void SetYINGKJSE(Currency v) override { FYINGKJSE = v; }
    void SetYKJSE(Currency v) override { FYKJSE = v; }
    void SetYBTSE(Currency v) override { FYBTSE = v; }
    void SetSBLX(int32_t v) override { FSBLX = v; }
    void SetSBBZ(int32_t v) override { FSBBZ = v; }
    void SetSBSJ(TDateTime v) override { FSBSJ = v; }
    void SetSBFKBZ(int32_t v) override { FSBFKBZ = v; }
    void SetFKSJ(TDateTime v) override { FFKSJ = v; }
    void SetSBFKXX(const std::string& v) override { FSBFKXX = v; }
    void SetZFBZ(int32_t v) override { FZFBZ = v; }
    void SetZFPCH(const std::string& v) override { FZFPCH = v; }
    void SetKKFKBZ(int32_t v) override { FKKFKBZ = v; }
    void SetKKFKXX(const std::string& v) override { FKKFKXX = v; }
    void SetYZPZXH(const std::string& v) override { FYZPZXH = v; }
    void SetYHDZSPHM(const std::string& v) override { FYHDZSPHM = v; }
    void SetMD5BM(const std::string& v) override { FMD5BM = v; }
    void SetYBLSH(const std::string& v) override { FYBLSH = v; }
    void SetSBXH(const std::string& v) override { FSBXH = v; }
    void SetSBLSH(const std::string& v) override { FSBLSH = v; }
    void SetYSBLSH(const std::string& v) override { FYSBLSH = v; }
    void SetSYBZ(int32_t v) override { FSYBZ = v; }
    void SetQDSY(int32_t v) override { FQDSY = v; }

protected:
    // The module's record class names its report when it is created.
    void SetReportCode(const std::string& code) { FReportCode = code; }

private:
    std::string FReportCode;
    int32_t FKJYWRID = 0;
    std::string FSDYF, FKJYF, FWYSBH;
    int32_t FSBRS = 0, FSBRC = 0, FSBCS = 0;
    Currency FSRE, FYNSE, FYINGKJSE, FYKJSE, FYBTSE;
    int32_t FSBLX = 0, FSBBZ = 0;
    TDateTime FSBSJ;
    int32_t FSBFKBZ = 0;
    TDateTime FFKSJ;
    std::string FSBFKXX;
    int32_t FZFBZ = 0;
    std::string FZFPCH;
    int32_t FKKFKBZ = 0;
    std::string FKKFKXX, FYZPZXH, FYHDZSPHM, FMD5BM, FSBLSH, FYBLSH, FSBXH, FYSBLSH;
    int32_t FSYBZ = 0, FQDSY = 0;
};

// The record of a return kind that adds the creation time SCSJ and the
// invalidation time ZFSJ (both stored with the record) and an integer kept
// for the callers; N::IID is the kind's interface identity.
template <class N>
struct IARU_TimedDeclareInfoT : virtual IARU_DeclareInfo {
    static constexpr TGUID IID = N::IID;
    virtual TDateTime GetSCSJ() const = 0;
    virtual TDateTime GetZFSJ() const = 0;
    virtual int32_t GetTag() const = 0;
    virtual void SetSCSJ(TDateTime v) = 0;
    virtual void SetZFSJ(TDateTime v) = 0;
    virtual void SetTag(int32_t v) = 0;
};

struct IARU_DeclareInfos : virtual IItems {
    KV_DECLARE_IID("{213F6F10-AD07-499B-AAA4-2C4EE24EA657}");
    using IItems::Add;
    virtual int Add(IARU_DeclareInfo* record) = 0;
    // nil outside the range
    virtual IPtr<IARU_DeclareInfo> GetDeclareInfo(int index) = 0;
    virtual void SetDeclareInfo(int index, IARU_DeclareInfo* record) = 0;
    // The first record whose WYSBH equals the text exactly, -1 when none.
    virtual int IndexOfWYSBH(const std::string& wysbh) = 0;
};

class TARU_DeclareInfos : public TItems, public virtual IARU_DeclareInfos {
public:
    KV_INTERFACES(TItems, IARU_DeclareInfos)
    using TItems::Add;
    int Add(IARU_DeclareInfo* record) override { return TItems::Add(record); }
    IPtr<IARU_DeclareInfo> GetDeclareInfo(int index) override;
    void SetDeclareInfo(int index, IARU_DeclareInfo* record) override { SetItem(index, record); }
    int IndexOfWYSBH(const std::string& wysbh) override;
};

// The report kinds of the four returns a payment reaches.
inline constexpr const char* kReportCodeYKYJ = "SB0701";
inline constexpr const char* kReportCodeFLSD = "SB0702";
inline constexpr const char* kReportCodeFJM = "SB0703";
inline constexpr const char* kReportCodeXSGZR = "SB0636";
// "综合所得预扣预缴表" and the others; empty for another kind.
std::string GetReportName(const std::string& reportCode);

// report code_agent code_yyyymmddhhnnsszzz_SBLX_SBCS (at least two digits)
std::string MakeWYSBH(const std::string& reportCode, const std::string& agentCode, int sblx, int sbcs);
// Full path of the record's query file; raises when the hub cannot say.
std::string MakeQueryFileName(IARU_DeclareInfo* record);
// The query file name from its parts; raises when they do not make one plain name.
std::string BuildQueryFileName(const std::string& queryDataPath, const std::string& reportCode,
                               const std::string& djxh, const std::string& bmbh, const std::string& sdyf, int sbcs);
// Seals the source into the record's query file: 0, or -1 with the reason in
// errorText. Never raises.
int EncryptToQueryFile(IARU_DeclareInfo* record, const std::string& sourceFile, std::string& errorText,
                       uint8_t mode);

// What the query file takes from the global-variables hub (the query-data
// folder of the withholding client, the current agent's DJXH and BMBH, the
// query-file key), or the values put in through SetQueryFileHubValues.
// Raise when the hub cannot say.
std::string GetGlobalQueryFileKey();
void GetGlobalQueryFileOwner(std::string& queryDataPath, std::string& djxh, std::string& bmbh);

struct TQueryFileHubValues {
    std::string QueryDataPath, DJXH, BMBH, Key;
};
// nullptr takes the values away again.
void SetQueryFileHubValues(const TQueryFileHubValues* values);

// The statement that stores a declaration record into the module's table:
// every published property and MARK (-1 for a record the manager made by
// itself, else 0), replacing the row of the same key.
std::string DeclareInfoSaveSQL(IBusinessObject& record, const char* table, bool created);
// The query of the agent's latest record of every month, newest month first.
std::string LatestDeclareInfosSQL(const char* table, int32_t agent);

// The records of a query of a return module's declaration table, one of
// the record class Record per row, each column into the property of its
// name (a column no property has, and a NULL, are left).
template <class Record>
std::vector<IPtr<IARU_DeclareInfo>> ReadDeclareInfos(IDBQuery& query) {
    std::vector<IPtr<IARU_DeclareInfo>> records;
    IPtr<IDBFields> fields = query.GetFields();
    // Which property each column fills, worked out once for the whole result.
    std::vector<int> props;
    IPtr<Record> probe = New<Record>();
    for (int c = 0; c < fields->Count(); ++c) props.push_back(probe->IndexOfProp(fields->FieldName(c)));
    for (; !query.Eof(); query.Next()) {
        IPtr<Record> record = New<Record>();
        for (int c = 0; c < int(props.size()); ++c) {
            if (props[size_t(c)] < 0) continue;
            IPtr<IDBValue> v = fields->GetField(c);
            if (!v || v->IsNull()) continue;
            record->SetPropAsText(props[size_t(c)], v->GetAsString());
        }
        records.push_back(IPtr<IARU_DeclareInfo>(record));
    }
    return records;
}

}  // namespace kv
