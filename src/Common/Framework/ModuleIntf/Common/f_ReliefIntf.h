// What the relief-schedule interfaces of every return declare alike: the
// columns of a line, of a summary and of the summaries' query condition,
// and the typed access of their lists. A return's interface derives from
// these (Self is that interface, so every return has bases of its own) and
// declares what it names its own way: the staff record, the sums, the fill
// state and the copies.
#pragma once

#include <cstdint>
#include <string>

#include "f_CommonIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// One row of the return's relief-line table (JMMXB); Tag is never stored
// (a line read from a sheet keeps its row under "RowId").
template <class Self>
struct IReliefLineColumns : virtual IBusinessObject {
    virtual int32_t GetKJYWRID() = 0;
    virtual std::string GetNSRID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetSDXM() = 0;
    // Reduction matter and nature codes.
    virtual std::string GetJMSX() = 0;
    virtual std::string GetJMXZ() = 0;
    // Reduced tax (JMFS 0) or exempt income (JMFS 1).
    virtual Currency GetJMJE() = 0;
    // 0 for every line the system makes.
    virtual int32_t GetSJLY() = 0;
    virtual int32_t GetJMFS() = 0;
    virtual std::string GetTag() = 0;
    virtual void SetTag(const std::string& v) = 0;
    virtual void SetSJLY(int32_t v) = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetNSRID(const std::string& v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetSDXM(const std::string& v) = 0;
    virtual void SetJMSX(const std::string& v) = 0;
    virtual void SetJMXZ(const std::string& v) = 0;
    virtual void SetJMJE(Currency v) = 0;
    virtual void SetJMFS(int32_t v) = 0;
};

template <class Self, class Line>
struct IReliefLineList : virtual IItems {
    // nil outside the list.
    virtual IPtr<Line> GetJMItem(int index) = 0;
    virtual void SetJMItem(int index, Line* item) = 0;
};

// The summary of one person, income item and relief method: the amount of
// the income rows and the summary's own lines that break it down.
template <class Self, class Lines>
struct IReliefSummaryColumns : virtual IBusinessObject {
    virtual int32_t GetKJYWRID() = 0;
    virtual std::string GetNSRID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetSDXM() = 0;
    virtual IPtr<Lines> GetJMItems() = 0;
    virtual int32_t GetJMFS() = 0;
    // The income rows' sum of JMSE (JMFS 0) or MSSD (JMFS 1).
    virtual Currency GetJMJE() = 0;
    virtual void SetJMFS(int32_t v) = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetNSRID(const std::string& v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetSDXM(const std::string& v) = 0;
    virtual void SetJMJE(Currency v) = 0;
    // nil leaves the summary an empty list of its own.
    virtual void SetJMItems(Lines* items) = 0;
};

template <class Self, class Summary>
struct IReliefSummaryList : virtual IItems {
    virtual IPtr<Summary> GetSummary(int index) = 0;
    // Summaries with at least one line.
    virtual int GetFilledCount() = 0;
    virtual void SetSummary(int index, Summary* summary) = 0;
    // The first with exactly these texts (letter case counts) and method.
    virtual IPtr<Summary> FindSummary(const std::string& nsrid, const std::string& sdxm, int32_t jmfs) = 0;
    // Reorders the list itself by the summaries' amounts (JMJE), ties in
    // the order they had.
    virtual void SortByAmount(bool ascending) = 0;
};

// The criteria of the summaries' query: the relief method JMFS, the fill
// state TXZT, and KJYWRID, SDYF and JMDM; each return says which it uses.
template <class Self>
struct IReliefConditionColumns : virtual IQueryCondition {
    virtual std::string GetJMDM() = 0;
    virtual std::string GetSDYF() = 0;
    virtual int32_t GetKJYWRID() = 0;
    virtual int32_t GetJMFS() = 0;
    virtual int32_t GetTXZT() = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetJMDM(const std::string& v) = 0;
    virtual void SetJMFS(int32_t v) = 0;
    virtual void SetTXZT(int32_t v) = 0;
};

}  // namespace kv
