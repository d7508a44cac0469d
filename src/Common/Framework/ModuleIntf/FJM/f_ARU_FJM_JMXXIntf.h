// The relief and tax-treaty schedules of the non-residents' return as the
// views, the report generator and the relief manager reach them: the relief
// line, the summary of one person, income item and relief method with the
// lines that break down its amount, the treaty record of one income row,
// their lists and the condition that filters summaries.
#pragma once

#include <cstdint>
#include <string>

#include "f_CommonIntf.h"
#include "f_ReliefIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// One row of ARU_FJM_JMMXB; Tag is never stored.
struct IARU_FJM_JMItem : IReliefLineColumns<IARU_FJM_JMItem> {
    KV_DECLARE_IID("{F5DA008D-1019-4C53-BCA9-E8EE72955447}");
    virtual IPtr<INsrItem> GetNsr() = 0;
    virtual void SetNsr(INsrItem* person) = 0;
    // The published properties, then the source's staff record.
    virtual void Assign(IARU_FJM_JMItem* source) = 0;
};

struct IARU_FJM_JMItems : IReliefLineList<IARU_FJM_JMItems, IARU_FJM_JMItem> {
    KV_DECLARE_IID("{590DA4E7-2BD1-416F-BFA2-470151EBD57A}");
    // Copies of the source's lines replace the list's (none for nil).
    virtual void Assign(IARU_FJM_JMItems* source) = 0;
};

// What the income rows of one person, income item and relief method give
// to explain, with the lines that explain it. A copy copies the lines.
struct IARU_FJM_JMSummary : IReliefSummaryColumns<IARU_FJM_JMSummary, IARU_FJM_JMItems> {
    KV_DECLARE_IID("{5676702C-C3BB-4A34-B798-81E3258C8E8B}");
    virtual IPtr<INsrItem> GetNsr() = 0;
    // The lines' amounts added up.
    virtual Currency GetMXJMJE() = 0;
    // 1 no line, 2 the lines add up to JMJE, 3 they do not.
    virtual int32_t GetTXZT() = 0;
    virtual void SetNsr(INsrItem* person) = 0;
    virtual void Assign(IARU_FJM_JMSummary* source) = 0;
};

struct IARU_FJM_JMSummarys : IReliefSummaryList<IARU_FJM_JMSummarys, IARU_FJM_JMSummary> {
    KV_DECLARE_IID("{24BDEAFD-BC6E-4A53-8A50-FAA481657FAE}");
    // 4 for no summary, 1 or 2 when every summary is so, 3 otherwise.
    virtual int32_t GetTXZT() = 0;
    // The lines of every summary added up.
    virtual Currency GetMXJMJE() = 0;
    // Copies of the source's summaries replace the list's.
    virtual void Assign(IARU_FJM_JMSummarys* source) = 0;
};

// The plain texts of a treaty record, each a published property of the
// same name and, but XDNR (column XDNRDM), a column of ARU_FJM_SSXDSXB.
#define KV_FJM_SSXD_TEXTS(X)                                                                                         \
    X(NSRID) X(FLDBID) X(SDXM) X(SDYF) X(XDNR) X(SSXDDM) X(SSXDTK) X(SSXDJMSXDM) X(SSXDJMXZDM) X(LXDZ_SHENG)        \
        X(LXDZ_SHI) X(LXDZ_QX) X(LXDZ_JD) X(LXDZ_XXDZ) X(YZBM) X(JMG_MC) X(JMG_NSRSBH) X(JMG_LXDH) X(JMG_YZBM)      \
            X(JMG_LXDZ) X(DZYX) X(SFQDZM) X(ZCBH) X(SM) X(JMG_DQ) X(ZWMC) X(LXDH)

// One income row with treaty relief: one row of ARU_FJM_SSXDSXB, FLDBID
// the WYID of a non-labour income row (empty for a labour one). JMSE and
// SRE come from the income row and are not stored.
struct IARU_FJM_SSXDItem : virtual IBusinessObject {
    KV_DECLARE_IID("{50FEAEDB-2957-4B26-A3FF-F08974B2FEAF}");
    virtual int32_t GetKJYWRID() = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual IPtr<INsrItem> GetNsr() = 0;
    virtual void SetNsr(INsrItem* person) = 0;
#define KV_FJM_SSXD_TEXT_OPS(Name)                  \
    virtual std::string Get##Name() = 0;            \
    virtual void Set##Name(const std::string& v) = 0;
    KV_FJM_SSXD_TEXTS(KV_FJM_SSXD_TEXT_OPS)
#undef KV_FJM_SSXD_TEXT_OPS
    // The nationality of the staff record; empty without one.
    virtual std::string GetXDGJDM() = 0;
    // Read: the dictionary's name of SSXDDM. A text written is stored only.
    virtual std::string GetSSXDMCJTK() = 0;
    virtual void SetSSXDMCJTK(const std::string& v) = 0;
    virtual Currency GetJMSE() = 0;
    virtual void SetJMSE(Currency v) = 0;
    virtual Currency GetSRE() = 0;
    virtual void SetSRE(Currency v) = 0;
    // 2 when XDNR and SSXDDM are both given, else 1.
    virtual int32_t GetTXZT() = 0;
    // Everything of the source but this record's JMSE and SRE; the source's
    // staff record unless this one has that person's already.
    virtual void Assign(IARU_FJM_SSXDItem* source) = 0;
};

// Shares its records, copies none.
struct IARU_FJM_SSXDItems : virtual IInterface {
    KV_DECLARE_IID("{BA743104-1BF6-49F6-AACD-BAAE917748F3}");
    // Raises outside the list; nil for an entry that is no treaty record.
    virtual IPtr<IARU_FJM_SSXDItem> GetItem(int index) = 0;
    virtual void SetItem(int index, IARU_FJM_SSXDItem* item) = 0;
    virtual int Add(IARU_FJM_SSXDItem* item) = 0;
    virtual void AddItems(IARU_FJM_SSXDItems* items) = 0;
    virtual void Insert(IARU_FJM_SSXDItem* item, int index) = 0;
    // The first of the same person (staff record), agent, income item,
    // month and income row; -1 for none.
    virtual int IndexOf(IARU_FJM_SSXDItem* item) = 0;
    virtual void Delete(int index) = 0;
    virtual void Remove(IARU_FJM_SSXDItem* item) = 0;
    virtual void Clear() = 0;
    virtual int GetCount() = 0;
    // Count and JMSE total of the records matching every non-empty text.
    virtual void SumTreatyJMSE(const std::string& xdnr, const std::string& gj, const std::string& ssxdmcjtk,
                               int& count, Currency& total) = 0;
    virtual void SumTreatyJMSEByCodes(const std::string& xdnr, const std::string& ssxddm, const std::string& ssxdtk,
                                      const std::string& ssxdjmsxdm, const std::string& ssxdjmxzdm, int& count,
                                      Currency& total) = 0;
    // 4 for no record, 1 or 2 when every record is so, 3 otherwise.
    virtual int32_t GetTXZT() = 0;
};

// KJYWRID, SDYF and JMDM are carried for the callers; the manager filters
// by JMFS, TXZT (0 any state) and the person criteria GH, XM, ZZLX, ZZHM.
struct IARU_FJM_JMQueryCondition : IReliefConditionColumns<IARU_FJM_JMQueryCondition> {
    KV_DECLARE_IID("{27DFD4BE-A0D0-428C-AAC9-F1109BD49F22}");
};

}  // namespace kv
