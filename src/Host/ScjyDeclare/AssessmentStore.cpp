#include "AssessmentStore.h"

#include <map>

#include "f_BusinessIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost::assessment {
namespace {

using kv::IPtr;

constexpr const char* kPeriod = "KJYWRID=? AND SKSSQQ=? AND SKSSQZ=?";

void BindPeriod(kv::IDBParamList& p, int32_t agent, const std::string& from, const std::string& to) {
    p.SetInt(1, agent);
    p.SetText(2, from);
    p.SetText(3, to);
}

// Runs the prepared statement; false with the statement's reason logged.
bool Run(kv::IDBCommand& command, const char* what) {
    if (command.Execute()) return true;
    kv::LogSQLError(what, command.GetLastError());
    return false;
}

// The investors without NSRID take their staff records', in one query.
bool FindStaff(kv::IDBMechanism& db, int32_t agent, std::vector<TInvestor>& investors) {
    std::map<std::string, TInvestor*> open;
    for (TInvestor& t : investors)
        if (t.NSRID.empty()) open.emplace(t.ZZLX + "|" + t.ZZHM, &t);
    if (open.empty()) return true;
    std::string sql = "SELECT NSRID, ZZLX, ZZHM FROM ARU_NSRJCXXZB WHERE KJYWRID=? AND ZZHM IN (";
    for (size_t i = 0; i < open.size(); ++i) sql += i ? ",?" : "?";
    IPtr<kv::IDBQuery> query = db.NewQuery();
    query->SetSQL(sql + ")");
    IPtr<kv::IDBParamList> params = query->GetParams();
    params->SetInt(1, agent);
    int n = 1;
    for (const auto& [key, t] : open) params->SetText(++n, t->ZZHM);
    if (!query->Open()) {
        kv::LogSQLError(sql, query->GetLastError());
        return false;
    }
    IPtr<kv::IDBFields> f = query->GetFields();
    for (; !query->Eof(); query->Next()) {
        const auto found = open.find(f->GetField(1)->GetAsString() + "|" + f->GetField(2)->GetAsString());
        if (found != open.end()) found->second->NSRID = f->GetField(0)->GetAsString();
    }
    return true;
}

bool WriteEnterprise(kv::IDBMechanism& db, int32_t agent, const std::string& from, const std::string& to,
                     const TAssessment& a) {
    IPtr<kv::IDBCommand> command = db.NewCommand();
    for (const char* table : {"ARU_SCJY_HDXX_QYXX", "ARU_SCJY_HDXX_TZZXX"}) {
        command->SetSQL(std::string("DELETE FROM ") + table + " WHERE " + kPeriod);
        BindPeriod(*command->GetParams(), agent, from, to);
        if (!Run(*command, table)) return false;
    }
    command->SetSQL("INSERT INTO ARU_SCJY_HDXX_QYXX (KJYWRID, SKSSQQ, SKSSQZ, JSBS, NSQXDM, QYLX, YSSDL, YYNSSDE, "
                    "YXQYXTZ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    IPtr<kv::IDBParamList> p = command->GetParams();
    BindPeriod(*p, agent, from, to);
    p->SetInt(4, a.JSBS);
    p->SetText(5, a.NSQXDM);
    p->SetInt(6, a.QYLX);
    p->SetText(7, a.YSSDL.ToString(4));
    p->SetText(8, a.YYNSSDE.ToString(2));
    p->SetInt(9, a.ValidEquity ? 1 : 0);
    return Run(*command, "INSERT INTO ARU_SCJY_HDXX_QYXX");
}

bool WriteInvestors(kv::IDBMechanism& db, int32_t agent, const std::string& from, const std::string& to,
                    const std::vector<TInvestor>& investors) {
    IPtr<kv::IDBCommand> command = db.NewCommand();
    command->SetSQL("INSERT INTO ARU_SCJY_HDXX_TZZXX (KJYWRID, SKSSQQ, SKSSQZ, XH, NSRID, XM, ZZLX, ZZHM, FPBL) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    IPtr<kv::IDBParamList> p = command->GetParams();
    int xh = 0;
    for (const TInvestor& t : investors) {
        BindPeriod(*p, agent, from, to);
        p->SetInt(4, ++xh);
        p->SetText(5, t.NSRID);
        p->SetText(6, t.XM);
        p->SetText(7, t.ZZLX);
        p->SetText(8, t.ZZHM);
        p->SetText(9, t.FPBL.ToString(4));
        if (!Run(*command, "INSERT INTO ARU_SCJY_HDXX_TZZXX")) return false;
    }
    return true;
}

bool WriteFlag(kv::IDBMechanism& db, int32_t agent, int32_t flag) {
    IPtr<kv::IDBCommand> command = db.NewCommand();
    command->SetSQL("INSERT OR REPLACE INTO ARU_SCJY_HDXX_KZ (KJYWRID, JBZSBZ) VALUES (?, ?)");
    command->GetParams()->SetInt(1, agent);
    command->GetParams()->SetInt(2, flag);
    return Run(*command, "INSERT INTO ARU_SCJY_HDXX_KZ");
}

}  // namespace

bool IsKept(int32_t agent, const std::string& from, const std::string& to, bool& kept, std::string& error) {
    IPtr<kv::IDBQuery> query = kv::GetGlobalDBMechanism()->NewQuery();
    query->SetSQL(std::string("SELECT 1 FROM ARU_SCJY_HDXX_QYXX WHERE ") + kPeriod);
    BindPeriod(*query->GetParams(), agent, from, to);
    if (!query->Open()) {
        kv::LogSQLError("SELECT FROM ARU_SCJY_HDXX_QYXX", query->GetLastError());
        error = "查询核定信息失败。";
        return false;
    }
    kept = !query->Eof();
    return true;
}

bool Keep(int32_t agent, const std::string& from, const std::string& to, TAssessment assessment, bool flag,
          std::string& error) {
    IPtr<kv::IDBMechanism> db = kv::GetGlobalDBMechanism();
    kv::TDBTransaction transaction(db.get());
    const bool kept = transaction.Began() && FindStaff(*db, agent, assessment.Investors) &&
                      WriteEnterprise(*db, agent, from, to, assessment) &&
                      WriteInvestors(*db, agent, from, to, assessment.Investors) &&
                      (!flag || WriteFlag(*db, agent, assessment.HalfLevyFlag)) && transaction.Commit();
    if (!kept) error = "保存核定信息失败。";
    return kept;
}

}  // namespace kvhost::assessment
