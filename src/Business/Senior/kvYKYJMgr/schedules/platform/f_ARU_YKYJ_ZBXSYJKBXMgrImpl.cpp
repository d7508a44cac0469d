#include "f_ARU_YKYJ_ZBXSYJKBXMgrImpl.h"

#include "f_ARU_YKYJ_SYJKBXItemImpl.h"
#include "f_InsuranceCode.h"

namespace kv {

// ---- the policy ------------------------------------------------------------------

KV_PUBLISH(TARU_YKYK_ZBXSYJKBXItem) {
    using C = TARU_YKYK_ZBXSYJKBXItem;
    p.Prop("PushtotaxID", &C::FPushtotaxID);
    p.Prop("NsrID", &C::FNsrID);
    p.Prop("GJ", &C::FGJ);
    p.Prop("XM", &C::FXM);
    p.Prop("ZZLX", &C::FZZLX);
    p.Prop("ZZHM", &C::FZZHM);
    p.Prop("SYSBM", &C::FSYSBM);
    p.Prop("NDBF", &C::FNDBF);
    p.Prop("NDKDKBF", &C::FNDKDKBF);
    p.Prop("YDBF", &C::FYDBF);
    p.Prop("YDKDKBF", &C::FYDKDKBF);
    p.Prop("BQKCJE", &C::FBQKCJE);
    p.Prop("SJXGSJ", &C::FSJXGSJ);
    p.Prop("BDSXRQ", &C::FBDSXRQ);
    p.Prop("BDZT", &C::FBDZT);
    p.Func<std::string>("BDZTCaption", [](const C& c) { return HealthBDZTCaption(c.FBDZT); });
    p.Prop("DKZT", &C::FDKZT);
    p.Func<std::string>("DKZTCaption", [](const C& c) { return DKZTCaptionOf(c.FDKZT); });
    p.Prop("GH", &C::FGH);
}

std::string TARU_YKYK_ZBXSYJKBXItem::GetBDZTCaption() { return HealthBDZTCaption(FBDZT); }
std::string TARU_YKYK_ZBXSYJKBXItem::GetDKZTCaption() { return DKZTCaptionOf(FDKZT); }

int TARU_YKYK_ZBXSYJKBXItem::Verify(IARU_YKYJ_TaxItems* taxItems, std::string& propName, const std::string& params,
                                    std::string& message) {
    KV_TRACE("TARU_YKYK_ZBXSYJKBXItem.Verify");
    try {
        const auto fail = [&](const char* prop, const std::string& text) {
            propName = prop;
            message = text;
            return -1;
        };
        std::string item;
        const int matched = ForEachDeductionRecord(taxItems, params, FZZLX, FZZHM, item, [&](IARU_YKYJ_TaxItem& r) {
            if (const Currency had = SubAmount(r, "SYJKBX"); had > Currency())
                return fail("SYJKBX", Format("已在[%s]中税前扣除[商业健康保险]%s，无需进行商业健康险税优抵扣。",
                                             {SDXMName(item), had.ToString(2)}));
            std::string errors;
            return TryDeduction(r, "SYJKBX", FBQKCJE, errors) ? 0 : fail("SYJKBX", errors);
        });
        if (matched == -1) return -1;
        if (matched == -2) return fail("SYJKBX", Format("未填写[%s]，无需进行商业健康险税优抵扣。", {SDXMName(item)}));
        if (FSYSBM.empty()) return fail("SYSBM", "税优识别码不能为空。");
        if (!IsInsuranceCode(FSYSBM)) return fail("SYSBM", "税优识别码不符合规则，请修改。");
        if (HasSYSBMSpecialChar(FSYSBM))
            return fail("SYSBM", Format("税优识别码不能包含特殊字符%s。", {SYSBMSpecialCharText()}));
        if (FBDSXRQ.empty()) return fail("BDSXRQ", "保单生效日期不能为空，请补充。");
        if (!CheckPolicyAmount(FNDBF, "NDBF", "年度保费", propName, message) ||
            !CheckPolicyAmount(FYDBF, "YDBF", "月度保费", propName, message) ||
            !CheckPolicyAmount(FBQKCJE, "BQKCJE", "本期扣除金额", propName, message))
            return -1;
        if (FNDBF < FYDBF) return fail("YDBF", "月度保费不能大于年度保费，请修改。");
        return 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_YKYK_ZBXSYJKBXItem.Verify]") + e.what());
        return -1;
    }
}

KV_PUBLISH(TARU_YKYJ_ZBXSYJKBXQueryCondition) {
    using C = TARU_YKYJ_ZBXSYJKBXQueryCondition;
    p.Prop("BDZT", &C::FBDZT);
    p.Prop("DKZT", &C::FDKZT);
    p.Prop("SYSBM", &C::FSYSBM);
    p.Prop("XM", &C::FXM);
}

// ---- the manager -----------------------------------------------------------------

KV_PUBLISH(TARU_YKYJ_ZBXSYJKBXManager) {}

const TZBXTexts& TARU_YKYJ_ZBXSYJKBXManager::Texts() {
    static const TZBXTexts texts{"TARU_YKYJ_ZBXSYJKBXManager", "商业健康保险", "NO009", "J025",
                                 "DownLoadSYJKBXXX", "UpLoadSYJKBXXX", kVoucherHealth, "ARU_YKYJ_SYJKBXMXB_ZBX",
                                 "SYJKBX", "中保信商业健康保险导出模板.xlsx", "rpt_zbxsyjkbx.xml"};
    return texts;
}

std::string TARU_YKYJ_ZBXSYJKBXManager::BDZTToCaption(const std::string& code) { return HealthBDZTCaption(code); }

std::string TARU_YKYJ_ZBXSYJKBXManager::CaptionToBDZT(const std::string& caption) {
    for (const char* code : {"01", "02", "03", "00"})
        if (HealthBDZTCaption(code) == caption) return code;
    return {};
}

IPtr<IARU_YKYJ_ZBXSYJKBXQueryCondition> TARU_YKYJ_ZBXSYJKBXManager::NewQueryCondition() {
    IPtr<TARU_YKYJ_ZBXSYJKBXQueryCondition> c = New<TARU_YKYJ_ZBXSYJKBXQueryCondition>();
    c->SetBDZT("01");
    return c;
}

void TARU_YKYJ_ZBXSYJKBXManager::FillFromPlatform(const nlohmann::json& e, TARU_YKYK_ZBXSYJKBXItem& item) {
    item.SetPushtotaxID(JsonText(e, "sxclsjid"));
    item.SetGJ(JsonText(e, "gj"));
    item.SetXM(JsonText(e, "xm"));
    item.SetZZLX(GetZZLXCodeDict()->FromPlatformCode(JsonText(e, "zjlx")));
    item.SetZZHM(JsonText(e, "zjhm"));
    item.SetSYSBM(JsonText(e, "ssyhm"));
    item.SetNDBF(PlatformAmount(e, "ndbf"));
    item.SetYDBF(PlatformAmount(e, "ydbf"));
    item.SetNDKDKBF(PlatformAmount(e, "ndkdkbf"));
    item.SetYDKDKBF(PlatformAmount(e, "ydkdkbf"));
    item.SetBQKCJE(item.GetYDKDKBF());
    item.SetBDSXRQ(JsonText(e, "bdsxrq"));
    item.SetSJXGSJ(JsonText(e, "sjxgsj"));
}

std::string TARU_YKYJ_ZBXSYJKBXManager::InsertSQL(IARU_YKYJ_ZBXSYJKBXItem& r) {
    return FormatSQL("INSERT INTO ARU_YKYJ_SYJKBXMXB_ZBX(KJYWRID, SDYF, LSID, NSRID, XM, GJ, ZZLX, ZZHM, SYSBM, NDBF, YDBF, "
                     "NDKDKBF, YDKDKBF, BQKCJE, BDSXRQ, SJXGSJ, BDZT) VALUES(%d, %q, %q, %q, %q, %q, %q, %q, %q, %.2f, "
                     "%.2f, %.2f, %.2f, %.2f, %q, %q, %q)",
                     {GetGlobalAgentID(), YKYJDeclareSDYF(), r.GetPushtotaxID(), r.GetNsrID(), r.GetXM(), r.GetGJ(),
                      r.GetZZLX(), r.GetZZHM(), r.GetSYSBM(), r.GetNDBF(), r.GetYDBF(), r.GetNDKDKBF(), r.GetYDKDKBF(),
                      r.GetBQKCJE(), r.GetBDSXRQ(), r.GetSJXGSJ(), r.GetBDZT()});
}

std::string TARU_YKYJ_ZBXSYJKBXManager::ListSQL(const std::string& marks,
                                                IARU_YKYJ_ZBXSYJKBXQueryCondition* condition) {
    std::vector<std::string> filters;
    if (condition) {
        if (!condition->GetXM().empty()) filters.push_back(FormatSQL("A.XM LIKE %q", {"%" + condition->GetXM() + "%"}));
        const std::string bdzt = condition->GetBDZT();
        if (!bdzt.empty() && bdzt != "00") filters.push_back(FormatSQL("A.BDZT = %q", {bdzt}));
        if (!condition->GetSYSBM().empty())
            filters.push_back(FormatSQL("A.SYSBM LIKE %q", {"%" + condition->GetSYSBM() + "%"}));
    }
    const std::string where = filters.empty() ? std::string() : " AND " + JoinStrings(filters, " AND ");
    const std::string sdyf = YKYJDeclareSDYF();
    // Only policies in effect on the month's first day are listed.
    return FormatSQL("SELECT A.*, B.SYJKBX FROM ARU_YKYJ_SYJKBXMXB_ZBX A LEFT JOIN  (" + marks +
                         ") B ON A.NSRID = B.NSRID WHERE A.KJYWRID = %d AND date(A.BDSXRQ) <= %q AND SDYF=%q",
                     {GetGlobalAgentID(), MonthFirstDayText(sdyf), sdyf}) +
           where;
}

void TARU_YKYJ_ZBXSYJKBXManager::FillFromRow(IDBFields& f, TARU_YKYK_ZBXSYJKBXItem& item) {
    item.SetPushtotaxID(FieldText(f, "LSID"));
    item.SetNsrID(FieldText(f, "NSRID"));
    item.SetGJ(FieldText(f, "GJ"));
    item.SetXM(FieldText(f, "XM"));
    item.SetZZLX(FieldText(f, "ZZLX"));
    item.SetZZHM(FieldText(f, "ZZHM"));
    item.SetSYSBM(FieldText(f, "SYSBM"));
    item.SetNDBF(FieldMoney(f, "NDBF"));
    item.SetYDBF(FieldMoney(f, "YDBF"));
    item.SetYDKDKBF(FieldMoney(f, "YDKDKBF"));
    item.SetNDKDKBF(FieldMoney(f, "NDKDKBF"));
    item.SetBQKCJE(FieldMoney(f, "BQKCJE"));
    item.SetBDSXRQ(FieldText(f, "BDSXRQ"));
    item.SetSJXGSJ(FieldText(f, "SJXGSJ"));
    item.SetBDZT(FieldText(f, "BDZT"));
}

bool TARU_YKYJ_ZBXSYJKBXManager::WriteSchedule(IARU_YKYJ_ZBXSYJKBXItem& r) {
    const int32_t agent = GetGlobalAgentID();
    const std::string sdyf = YKYJDeclareSDYF(), first = MonthFirstDayText(sdyf), last = MonthLastDayText(sdyf);
    IPtr<IDBQuery> q;
    const std::string find = FormatSQL(
        "SELECT * FROM ARU_YKYJ_SYJKBXMXB WHERE KJYWRID=%d AND NsrID=%q AND SDYF=%q AND SYSBM=%q",
        {agent, r.GetNsrID(), sdyf, r.GetSYSBM()});
    if (!Sql().Open(find, "ImportToSYJKMXB", kZBXDatabaseFailed, q, " SQL ERROR:")) return DatabaseError(), false;
    const std::string sql =
        q->Eof()
            ? FormatSQL("INSERT INTO ARU_YKYJ_SYJKBXMXB(KJYWRID, SYSBM, SDYF,  NSRID, QSRQ, ZZRQ, BZ, NDBF, YDBF, BQKCJE, "
                        "BDSXRQ, SJLY, LSID)  VALUES(%d, %q, %q, %q, %q, %q, %q, %.2f, %.2f, %.2f, %q, %d, %q)",
                        {agent, r.GetSYSBM(), sdyf, r.GetNsrID(), first, last, "", r.GetNDBF(), r.GetYDBF(),
                         r.GetBQKCJE(), r.GetBDSXRQ(), 0, r.GetPushtotaxID()})
            : FormatSQL("UPDATE ARU_YKYJ_SYJKBXMXB SET KJYWRID=%d, SYSBM=%q, SDYF=%q, NSRID=%q, QSRQ=%q, ZZRQ=%q, "
                        "BZ=%q, NDBF=%.2f, YDBF=%.2f, BQKCJE=%.2f, BDSXRQ=%q, SJLY=%d, LSID=%q WHERE KJYWRID=%d AND "
                        "NsrID=%q AND SDYF=%q AND SYSBM=%q",
                        {agent, r.GetSYSBM(), sdyf, r.GetNsrID(), first, last, "", r.GetNDBF(), r.GetYDBF(),
                         r.GetBQKCJE(), r.GetBDSXRQ(), 0, r.GetPushtotaxID(), agent, r.GetNsrID(), sdyf,
                         r.GetSYSBM()});
    if (!Sql().Run(sql, "ImportToSYJKMXB", kZBXDatabaseFailed, " SQL ERROR:")) return DatabaseError(), false;
    return true;
}

void TARU_YKYJ_ZBXSYJKBXManager::WriteExportRow(IExcelCells& sheet, int row, IARU_YKYJ_ZBXSYJKBXItem& r) {
    const std::string texts[] = {r.GetGH(),
                                 r.GetXM(),
                                 GJName(r.GetGJ()),
                                 ZZLXName(r.GetZZLX()),
                                 r.GetZZHM(),
                                 r.GetSYSBM(),
                                 r.GetNDBF().ToString(2),
                                 r.GetNDKDKBF().ToString(2),
                                 r.GetYDBF().ToString(2),
                                 r.GetYDKDKBF().ToString(2),
                                 r.GetBDSXRQ(),
                                 r.GetDKZTCaption(),
                                 r.GetSJXGSJ()};
    int col = 0;
    for (const std::string& t : texts) sheet.SetCellText(col++, row, t);
}

void TARU_YKYJ_ZBXSYJKBXManager::DefinePrintFields(IMemTable& data) {
    for (auto [name, size] : {std::pair{"GH", 80}, {"XM", 100}, {"GJ", 100}, {"ZZLX", 100}, {"ZZHM", 100},
                              {"SYSBM", 140}})
        data.AddField(name, kMemFieldText, size, 0);
    for (const char* name : {"NDBF", "NDKDKBF", "YDBF", "YDKDKBF"}) data.AddField(name, kMemFieldFloat, 0, 0);
    for (const char* name : {"BDSXRQ", "DKZT", "SJXGSJ"}) data.AddField(name, kMemFieldText, 140, 0);
}

void TARU_YKYJ_ZBXSYJKBXManager::PrintRow(IMemTable& data, IARU_YKYJ_ZBXSYJKBXItem& r) {
    data.SetFieldText("GH", r.GetGH());
    data.SetFieldText("XM", r.GetXM());
    data.SetFieldText("GJ", GJName(r.GetGJ()));
    data.SetFieldText("ZZLX", ZZLXName(r.GetZZLX()));
    data.SetFieldText("ZZHM", r.GetZZHM());
    data.SetFieldText("SYSBM", r.GetSYSBM());
    data.SetFieldFloat("NDBF", r.GetNDBF().ToDouble());
    data.SetFieldFloat("NDKDKBF", r.GetNDKDKBF().ToDouble());
    data.SetFieldFloat("YDBF", r.GetYDBF().ToDouble());
    data.SetFieldFloat("YDKDKBF", r.GetYDKDKBF().ToDouble());
    data.SetFieldText("BDSXRQ", r.GetBDSXRQ());
    data.SetFieldText("DKZT", r.GetDKZTCaption());
    data.SetFieldText("SJXGSJ", r.GetSJXGSJ());
}

// The rows of the persons whose income records of the month carry a health
// insurance amount; the others' rows stay out and nothing is stored.
bool TARU_YKYJ_ZBXSYJKBXManager::UploadBody(nlohmann::ordered_json& body) {
    IPtr<IARU_YKYJ_SYJKBXManager> schedule = GetYKYJCategoryManager()->GetSYJKBXManager();
    if (schedule->Init(YKYJDeclareSDYF(), 0, false) != 0) return CopyError(schedule->GetLastError().get()), false;
    IPtr<IARU_YKYJ_SYJKBXSummaryItems> summaries = schedule->GetSummaryItems();
    IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
    for (int i = 0; i < summaries->GetCount(); ++i) {
        IPtr<IARU_YKYJ_SYJKBXSummaryItem> s = summaries->GetSYJKBXSummaryItem(i);
        IPtr<INsrItem> person = s ? s->GetNsr() : nullptr;
        if (!person) continue;
        IPtr<IARU_YKYJ_SYJKBXItems> rows = s->GetItems();
        for (int k = 0; k < rows->GetCount(); ++k) {
            IPtr<IARU_YKYJ_SYJKBXItem> r = rows->GetSYJKBXItem(k);
            if (!r || r->GetYDBF() < Currency()) continue;
            nlohmann::ordered_json e;
            e["xm"] = person->GetXM();
            e["gj"] = person->GetGJ();
            e["zjlx"] = types->ToPlatformCode(person->GetZZLX());
            e["zjhm"] = person->GetZZHM();
            e["ssyhm"] = r->GetSYSBM();
            e["bdsxrq"] = FormatDateTime("yyyy-mm-dd", r->GetBDSXRQ());
            if (r->GetNDBF() > Currency()) e["ndbf"] = UploadAmount(r->GetNDBF());
            e["ydbf"] = UploadAmount(r->GetYDBF());
            e["bqkcje"] = UploadAmount(r->GetBQKCJE());
            body["mxsjx"].push_back(std::move(e));
        }
    }
    return true;
}

namespace {

void RegisterZBXSYJKBX() {
    RegisterServiceClass(IARU_YKYJ_ZBXSYJKBXManager::IID, TARU_YKYJ_ZBXSYJKBXManager::ClassRef());
}
void UnregisterZBXSYJKBX() { UnregisterServiceClass(IARU_YKYJ_ZBXSYJKBXManager::IID); }
const TServiceUnit g_zbxsyjkbxUnit(&RegisterZBXSYJKBX, &UnregisterZBXSYJKBX);

}  // namespace

}  // namespace kv
