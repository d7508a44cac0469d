#include "CompanyStore.h"

#include <set>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost {
namespace {

constexpr const char* kTable = "KJYWRXXB";

// The table's name as an SQL identifier, whatever characters it holds.
std::string Quoted(const std::string& table) { return "\"" + kv::StringReplace(table, "\"", "\"\"") + "\""; }

std::set<std::string> Columns(kv::IDBMechanism& db, const std::string& table) {
    std::set<std::string> columns;
    kv::IPtr<kv::IDBQuery> q = db.NewQuery();
    if (!q->OpenSQL("PRAGMA table_info(" + Quoted(table) + ")")) throw kv::Exception(q->GetLastError());
    for (; !q->Eof(); q->Next()) columns.insert(kv::UpperCase(q->GetFields()->FieldByName("name")->GetAsString()));
    return columns;
}

void Run(kv::IDBCommand& command, const std::string& what) {
    if (!command.Execute()) throw kv::Exception(what + command.GetLastError());
}

}  // namespace

kv::IPtr<kv::IKjywrInfos> LoadCompanies(kv::IDBMechanism& db) {
    kv::IPtr<kv::IGlobalVars> hub = kv::GetGlobalVars();
    kv::IPtr<kv::IKjywrInfos> list = hub->NewKjywrInfos();
    kv::IPtr<kv::IDBQuery> q = db.NewQuery();
    if (!q->OpenSQL("SELECT * FROM KJYWRXXB WHERE COALESCE(YXBZ, 1) = 1 ORDER BY COALESCE(CINDEX, 0), KJYWRID"))
        throw kv::Exception("读取扣缴义务人信息出错：" + q->GetLastError());
    kv::IPtr<kv::IDBFields> fields = q->GetFields();
    for (; !q->Eof(); q->Next()) {
        kv::IPtr<kv::IKjywrInfo> company = hub->NewKjywrInfo();
        for (int i = 0; i < fields->Count(); ++i) {
            kv::IPtr<kv::IDBValue> v = fields->GetField(i);
            if (!v || v->IsNull()) continue;
            kv::TPropError ignored;
            company->TrySetPropAsTextByName(fields->FieldName(i), v->GetAsString(), &ignored);
        }
        list->Add(company.get());
    }
    return list;
}

void StoreCompany(kv::IDBMechanism& db, kv::IKjywrInfo& company) {
    if (company.GetKJYWRID() <= 0) {
        kv::IPtr<kv::IDBQuery> q = db.NewQuery();
        if (!q->OpenSQL("SELECT COALESCE(MAX(KJYWRID), 0) + 1 FROM KJYWRXXB")) throw kv::Exception(q->GetLastError());
        company.SetKJYWRID(q->GetFields()->GetField(0)->AsInteger());
    }
    const std::set<std::string> columns = Columns(db, kTable);
    std::vector<std::string> names, values;
    for (int i = 0; i < company.GetPropCount(); ++i) {
        const std::string name = company.GetPropName(i);
        if (!columns.count(kv::UpperCase(name))) continue;
        names.push_back(name);
        values.push_back(company.GetPropAsTextByName(name));
    }
    std::string sql = "INSERT OR REPLACE INTO KJYWRXXB (";
    std::string marks;
    for (size_t i = 0; i < names.size(); ++i) {
        sql += (i ? "," : "") + names[i];
        marks += i ? ",?" : "?";
    }
    kv::IPtr<kv::IDBCommand> command = db.NewCommand();
    command->SetSQL(sql + ") VALUES(" + marks + ")");
    for (size_t i = 0; i < values.size(); ++i) command->GetParams()->SetText(int(i) + 1, values[i]);
    Run(*command, "保存扣缴义务人信息表数据出错！");
}

bool IsUpdatableCompanyField(const std::string& field) {
    for (const char* f : {"BMBH", "BMMC", "FBMSBSFQY", "CINDEX", "BZ", "YXBZ"})
        if (kv::SameText(field, f)) return true;
    return false;
}

void UpdateCompanyFields(kv::IDBMechanism& db, kv::IKjywrInfo& company, const std::string& values) {
    kv::IPtr<kv::IBaseFuncs> funcs = kv::GetBaseFuncs();
    std::vector<std::pair<std::string, std::string>> changes;
    for (const std::string& item : kv::SplitString(values, ';')) {
        if (kv::Trim(item).empty()) continue;
        const std::string key = kv::Trim(item.substr(0, item.find('=')));
        if (!IsUpdatableCompanyField(key)) throw kv::Exception(kv::Format("扣缴义务人信息[%s]不可修改。", {key}));
        changes.emplace_back(kv::UpperCase(key), funcs->GetParamValue(values, key));
    }
    if (changes.empty()) throw kv::Exception("没有要修改的扣缴义务人信息。");
    kv::TDBTransaction tx(&db);
    if (!tx.Began()) throw kv::Exception(db.GetLastError());
    for (const auto& [key, value] : changes) {
        kv::IPtr<kv::IDBCommand> command = db.NewCommand();
        // key is one of the fixed field names above, never outside text.
        command->SetSQL("UPDATE KJYWRXXB SET " + key + " = ? WHERE KJYWRID = ?");
        command->GetParams()->SetText(1, value);
        command->GetParams()->SetInt(2, company.GetKJYWRID());
        Run(*command, "保存扣缴义务人信息表数据出错！");
    }
    if (!tx.Commit()) throw kv::Exception(db.GetLastError());
    for (const auto& [key, value] : changes) company.SetPropAsTextByName(key, value);
}

void RemoveCompany(kv::IDBMechanism& db, int kjywrid, bool withData) {
    std::vector<std::string> tables{kTable};
    if (withData) {
        kv::IPtr<kv::IDBQuery> q = db.NewQuery();
        if (!q->OpenSQL("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'KJYWRXXB'"))
            throw kv::Exception(q->GetLastError());
        for (; !q->Eof(); q->Next()) {
            const std::string table = q->GetFields()->GetField(0)->GetAsString();
            if (Columns(db, table).count("KJYWRID")) tables.push_back(table);
        }
    }
    kv::TDBTransaction tx(&db);
    if (!tx.Began()) throw kv::Exception(db.GetLastError());
    for (const std::string& table : tables) {
        kv::IPtr<kv::IDBCommand> command = db.NewCommand();
        command->SetSQL("DELETE FROM " + Quoted(table) + " WHERE KJYWRID = ?");
        command->GetParams()->SetInt(1, kjywrid);
        Run(*command, "删除扣缴义务人数据出错：");
    }
    if (!tx.Commit()) throw kv::Exception(db.GetLastError());
}

void TCompanyDeclareInfos::Add(int id, const std::string& text, int code) {
    items_.push_back(kv::IPtr<kv::ICompanyDeclareInfo>::Adopt(new TCompanyDeclareInfo(id, text, code)));
}

kv::IPtr<kv::ICompanyDeclareInfo> TCompanyDeclareInfos::GetItem(int index) {
    return index >= 0 && size_t(index) < items_.size() ? items_[size_t(index)] : nullptr;
}

kv::IPtr<kv::ICompanyDeclareInfo> TCompanyDeclareInfos::FindByKJYWRID(int kjywrid) {
    for (auto& item : items_)
        if (item->GetKJYWRID() == kjywrid) return item;
    return nullptr;
}

kv::IPtr<kv::ICompanyDeclareInfos> LoadDeclareStates(kv::IDBMechanism& db, kv::IKjywrInfos& companies,
                                                     const std::string& month) {
    auto states = kv::IPtr<TCompanyDeclareInfos>::Adopt(new TCompanyDeclareInfos);
    const bool hasReturns = db.TableExists("ARU_YKYJ_SBZB");
    for (int i = 0; i < companies.GetCount(); ++i) {
        kv::IPtr<kv::IKjywrInfo> company = companies.GetKjywrInfo(i);
        int code = 0;
        std::string text = "未申报";
        if (hasReturns) {
            kv::IPtr<kv::IDBQuery> q = db.NewQuery();
            q->SetSQL("SELECT SBBZ, SBFKBZ FROM ARU_YKYJ_SBZB WHERE KJYWRID = ? AND SDYF = ? ORDER BY SBCS DESC LIMIT 1");
            q->GetParams()->SetInt(1, company->GetKJYWRID());
            q->GetParams()->SetText(2, month);
            if (!q->Open()) throw kv::Exception(q->GetLastError());
            if (!q->Eof()) {
                const bool filed = q->GetFields()->GetField(0)->AsInteger() == 2 &&
                                   q->GetFields()->GetField(1)->AsInteger() == 3;
                code = filed ? 3 : 1;
                text = filed ? "申报成功" : "已填写未申报";
            }
        }
        states->Add(company->GetKJYWRID(), text, code);
    }
    return kv::IPtr<kv::ICompanyDeclareInfos>(states.get());
}

}  // namespace kvhost
