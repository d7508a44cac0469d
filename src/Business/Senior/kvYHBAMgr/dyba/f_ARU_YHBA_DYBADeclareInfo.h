// The deferred-tax filing heads: the head of every kind with its defaults
// and text access, the four kinds with their checks, the list of heads, and
// the head's filing marks as the shared transitions move them.
#pragma once

#include <string>

#include "f_ARU_YHBA_DYBADeclareInfoIntf.h"
#include "f_ARU_YHBA_DYBARecord.h"
#include "f_ARU_YHBA_FilingMarks.h"

namespace kv {

class TARU_YHBA_DYBADeclareItem : public TBusinessObject, public virtual IARU_YHBA_DYBADeclareItem {
    KV_BUSINESS_CLASS(TARU_YHBA_DYBADeclareItem, TBusinessObject)
public:
    // The current agent and income month, filed now, never sent.
    TARU_YHBA_DYBADeclareItem();
    KV_INTERFACES(TBusinessObject, IARU_YHBA_DYBADeclareItem)

    KV_DYBA_HEAD_PROPERTIES(KV_DYBA_ACCESS)
    bool Verify(std::string&, std::string&, const std::string&) override { return true; }
    void GetPropText(const std::string& name, std::string& text) override;
    bool SetPropText(const std::string& name, const std::string& text, TPropError* error) override;

private:
    KV_DYBA_HEAD_PROPERTIES(KV_DYBA_FIELD)
};

class TARU_YHBA_DYBAFSSGSDeclareInfo : public TARU_YHBA_DYBADeclareItem,
                                       public virtual IARU_YHBA_DYBAFSSGSDeclareInfo {
    KV_BUSINESS_CLASS(TARU_YHBA_DYBAFSSGSDeclareInfo, TARU_YHBA_DYBADeclareItem)
public:
    TARU_YHBA_DYBAFSSGSDeclareInfo();
    KV_INTERFACES(TARU_YHBA_DYBADeclareItem, IARU_YHBA_DYBAFSSGSDeclareInfo)

    KV_DYBA_FSSGS_HEAD_PROPERTIES(KV_DYBA_ACCESS)
    // Without the equity-award mode the target company's fields are cleared.
    bool Verify(std::string& msg, std::string& field, const std::string& tag) override;

private:
    KV_DYBA_FSSGS_HEAD_PROPERTIES(KV_DYBA_FIELD)
};

class TARU_YHBA_DYBASSGSDeclareInfo : public TARU_YHBA_DYBADeclareItem,
                                      public virtual IARU_YHBA_DYBASSGSDeclareInfo {
    KV_BUSINESS_CLASS(TARU_YHBA_DYBASSGSDeclareInfo, TARU_YHBA_DYBADeclareItem)
public:
    TARU_YHBA_DYBASSGSDeclareInfo();
    KV_INTERFACES(TARU_YHBA_DYBADeclareItem, IARU_YHBA_DYBASSGSDeclareInfo)

    KV_DYBA_SSGS_HEAD_PROPERTIES(KV_DYBA_ACCESS)
    bool Verify(std::string& msg, std::string& field, const std::string& tag) override;

private:
    KV_DYBA_SSGS_HEAD_PROPERTIES(KV_DYBA_FIELD)
};

class TARU_YHBA_DYBAJSRGDeclareInfo : public TARU_YHBA_DYBADeclareItem,
                                      public virtual IARU_YHBA_DYBAJSRGDeclareInfo {
    KV_BUSINESS_CLASS(TARU_YHBA_DYBAJSRGDeclareInfo, TARU_YHBA_DYBADeclareItem)
public:
    TARU_YHBA_DYBAJSRGDeclareInfo();
    KV_INTERFACES(TARU_YHBA_DYBADeclareItem, IARU_YHBA_DYBAJSRGDeclareInfo)

    std::string GetJSCGMC() override { return FJSCGMC; }
    int32_t GetJSCGLX() override { return FJSCGLX; }
    std::string GetFZBM() override { return FFZBM; }
    std::string GetJSCGZSBH() override { return FJSCGZSBH; }
    // The person count of the rows, taken into SJRS.
    int32_t GetSJRS() override { return FSJRS = GetNSRS(); }
    Currency GetPGJ() override { return FPGJ; }
    Currency GetJSCGYZ() override { return FJSCGYZ; }
    Currency GetHLSF() override { return FHLSF; }
    void SetJSCGMC(const std::string& value) override { FJSCGMC = value; }
    void SetJSCGLX(const int32_t& value) override { FJSCGLX = value; }
    void SetFZBM(const std::string& value) override { FFZBM = value; }
    void SetJSCGZSBH(const std::string& value) override { FJSCGZSBH = value; }
    void SetSJRS(const int32_t& value) override { FSJRS = value; }
    void SetPGJ(const Currency& value) override { FPGJ = value; }
    void SetJSCGYZ(const Currency& value) override { FJSCGYZ = value; }
    void SetHLSF(const Currency& value) override { FHLSF = value; }

    bool Verify(std::string& msg, std::string& field, const std::string& tag) override;
    // JSCGLX reads as the achievement type's name, SJRS as the person count.
    void GetPropText(const std::string& name, std::string& text) override;
    // JSCGLX takes the text as a number, 0 when it is none.
    bool SetPropText(const std::string& name, const std::string& text, TPropError* error) override;

private:
    KV_DYBA_JSRG_HEAD_PROPERTIES(KV_DYBA_FIELD)
};

class TARU_YHBA_DYBANDBGBDeclareInfo : public TARU_YHBA_DYBADeclareItem,
                                       public virtual IARU_YHBA_DYBANDBGBDeclareInfo {
    KV_BUSINESS_CLASS(TARU_YHBA_DYBANDBGBDeclareInfo, TARU_YHBA_DYBADeclareItem)
public:
    TARU_YHBA_DYBANDBGBDeclareInfo();
    KV_INTERFACES(TARU_YHBA_DYBADeclareItem, IARU_YHBA_DYBANDBGBDeclareInfo)

    KV_DYBA_NDBGB_HEAD_PROPERTIES(KV_DYBA_ACCESS)
    bool Verify(std::string& msg, std::string& field, const std::string& tag) override;

private:
    KV_DYBA_NDBGB_HEAD_PROPERTIES(KV_DYBA_FIELD)
};

class TARU_YHBA_DYBADeclareItems : public TItems, public virtual IARU_YHBA_DYBADeclareItems {
public:
    KV_INTERFACES(TItems, IARU_YHBA_DYBADeclareItems)

    IPtr<IARU_YHBA_DYBADeclareItem> GetDeclareItem(int index) override;
    void SetDeclareItem(int index, IARU_YHBA_DYBADeclareItem* head) override { SetItem(index, head); }
    int AddDeclareItem(IARU_YHBA_DYBADeclareItem* head) override { return Add(head); }
    IPtr<IARU_YHBA_DYBADeclareItem> FindByWYID(const std::string& wyid) override;
    IPtr<IARU_YHBA_DYBADeclareItem> FindByWYSBH(const std::string& wysbh) override;
};

// A new head of the kind (BALB); nil for another code.
IPtr<IARU_YHBA_DYBADeclareItem> NewDYBADeclareItem(const std::string& balb);

// The head's marks (DYBABH as the filing number), and back.
TYHBAFilingMarks DYBAHeadMarks(IARU_YHBA_DYBADeclareItem& head);
void SetDYBAHeadMarks(IARU_YHBA_DYBADeclareItem& head, const TYHBAFilingMarks& marks);

}  // namespace kv
