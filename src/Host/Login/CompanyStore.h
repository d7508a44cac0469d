// The registered companies as the company manager keeps them: the rows of
// KJYWRXXB in the main database, read into and written from agent records
// by their published properties.
#pragma once

#include <string>

#include "f_DBIntf.h"
#include "f_DKDJCompanyManagerIntf.h"

namespace kvhost {

// The valid companies (YXBZ 1), in CINDEX then KJYWRID order.
kv::IPtr<kv::IKjywrInfos> LoadCompanies(kv::IDBMechanism& db);
// Inserts or replaces the company's row (a new KJYWRID when it has none);
// raises with the reason.
void StoreCompany(kv::IDBMechanism& db, kv::IKjywrInfo& company);
// The fields a company update may write.
bool IsUpdatableCompanyField(const std::string& field);
// Writes the fields of a "key=value;" text to the row and the record;
// raises with the reason (an unknown key writes nothing).
void UpdateCompanyFields(kv::IDBMechanism& db, kv::IKjywrInfo& company, const std::string& values);
// Removes the company's row; withData also its rows of every other table
// keyed by KJYWRID. One transaction; raises with the reason.
void RemoveCompany(kv::IDBMechanism& db, int kjywrid, bool withData);

// A company's state of one return.
class TCompanyDeclareInfo : public kv::TInterfacedObject, public virtual kv::ICompanyDeclareInfo {
public:
    TCompanyDeclareInfo(int id, std::string text, int code) : id_(id), text_(std::move(text)), code_(code) {}
    KV_INTERFACES(kv::TInterfacedObject, kv::ICompanyDeclareInfo)
    int GetKJYWRID() override { return id_; }
    std::string GetStatusText() override { return text_; }
    int GetStatusCode() override { return code_; }

private:
    int id_;
    std::string text_;
    int code_;
};

class TCompanyDeclareInfos : public kv::TInterfacedObject, public virtual kv::ICompanyDeclareInfos {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::ICompanyDeclareInfos)
    void Add(int id, const std::string& text, int code);
    int GetCount() override { return int(items_.size()); }
    kv::IPtr<kv::ICompanyDeclareInfo> GetItem(int index) override;
    kv::IPtr<kv::ICompanyDeclareInfo> FindByKJYWRID(int kjywrid) override;

private:
    std::vector<kv::IPtr<kv::ICompanyDeclareInfo>> items_;
};

// The state of each company's comprehensive-income return of the month
// ("yyyymm"): its latest filing's feedback mark, 3 filed.
kv::IPtr<kv::ICompanyDeclareInfos> LoadDeclareStates(kv::IDBMechanism& db, kv::IKjywrInfos& companies,
                                                     const std::string& month);

}  // namespace kvhost
