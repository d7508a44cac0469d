// The deferred-tax detail rows: the row every kind shares (agent, filing,
// month, the attached person, kind code, tag, number), the eight kinds, the
// list of rows with its sort and per-person filter, and the list of
// imported Excel rows. The checks of the kinds live in the verify unit.
#pragma once

#include <string>

#include "f_ARU_YHBA_DYBAItemIntf.h"
#include "f_ARU_YHBA_DYBARecord.h"

namespace kv {

class TARU_YHBA_DYBAItem : public TBusinessObject, public virtual IARU_YHBA_DYBAItem {
    KV_BUSINESS_CLASS(TARU_YHBA_DYBAItem, TBusinessObject)
public:
    // The current agent and income month.
    TARU_YHBA_DYBAItem();
    KV_INTERFACES(TBusinessObject, IARU_YHBA_DYBAItem)

    int32_t GetKJYWRID() override { return FKJYWRID; }
    std::string GetWYID() override { return FWYID; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetGH() override { return FNSR ? FNSR->GetGH() : std::string(); }
    std::string GetXM() override { return FNSR ? FNSR->GetXM() : std::string(); }
    std::string GetZZLX() override;
    std::string GetZZHM() override { return FNSR ? FNSR->GetZZHM() : std::string(); }
    IPtr<INsrItem> GetNSR() override { return FNSR; }
    std::string GetBBLB() override { return FBBLB; }
    std::string GetTag() override { return FTag; }
    int32_t GetXH() override { return FXH; }
    void SetKJYWRID(const int32_t& value) override { FKJYWRID = value; }
    void SetWYID(const std::string& value) override { FWYID = value; }
    void SetSDYF(const std::string& value) override { FSDYF = value; }
    void SetNSR(INsrItem* value) override { FNSR = value; }
    void SetBBLB(const std::string& value) override { FBBLB = value; }
    void SetTag(const std::string& value) override { FTag = value; }
    void SetXH(const int32_t& value) override { FXH = value; }

    // The common part: the import form from Tag, a person attached.
    bool Verify(std::string& msg, std::string& field) override;
    void GetPropValue(const std::string& name, std::string& text) override;
    bool SetPropValue(const std::string& name, const std::string& text, TPropError* error) override;
    bool EmptyVerify(std::string&, std::string&) override { return true; }
    std::string GetStoredNSRID() override { return FStoredNSRID; }
    void SetStoredNSRID(const std::string& value) override { FStoredNSRID = value; }
    using TBusinessObject::GetPropValue;

    // Percentages (currency properties named ...CGBL...) with four decimals.
    std::string GetPropAsTextByName(const std::string& name) override;

    // Whether the last Verify found the row made by an Excel import.
    bool ImportMode() const { return FImportMode; }

private:
    int32_t FKJYWRID = 0;
    std::string FWYID, FSDYF;
    IPtr<INsrItem> FNSR;
    std::string FBBLB, FTag;
    int32_t FXH = 0;
    bool FImportMode = false;
    std::string FStoredNSRID;
};

// One kind: its own properties and checks; the constructor takes the kind
// code (BBLB) from the row-kind dictionary.
#define KV_DYBA_ROW_CLASS(Class, Intf, PROPS)                                  \
    class Class : public TARU_YHBA_DYBAItem, public virtual Intf {             \
        KV_BUSINESS_CLASS(Class, TARU_YHBA_DYBAItem)                           \
    public:                                                                    \
        Class();                                                               \
        KV_INTERFACES(TARU_YHBA_DYBAItem, Intf)                                \
        PROPS(KV_DYBA_ACCESS)                                                  \
        bool Verify(std::string& msg, std::string& field) override;            \
        bool EmptyVerify(std::string& msg, std::string& field) override;       \
        KV_DYBA_ROW_EXTRA_##Class                                              \
    private:                                                                   \
        PROPS(KV_DYBA_FIELD)                                                   \
    };

#define KV_DYBA_ROW_EXTRA_TARU_YHBA_DYBAFSSGSGPQQItem
#define KV_DYBA_ROW_EXTRA_TARU_YHBA_DYBAFSSGSGQJLItem
#define KV_DYBA_ROW_EXTRA_TARU_YHBA_DYBAFSSGSXZXGPItem
#define KV_DYBA_ROW_EXTRA_TARU_YHBA_DYBASSGSGQJLItem
#define KV_DYBA_ROW_EXTRA_TARU_YHBA_DYBASSGSXZXGPItem
#define KV_DYBA_ROW_EXTRA_TARU_YHBA_DYBASSGSGPQQItem
#define KV_DYBA_ROW_EXTRA_TARU_YHBA_DYBAJSRGItem
#define KV_DYBA_ROW_EXTRA_TARU_YHBA_DYBANDBGBItem int CalcZTQK() override;

KV_DYBA_ROW_CLASS(TARU_YHBA_DYBAFSSGSGPQQItem, IARU_YHBA_DYBAFSSGSGPQQItem, KV_DYBA_FSSGSGPQQ_PROPERTIES)
KV_DYBA_ROW_CLASS(TARU_YHBA_DYBAFSSGSGQJLItem, IARU_YHBA_DYBAFSSGSGQJLItem, KV_DYBA_FSSGSGQJL_PROPERTIES)
KV_DYBA_ROW_CLASS(TARU_YHBA_DYBAFSSGSXZXGPItem, IARU_YHBA_DYBAFSSGSXZXGPItem, KV_DYBA_FSSGSXZXGP_PROPERTIES)
KV_DYBA_ROW_CLASS(TARU_YHBA_DYBASSGSGQJLItem, IARU_YHBA_DYBASSGSGQJLItem, KV_DYBA_SSGSGQJL_PROPERTIES)
KV_DYBA_ROW_CLASS(TARU_YHBA_DYBASSGSXZXGPItem, IARU_YHBA_DYBASSGSXZXGPItem, KV_DYBA_SSGSXZXGP_PROPERTIES)
KV_DYBA_ROW_CLASS(TARU_YHBA_DYBASSGSGPQQItem, IARU_YHBA_DYBASSGSGPQQItem, KV_DYBA_SSGSGPQQ_PROPERTIES)
KV_DYBA_ROW_CLASS(TARU_YHBA_DYBAJSRGItem, IARU_YHBA_DYBAJSRGItem, KV_DYBA_JSRG_PROPERTIES)
KV_DYBA_ROW_CLASS(TARU_YHBA_DYBANDBGBItem, IARU_YHBA_DYBANDBGBItem, KV_DYBA_NDBGB_PROPERTIES)

class TARU_YHBA_DYBAItems : public TItems, public virtual IARU_YHBA_DYBAItems {
public:
    KV_INTERFACES(TItems, IARU_YHBA_DYBAItems)

    IPtr<IARU_YHBA_DYBAItem> GetDYBAItem(int index) override;
    void SetDYBAItem(int index, IARU_YHBA_DYBAItem* row) override { SetItem(index, row); }
    int AddDYBAItem(IARU_YHBA_DYBAItem* row) override { return Add(row); }
    void FilterByNsr(const std::string& wyid, INsrItem* nsr, IPtr<IARU_YHBA_DYBAItems>& rows) override;
    int SortBy(const std::string& first, const std::string& second, bool firstAsc, bool secondAsc) override;
};

class TARU_YHBA_DYBAImportRows : public TItems, public virtual IARU_YHBA_DYBAImportRows {
public:
    KV_INTERFACES(TItems, IARU_YHBA_DYBAImportRows)

    IPtr<IARU_YHBA_DYBAItems> GetRows(int index) override { return Supports<IARU_YHBA_DYBAItems>(GetItem(index)); }
    void SetRows(int index, IARU_YHBA_DYBAItems* rows) override { SetItem(index, rows); }
    int AddRows(IARU_YHBA_DYBAItems* rows) override { return Add(rows); }
};

// A new row of the kind (BBLB); nil for another code.
IPtr<IARU_YHBA_DYBAItem> NewDYBAItem(const std::string& bblb);

}  // namespace kv
