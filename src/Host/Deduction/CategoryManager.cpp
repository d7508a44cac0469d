#include "CategoryManager.h"

#include "DeductionExchange.h"
#include "DeductionStore.h"
#include "f_CodeDictIntf.h"
#include "f_DeductionStandards.h"
#include "f_VarConstIntf.h"

namespace kvhost::deduction {

// The taxpayers' items the office offers against those kept. When the
// office cannot be asked the hint stays quiet: the clerk can still
// download from the deduction view.
bool TCategoryManager::IsDownloadUpToDate(const std::string& params, int) {
    try {
        const std::string year = DeductionYear(params);
        if (year.size() != 4) return true;
        std::string error;
        const int state = TaxpayerItemsUpToDate(year, error);
        if (state < 0) LogError("[TCategoryManager.IsDownloadUpToDate]" + error);
        return state != 0;
    } catch (const std::exception& e) {
        LogMethodError("TCategoryManager.IsDownloadUpToDate", e);
        return true;
    }
}

// Every employee's items the taxpayers collected, by the person manager.
int TCategoryManager::DownloadAll(const std::string& params, IProgressView* progress) {
    return Guarded("TCategoryManager.DownloadAll", [&] {
        IPtr<IARU_ZXFJKC_ZrrXXManager> persons = GetZXFJKCZrrXXManager();
        if (!persons) return Fail(kDownloadUnavailableText);
        const int result = persons->DownloadUpdates(nullptr, params, progress);
        error_->Assign(persons->GetLastError().get());
        return result;
    });
}

bool TCategoryManager::StaffCounts(bool employeesOnly, int& all, int& submitted) {
    TDeductionStore store;
    IPtr<IDBQuery> query = store.DB().NewQuery();
    const std::string sql =
        FormatSQL("SELECT COUNT(*) AS N, SUM(CASE WHEN IFNULL(ZRRDZDAH, '') <> '' THEN 1 ELSE 0 END) AS S "
                  "FROM ARU_NSRJCXXZB WHERE KJYWRID = %d AND IFNULL(NSRZT, 0) <> 1",
                  {store.Agent()}) +
        (employeesOnly ? " AND IFNULL(RZSGLX, 0) = 10" : "");
    if (!query->OpenSQL(sql)) return Fail("查询人员报送状态出错：" + query->GetLastError(), 2002007), false;
    all = query->GetFields()->FieldByName("N")->AsInteger();
    submitted = query->GetFields()->FieldByName("S")->AsInteger();
    return true;
}

int TCategoryManager::GetNsrDeclareState() {
    return Guarded("TCategoryManager.GetNsrDeclareState", [&] {
        int all = 0, submitted = 0;
        if (!StaffCounts(false, all, submitted)) return -1;
        if (all == 0 || submitted == 0) return 1;
        return submitted < all ? 2 : 0;
    });
}

// 2 without an employee the office knows; 4 when some employees were not
// submitted yet, whose deductions the download cannot bring.
int TCategoryManager::CheckBeforeDownload(const std::string&, IPtr<INsrItems>& list, IProgressView*) {
    return Guarded("TCategoryManager.CheckBeforeDownload", [&] {
        IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
        if (!staff) return Fail("创建纳税人管理接口失败！");
        int employees = 0, submitted = 0;
        if (!StaffCounts(true, employees, submitted)) return -1;
        list = staff->GetEmployeeNsrItems();
        if (employees == 0) return Fail(kNoEmployeeText), 2;
        if (submitted == 0) return Fail(kStaffNotSubmittedText), 2;
        if (submitted < employees) return Fail(Format(kSomeNotSubmittedText, {employees - submitted})), 4;
        return 0;
    });
}

int TCategoryManager::PersonsInStates(int agent, const std::string& year, const char* states, std::string& lines) {
    TDeductionStore store;
    IPtr<IDBQuery> query = store.DB().NewQuery();
    const std::string sql = FormatSQL(
        "SELECT N.XM, N.ZZHM FROM ARU_ZXFJKC_ZRRXXB Z JOIN ARU_NSRJCXXZB N ON N.KJYWRID = Z.KJYWRID AND "
        "N.NSRID = Z.NSRID WHERE Z.KJYWRID = %d AND Z.BSND = %q AND IFNULL(Z.SBBZ, 0) IN (",
        {agent, year}) + std::string(states) + ") ORDER BY N.GH, Z.NSRID";
    if (!query->OpenSQL(sql)) return Fail("查询专项附加扣除人员出错：" + query->GetLastError(), 2002007);
    int count = 0;
    for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next(), ++count)
        lines += PersonLabel(f->FieldByName("XM")->GetAsString(), f->FieldByName("ZZHM")->GetAsString()) + "\r\n";
    return count;
}

bool TCategoryManager::HasZXFJKCData(int KJYWRID, const std::string& year) {
    return Guarded("TCategoryManager.HasZXFJKCData", [&] {
               TDeductionStore store;
               IPtr<IDBQuery> query = store.DB().NewQuery();
               const std::string sql = FormatSQL(
                   "SELECT (SELECT COUNT(*) FROM ARU_ZXFJKC_ZRRXXB WHERE KJYWRID = %d AND BSND = %q) + "
                   "(SELECT COUNT(*) FROM ARU_ZXFJKC_KCJEB WHERE KJYWRID = %d AND BSND = %q) AS N",
                   {KJYWRID, year, KJYWRID, year});
               if (!query->OpenSQL(sql)) return Fail("查询专项附加扣除信息出错：" + query->GetLastError(), 2002007);
               return query->GetFields()->FieldByName("N")->AsInteger() > 0 ? 1 : 0;
           }) == 1;
}

int TCategoryManager::CheckBeforePrefill(int KJYWRID, const std::string& year, std::string& result, int& kind) {
    return Guarded("TCategoryManager.CheckBeforePrefill", [&] {
        result.clear();
        kind = 1;
        std::string lines;
        const int count = PersonsInStates(KJYWRID, year, "0,1,3", lines);
        if (count <= 0) return count;
        result = "以下人员的专项附加扣除信息尚未报送成功，预填时不会包含其未报送的扣除：\r\n" + lines;
        return 1;
    });
}

namespace {

// The last day of kind's time limit from the month of the date column (a
// loan's own term in the months column ending it earlier), NULL without the
// date.
std::string TermEndSQL(TDeductionKind kind, const std::string& date, const std::string& ownMonths = "") {
    const std::string limit = IntToStr(DeductionTermMonths(kind));
    const std::string months = ownMonths.empty() ? limit
                                                 : "MIN(CASE WHEN IFNULL(" + ownMonths + ", 0) > 0 THEN " + ownMonths +
                                                       " ELSE " + limit + " END, " + limit + ")";
    return "CASE WHEN IFNULL(" + date + ", '') > '1900' THEN date(" + date + ", 'start of month', '+' || " + months +
           " || ' months', '-1 day') END";
}

// A row's validity end within the time limit that ends at end (NULL for
// none): rows kept before the limit was applied are deducted within it too.
std::string WithinTermSQL(const std::string& end) { return "MIN(KCYXQZ, COALESCE(" + end + ", KCYXQZ))"; }

// A record the tax office holds: the taxpayer's own (downloaded), or one the
// agent submitted. What was never submitted is not pre-filled, as the
// check before the pre-fill tells the clerk.
constexpr const char* kSubmittedRow = " AND (IFNULL(SJLY, '1') = '0' OR IFNULL(SBXH, '') <> '')";
constexpr const char* kSubmittedParentRow = " AND (IFNULL(M.SJLY, '1') = '0' OR IFNULL(M.SBXH, '') <> '')";

// The statements that write one person's amounts of each kind but rent:
// (KJYWRID, BSND, NSRID) bound as parameters 1 to 3.
std::vector<std::string> AmountStatements(const std::string& year, IZXFJKCCodeDict& codes) {
    const auto standard = [y = StrToIntDef(year, 0)](TDeductionKind kind, TDeductionCase c = TDeductionCase::Monthly) {
        return IntToStr(DeductionStandardYuan(kind, c, y));
    };
    const std::string insert = "INSERT INTO ARU_ZXFJKC_KCJEB (KJYWRID, YDBZ, NSRID, BSND, KCLX, KCYXQQ, KCYXQZ, KCJE) ";
    const std::string person =
        std::string(" WHERE KJYWRID = ? AND BSND = ? AND NSRID = ? AND IFNULL(CZBZ, 0) <> 2") + kSubmittedRow;
    const auto rows = [&](const char* table, const std::string& code, const std::string& amount, const char* more,
                          const std::string& end = "KCYXQZ") {
        return insert + "SELECT KJYWRID, 1, NSRID, BSND, " + QuotedSQL(code) + ", KCYXQQ, " + end + ", " + amount +
               " FROM " + table + person + more + (end == "KCYXQZ" ? "" : " AND " + end + " >= KCYXQQ");
    };
    const std::string share = " * (CASE WHEN IFNULL(%s, 0) = 0 THEN 100 ELSE %s END) / 100.0";
    // A house's loans: the latest end of those with a first repayment.
    const std::string gjj = TermEndSQL(TDeductionKind::HousingLoan, "GJJ_SCHKRQ", "GJJ_DKQX"),
                      syd = TermEndSQL(TDeductionKind::HousingLoan, "SYD_SCHKRQ", "SYD_DKQX");
    const std::string loanEnd = "MAX(COALESCE(" + gjj + ", " + syd + "), COALESCE(" + syd + ", " + gjj + "))";
    return {
        rows("ARU_ZXFJKC_ZNJYMXB", codes.GetZXFJKCDM_0201(),
             standard(TDeductionKind::ChildEducation) + Format(share, {"FPBL", "FPBL"}), ""),
        rows("ARU_ZXFJKC_YYZHMXB", codes.GetZXFJKCDM_0207(),
             standard(TDeductionKind::InfantCare) + Format(share, {"FPBL", "FPBL"}), ""),
        rows("ARU_ZXFJKC_ZFDKZCMXB", codes.GetZXFJKCDM_0204(),
             standard(TDeductionKind::HousingLoan) + Format(share, {"KCBL", "KCBL"}), "", WithinTermSQL(loanEnd)),
        rows("ARU_ZXFJKC_JXJYMXB", codes.GetZXFJKCDM_0202(), standard(TDeductionKind::ContinuingEducation),
             " AND MXLX = 0", WithinTermSQL(TermEndSQL(TDeductionKind::ContinuingEducation, "RXSJ"))),
        insert + "SELECT KJYWRID, 0, NSRID, BSND, " + QuotedSQL(codes.GetZXFJKCDM_0202()) + ", KCYXQQ, KCYXQZ, " +
            standard(TDeductionKind::ContinuingEducation, TDeductionCase::Qualification) +
            " FROM ARU_ZXFJKC_JXJYMXB" + person +
            " AND MXLX = 1 AND (IFNULL(ZSQDSJ, '') <= '1900' OR substr(ZSQDSJ, 1, 4) = BSND)",
        // The elderly: one amount a month for the time any parent counts.
        insert + "SELECT Z.KJYWRID, 1, Z.NSRID, Z.BSND, " + QuotedSQL(codes.GetZXFJKCDM_0206()) +
            ", MIN(M.KCYXQQ), MAX(M.KCYXQZ), Z.BNDYKCJE FROM ARU_ZXFJKC_SYLRZB Z JOIN ARU_ZXFJKC_SYLRMXB M ON "
            "M.KJYWRID = Z.KJYWRID AND M.BSND = Z.BSND AND M.NSRID = Z.NSRID AND M.MXLX = 0 AND IFNULL(M.CZBZ, 0) <> 2" +
            kSubmittedParentRow +
            " WHERE Z.KJYWRID = ? AND Z.BSND = ? AND Z.NSRID = ? GROUP BY Z.KJYWRID, Z.BSND, Z.NSRID, Z.BNDYKCJE",
    };
}

}  // namespace

bool TCategoryManager::RecalcDeductionAmounts(INsrItems* persons, const std::string& year, IProgressView* progress) {
    return Guarded("TCategoryManager.RecalcDeductionAmounts", [&] {
        TDeductionStore store;
        IPtr<ICodeDictService> dicts = GetCodeDictService();
        IPtr<IZXFJKCCodeDict> codes = dicts ? dicts->GetZXFJKCCodeDict() : nullptr;
        IPtr<IZFZJDKJECodeDict> cities = dicts ? dicts->GetZFZJDKJECodeDict() : nullptr;
        if (!codes || !cities) return Fail("取不到专项附加扣除编码字典。");
        std::vector<std::string> nsrids;
        if (persons && persons->GetCount() > 0) {
            for (int i = 0; i < persons->GetCount(); ++i) nsrids.push_back(persons->GetNsrItem(i)->GetNSRID());
        } else {
            IPtr<IDBQuery> q = store.DB().NewQuery();
            if (!q->OpenSQL(FormatSQL("SELECT NSRID FROM ARU_ZXFJKC_ZRRXXB WHERE KJYWRID = %d AND BSND = %q",
                                      {store.Agent(), year})))
                return Fail("查询专项附加扣除人员出错：" + q->GetLastError(), 2002007);
            for (; !q->Eof(); q->Next()) nsrids.push_back(q->GetFields()->GetField(0)->GetAsString());
        }
        std::vector<IPtr<IDBCommand>> commands;
        for (const std::string& sql : AmountStatements(year, *codes)) {
            commands.push_back(store.DB().NewCommand());
            commands.back()->SetSQL(sql);
        }
        std::string error;
        const bool ok = store.Transaction(
            [&](std::string& e) {
                IPtr<IDBCommand> rent = store.DB().NewCommand();
                rent->SetSQL("INSERT INTO ARU_ZXFJKC_KCJEB (KJYWRID, YDBZ, NSRID, BSND, KCLX, KCYXQQ, KCYXQZ, KCJE) "
                             "VALUES (?, 1, ?, ?, ?, ?, ?, ?)");
                for (size_t p = 0; p < nsrids.size(); ++p) {
                    if (progress) progress->SetPosition(int(p * 100 / nsrids.size()));
                    const std::string where = FormatSQL(" WHERE KJYWRID = %d AND BSND = %q AND NSRID = %q",
                                                        {store.Agent(), year, nsrids[p]});
                    IPtr<IDBCommand> clear = store.DB().NewCommand();
                    if (!clear->ExecuteSQL("DELETE FROM ARU_ZXFJKC_KCJEB" + where)) {
                        e = "更新专项附加扣除金额出错：" + clear->GetLastError();
                        return false;
                    }
                    for (const IPtr<IDBCommand>& c : commands) {
                        c->GetParams()->SetInt(1, store.Agent());
                        c->GetParams()->SetText(2, year);
                        c->GetParams()->SetText(3, nsrids[p]);
                        if (!c->Execute()) {
                            e = "更新专项附加扣除金额出错：" + c->GetLastError();
                            return false;
                        }
                    }
                    IPtr<IDBQuery> leases = store.DB().NewQuery();
                    if (!leases->OpenSQL("SELECT GZCS, KCYXQQ, KCYXQZ FROM ARU_ZXFJKC_ZFZJZCMXB" + where +
                                         " AND IFNULL(CZBZ, 0) <> 2" + kSubmittedRow)) {
                        e = "查询住房租金信息出错：" + leases->GetLastError();
                        return false;
                    }
                    for (IPtr<IDBFields> f = leases->GetFields(); !leases->Eof(); leases->Next()) {
                        Currency amount = cities->GetAmountByCode(f->GetField(0)->GetAsString());
                        if (amount == Currency())
                            amount = MonthlyDeductionStandard(TDeductionKind::HousingRent,
                                                              TDeductionCase::SmallCityRent, StrToIntDef(year, 0));
                        const std::string values[] = {IntToStr(store.Agent()), nsrids[p], year,
                                                      codes->GetZXFJKCDM_0205(), f->GetField(1)->GetAsString(),
                                                      f->GetField(2)->GetAsString(), amount.ToString(2)};
                        for (int v = 0; v < 7; ++v) rent->GetParams()->SetText(v + 1, values[v]);
                        if (!rent->Execute()) {
                            e = "更新专项附加扣除金额出错：" + rent->GetLastError();
                            return false;
                        }
                    }
                }
                return true;
            },
            error);
        return ok ? 0 : Fail(error, 1000002);
    }) == 0;
}

int TCategoryManager::CheckBeforeDeclare(const std::string& params, IProgressView*) {
    return Guarded("TCategoryManager.CheckBeforeDeclare", [&] {
        const std::string year = DeductionYear(params);
        TDeductionStore store;
        std::string lines;
        const int count = PersonsInStates(store.Agent(), year, "0,1", lines);
        if (count < 0) return -1;
        if (count == 0) return 0;
        return Fail("以下人员的专项附加扣除信息尚未报送或尚未获取反馈，请先【报送】并【获取反馈】后再申报：\r\n" + lines, 1);
    });
}

}  // namespace kvhost::deduction
