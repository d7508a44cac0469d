#include "DonationStore.h"

#include "DonationRecords.h"
#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

using namespace kv;

constexpr const char* kDBFailure = "执行数据库操作失败：捐赠附表未能读写。";

constexpr const char* kSelectMonth =
    "SELECT NSRID, XH, SDXM, JZPZH, SZDWMC, SZDWNSRSBH, JZRQ, JZJE, KCBL, KCJE, BZ, SKSSQQ, SKSSQZ, FJXX "
    "FROM ARU_JZKCMXB WHERE KJYWRID = ? AND ZBLX = ? AND SDYF = ? ORDER BY XH";
constexpr const char* kLastPlace =
    "SELECT COALESCE(MAX(XH), 0) FROM ARU_JZKCMXB WHERE KJYWRID = ? AND ZBLX = ? AND SDYF = ?";
constexpr const char* kInsert =
    "INSERT INTO ARU_JZKCMXB (KJYWRID, ZBLX, SDYF, NSRID, XH, SDXM, JZPZH, SZDWMC, SZDWNSRSBH, JZRQ, JZJE, KCBL, "
    "KCJE, BZ, SKSSQQ, SKSSQZ, FJXX) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kDeletePerson =
    "DELETE FROM ARU_JZKCMXB WHERE KJYWRID = ? AND ZBLX = ? AND SDYF = ? AND NSRID = ?";
constexpr const char* kDeleteDonation =
    "DELETE FROM ARU_JZKCMXB WHERE KJYWRID = ? AND ZBLX = ? AND SDYF = ? AND XH = ?";

[[noreturn]] void Failed(const char* sql, const std::string& reason) {
    LogSQLError(sql, reason);
    throw Exception(kDBFailure);
}

// Amounts keep their four decimals.
std::string MoneyText(Currency c) { return c.ToString(4); }

}  // namespace

void TDonationStore::BindMonth(IDBParamList& params, const TDonationMonth& month) {
    params.SetInt(1, month.Agent);
    params.SetInt(2, month.Kind);
    params.SetText(3, month.Month);
}

IDBCommand& TDonationStore::Prepared(IPtr<IDBCommand>& command, const char* sql) {
    if (!command) {
        command = db_.NewCommand();
        if (!command) Failed(sql, db_.GetLastError());
        command->SetSQL(sql);
    }
    return *command;
}

void TDonationStore::Execute(IDBCommand& command, const char* sql) {
    if (!command.Execute()) Failed(sql, command.GetLastError());
}

std::vector<TStoredDonation> TDonationStore::ReadMonth(const TDonationMonth& month) {
    IPtr<IDBQuery> q = db_.NewQuery();
    if (!q) Failed(kSelectMonth, db_.GetLastError());
    q->SetSQL(kSelectMonth);
    BindMonth(*q->GetParams(), month);
    if (!q->Open()) Failed(kSelectMonth, q->GetLastError());
    std::vector<TStoredDonation> rows;
    IPtr<IDBFields> f = q->GetFields();
    auto text = [&](int column) { return f->GetField(column)->GetAsString(); };
    for (; !q->Eof(); q->Next()) {
        IPtr<IARU_ZYKCDJZZCItem> d = NewDonationItem();
        d->SetSDXM(text(2));
        d->SetJZPZH(text(3));
        d->SetSZDWMC(text(4));
        d->SetSZDWNSRSBH(text(5));
        d->SetJZRQ(text(6));
        d->SetJZJE(f->GetField(7)->AsCurrency());
        d->SetKCBL(f->GetField(8)->AsInteger());
        d->SetKCJE(f->GetField(9)->AsCurrency());
        d->SetBZ(text(10));
        d->SetSKSSQQ(text(11));
        d->SetSKSSQZ(text(12));
        d->SetFJXX(text(13));
        rows.push_back({text(0), f->GetField(1)->AsInteger(), d});
    }
    q->Close();
    return rows;
}

int TDonationStore::NextPlace(const TDonationMonth& month) {
    IPtr<IDBQuery> q = db_.NewQuery();
    if (!q) Failed(kLastPlace, db_.GetLastError());
    q->SetSQL(kLastPlace);
    BindMonth(*q->GetParams(), month);
    if (!q->Open() || q->Eof()) Failed(kLastPlace, q->GetLastError());
    const int last = q->GetFields()->GetField(0)->AsInteger();
    q->Close();
    return last + 1;
}

void TDonationStore::DeletePerson(const TDonationMonth& month, const std::string& nsrid) {
    IDBCommand& command = Prepared(deletePerson_, kDeletePerson);
    BindMonth(*command.GetParams(), month);
    command.GetParams()->SetText(4, nsrid);
    Execute(command, kDeletePerson);
}

void TDonationStore::DeleteDonation(const TDonationMonth& month, int xh) {
    IDBCommand& command = Prepared(deleteDonation_, kDeleteDonation);
    BindMonth(*command.GetParams(), month);
    command.GetParams()->SetInt(4, xh);
    Execute(command, kDeleteDonation);
}

void TDonationStore::ReplacePerson(const TDonationMonth& month, const std::string& nsrid,
                                   const std::vector<IPtr<IARU_ZYKCDJZZCItem>>& donations) {
    DeletePerson(month, nsrid);
    if (donations.empty()) return;
    int place = NextPlace(month);
    IDBCommand& command = Prepared(insert_, kInsert);
    IPtr<IDBParamList> p = command.GetParams();
    for (const IPtr<IARU_ZYKCDJZZCItem>& d : donations) {
        BindMonth(*p, month);
        p->SetText(4, nsrid);
        p->SetInt(5, place++);
        p->SetText(6, d->GetSDXM());
        p->SetText(7, d->GetJZPZH());
        p->SetText(8, d->GetSZDWMC());
        p->SetText(9, d->GetSZDWNSRSBH());
        p->SetText(10, d->GetJZRQ());
        p->SetText(11, MoneyText(d->GetJZJE()));
        p->SetInt(12, d->GetKCBL());
        p->SetText(13, MoneyText(d->GetKCJE()));
        p->SetText(14, d->GetBZ());
        p->SetText(15, d->GetSKSSQQ());
        p->SetText(16, d->GetSKSSQZ());
        p->SetText(17, d->GetFJXX());
        Execute(command, kInsert);
    }
}

}  // namespace kvhost
