// What the records of the two insurance schedules share: the row's attached
// person, the row list with its deep copy, the person's summary owning its
// rows with their sum and agreement state, and the summary list. Each
// schedule instantiates them with its own interfaces (f_ARU_YKYJ_SYJKBXItemImpl,
// f_ARU_YKYJ_SYYLBXItemImpl).
#pragma once

#include <string>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_ARU_YKYJ_JMXXItemImpl.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// An unfilled date: 0, or the empty-date value of the host.
inline bool IsUnsetDate(TDateTime d) { return d.Value == 0 || d.Value == kEmptyDate; }

// The person of a row: kept with the row, not a column.
template <class Intf>
class TInsuranceRow : public TBusinessObject, public virtual Intf {
public:
    KV_INTERFACES(TBusinessObject, Intf)
    IPtr<INsrItem> GetNsr() override { return FNsr; }
    void SetNsr(INsrItem* person) override { FNsr = person; }
    std::string GetGH() override { return FNsr ? FNsr->GetGH() : std::string(); }
    std::string GetXM() override { return FNsr ? FNsr->GetXM() : std::string(); }
    std::string GetZZHM() override { return FNsr ? FNsr->GetZZHM() : std::string(); }
    std::string GetZZLX() override { return FNsr ? FNsr->GetZZLX() : std::string(); }
    // The published properties, then the source's staff record.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override {
        if (!TBusinessObject::TryAssignFrom(source, error)) return false;
        if (IPtr<Intf> row = Supports<Intf>(source)) FNsr = row->GetNsr();
        return true;
    }

private:
    IPtr<INsrItem> FNsr;
};

// A row list: Row is the implementing class of RowIntf, Base TItems or TSortItems.
template <class RowIntf, class Row, class ListIntf, class Base>
class TInsuranceRows : public Base, public virtual ListIntf {
public:
    KV_INTERFACES(Base, ListIntf)
    IPtr<RowIntf> Row_(int index) { return Supports<RowIntf>(this->GetItem(index)); }
    void Assign(ListIntf* source) override {
        this->Clear();
        for (int i = 0; source && i < source->GetCount(); ++i) {
            IPtr<RowIntf> row = Supports<RowIntf>(source->GetItem(i));
            if (!row) continue;
            IPtr<Row> copy = New<Row>();
            copy->AssignFrom(row.get());
            this->Add(static_cast<RowIntf*>(copy.get()));
        }
    }
};

// A person's summary; the concrete class publishes its fields and gives BXHJ.
template <class Intf, class RowIntf, class Rows, class RowsImpl>
class TInsuranceSummary : public TBusinessObject, public virtual Intf {
public:
    TInsuranceSummary() : FItems(New<RowsImpl>()) {}
    ~TInsuranceSummary() override {
        if (FItems) FItems->Clear();
    }
    KV_INTERFACES(TBusinessObject, Intf)
    IPtr<INsrItem> GetNsr() override { return FNsr; }
    void SetNsr(INsrItem* person) override { FNsr = person; }
    IPtr<Rows> GetItems() override { return FItems; }
    Currency GetBQKCJEHJ() override {
        Currency total;
        for (int i = 0; i < FItems->GetCount(); ++i)
            if (IPtr<RowIntf> row = Supports<RowIntf>(FItems->GetItem(i))) total += row->GetBQKCJE();
        return total;
    }
    int GetCheckState() override {
        if (FItems->GetCount() == 0) return kFillNone;
        return GetBQKCJEHJ() == this->GetBXHJ() ? kFillComplete : kFillPartial;
    }
    // The published properties, the staff record, and copies of the rows.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override {
        if (!source) return true;
        if (!TBusinessObject::TryAssignFrom(source, error)) return false;
        IPtr<Intf> summary = Supports<Intf>(source);
        if (!summary || summary.get() == static_cast<Intf*>(this)) return true;
        FNsr = summary->GetNsr();
        IPtr<Rows> from = summary->GetItems();
        if (from.get() == FItems.get()) FItems = New<RowsImpl>();
        FItems->Assign(from.get());
        return true;
    }

private:
    IPtr<INsrItem> FNsr;
    IPtr<Rows> FItems;
};

// A list of person summaries.
template <class Intf, class SummaryIntf>
class TInsuranceSummaries : public TItems, public virtual Intf {
public:
    KV_INTERFACES(TItems, Intf)
    IPtr<SummaryIntf> Summary(int index) { return Supports<SummaryIntf>(GetItem(index)); }
    int GetCheckState() override {
        return ListFillState(GetCount(), [&](int i) {
            IPtr<SummaryIntf> s = Summary(i);
            return s ? s->GetCheckState() : kFillNone;
        });
    }
    int GetNsrCount() override {
        int count = 0;
        for (int i = 0; i < GetCount(); ++i)
            if (IPtr<SummaryIntf> s = Summary(i); s && s->GetItems()->GetCount() > 0) ++count;
        return count;
    }
    Currency GetBQKCJEHJ() override {
        Currency total;
        for (int i = 0; i < GetCount(); ++i)
            if (IPtr<SummaryIntf> s = Summary(i); s && s->GetItems()->GetCount() > 0) total += s->GetBQKCJEHJ();
        return total;
    }
    IPtr<SummaryIntf> GetSummaryItemByNsrid(const std::string& nsrid) override {
        for (int i = 0; i < GetCount(); ++i) {
            IPtr<SummaryIntf> s = Summary(i);
            IPtr<INsrItem> person = s ? s->GetNsr() : nullptr;
            if (person && person->GetNSRID() == nsrid) return s;
        }
        return nullptr;
    }
};

// Every row of every summary of a list, with the row's person or else the summary's.
template <class SummaryIntf, class RowIntf, class List, class Visit>
void ForEachInsuranceRow(List* list, Visit&& visit) {
    for (int i = 0; list && i < list->GetCount(); ++i) {
        IPtr<SummaryIntf> s = Supports<SummaryIntf>(list->GetItem(i));
        if (!s) continue;
        auto rows = s->GetItems();
        for (int k = 0; k < rows->GetCount(); ++k) {
            IPtr<RowIntf> row = Supports<RowIntf>(rows->GetItem(k));
            if (!row) continue;
            IPtr<INsrItem> person = row->GetNsr();
            visit(*s, *row, person ? person.get() : s->GetNsr().get());
        }
    }
}

}  // namespace kv
