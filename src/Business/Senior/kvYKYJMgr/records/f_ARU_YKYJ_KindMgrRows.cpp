// The shortcuts that fill a month's list: the zero-income rows of the wage
// and continuous-labour kinds, the filed earlier months they list, the wage
// manager's staff without a row and its carry-over of the previous month.
#include <unordered_set>

#include "f_ARU_YKYJ_CategoryMgrImpl.h"
#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_BaseFuncsIntf.h"
#include "f_TaxItemFindings.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr const char* kDeclaredMonth = "发放月份[%s]的数据已经正常申报，不能再重新生成数据！";
constexpr const char* kSourceMonthRefused = "不支持从[%s]所得月份数据生成[%s]所得月份明细数据。";
constexpr const char* kLine = "===================================================";

// The texts of the "Error" entries of a record's findings, and whether it
// has any "Hint".
struct TVerifyTexts {
    std::vector<std::string> Errors, Hints;
};
TVerifyTexts VerifyTexts(IARU_YKYJ_TaxItem& item) {
    TVerifyTexts out;
    for (const auto& e : ReadFindings(item.GetErrorMsg())) {
        if (!e.is_object()) continue;
        const std::string type = e.value("Type", "");
        if (type == "Error") out.Errors.push_back(e.value("ErrorMsg", ""));
        else if (type == "Hint") out.Hints.push_back(e.value("ErrorMsg", ""));
    }
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace

// ===== Shared by the kinds with zero-income rows ===========================================

bool TARU_YKYJ_KindManager::RefuseDeclaredMonth() {
    IPtr<IYKYJDeclareManager> declare = FacadeDeclareManager();
    if (!declare->IsDeclared()) return false;
    FErrorInfo->SetError(2002004, Format(kDeclaredMonth, {declare->GetSDYF()}));
    return true;
}

std::vector<std::string> TARU_YKYJ_KindManager::FiledEarlierMonths() {
    IPtr<IYKYJDeclareManager> declare = FacadeDeclareManager();
    IPtr<IItems> records;
    std::vector<std::string> months;
    if (declare->LoadData(records) != 0 || !records) return months;
    IPtr<IARU_DeclareInfo> current = declare->GetDeclareInfo();
    const std::string now = current ? current->GetSDYF() : declare->GetSDYF();
    for (int i = 0; i < records->GetCount(); ++i) {
        IPtr<IARU_DeclareInfo> info = Supports<IARU_DeclareInfo>(records->GetItem(i));
        if (!info || !(info->GetSDYF() < now) || info->GetAllowedActions().Contains(daDeclare)) continue;
        if (std::find(months.begin(), months.end(), info->GetSDYF()) == months.end()) months.push_back(info->GetSDYF());
    }
    return months;
}

int TARU_YKYJ_KindManager::GenerateZeroRows(INsrItems* nsrs, IARU_YKYJ_TaxItems* target, const std::string& params,
                                            IProgressView* progress) {
    KV_TRACE("TTaxItemManager.GenerateZeroSRObjects");
    try {
        if (!FInitialized && Init() != 0) return -1;
        if (RefuseDeclaredMonth()) return -1;
        IPtr<INsrItems> persons = nsrs ? IPtr<INsrItems>(nsrs) : GetTaxNsrManager()->NewNsrItems();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoGenerateZeroSRObjects(*persons, target, params, *view) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        LogMethodError("TTaxItemManager.GenerateZeroSRObjects", e);
        FErrorInfo->SetError(1000001, std::string("[TTaxItemManager.GenerateZeroSRObjects]") + e.what());
        return -1;
    }
}

int TARU_YKYJ_KindManager::DoGenerateZeroSRObjects(INsrItems& nsrs, IARU_YKYJ_TaxItems* target,
                                                   const std::string& params, IProgressView& progress) {
    const std::string method = Method("DoGenerateZeroSRObjects");
    TKindTrace trace(method);
    try {
        IPtr<IARU_YKYJ_TaxItems> made = NewTaxItems();
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string requested = funcs->GetParamValue(params, "SDXM");
        const std::string sjly = funcs->GetParamValue(params, "SJLY");
        std::vector<std::string> lines;
        // A person who has a row of the month keeps it: the insert would
        // turn into an update that zeroes the income.
        std::vector<std::string> stored;
        if (GetNsrListFromDB(stored, "", "", &progress, false) != 0) return -1;
        std::unordered_set<std::string> hasRow;
        for (const std::string& id : stored) hasRow.insert(UpperCase(id));
        const int count = nsrs.GetCount();
        {
            TProgressGuard finish{&progress};
            progress.Start(Format("正在准备生成数据[%d/%d]，请稍等", {0, count}), count, "进度");
            for (int i = 0; i < count; ++i) {
                progress.SetPosition(i);
                progress.SetText(Format("正在准备生成数据[%d/%d]，请稍等", {i + 1, count}));
                progress.ProcessMessages();
                IPtr<INsrItem> nsr = nsrs.GetNsrItem(i);
                std::string line;
                const std::string sdxm = ZeroRowItem(*nsr, requested, line);
                if (!line.empty()) lines.push_back(line);
                if (sdxm.empty() || hasRow.count(UpperCase(nsr->GetNSRID()))) continue;
                IPtr<IARU_YKYJ_TaxItem> item;
                if (NewTaxItem(item, sdxm) != 0) return -1;
                item->SetNSRID(nsr->GetNSRID());
                item->SetNsr(nsr.get());
                item->SetGXBZ(1);
                item->SetTagValue(kTagSaveType, "INSERT");
                item->Calc("");
                std::string rowId;
                if (VerifyObject(item.get(), rowId) != 0 || item->HasVerifyError()) {
                    const std::vector<std::string> errors = VerifyTexts(*item).Errors;
                    for (const std::string& e : errors) lines.push_back(Format("姓名【%s】：%s", {nsr->GetXM(), e}));
                    if (!errors.empty()) continue;
                }
                if (!sjly.empty()) item->SetSJLY(StrToIntDef(sjly, 0));
                made->AddTaxItem(item.get());
            }
        }
        if (made->GetCount() > 0) {
            std::string insert = "SAVETYPE=INSERT;";
            if (SaveObjects(made.get(), insert, nullptr) != 0) return -1;
        }
        IPtr<IARU_YKYJ_TaxItems> into = target ? IPtr<IARU_YKYJ_TaxItems>(target) : GetTaxItems();
        for (int i = 0; into && i < made->GetCount(); ++i) into->AddTaxItem(made->GetTaxItem(i).get());
        FErrorInfo->Clear();
        if (!lines.empty()) SetMessageFileError(*FErrorInfo, Joined(lines));
        return 0;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

// ===== Wages: staff without a row, zero-income rows, filed months ==========================

int TARU_YKYJ_TaxItemManagerGZXJ::DoLoadNsrZeroData(IPtr<INsrItems>& nsrs, bool clear, const std::string& sdyf,
                                                    IProgressView* progress, IARU_YKYJ_TaxItems* items) {
    KV_TRACE("TARU_YKYJ_TaxItemManagerGZXJ.DoLoadNsrZeroData");
    return SelectStaffByOption(nsrs, clear, sdyf, 0, progress, items, GetSDXM());
}

std::string TARU_YKYJ_TaxItemManagerGZXJ::ZeroRowItem(INsrItem& nsr, const std::string& requested, std::string&) {
    TTaxItemEnv& env = TaxItemEnv();
    if (nsr.GetRZSGLX() != EmploymentCodeNumber(env.EmploymentCodes().Employee)) return {};
    const std::string sdyf = env.BusinessSDYF();
    if (sdyf < env.BusinessKJYF()) return requested;
    if (nsr.GetNSRZT() != 0 || GetBaseFuncs()->DateToMonthText(nsr.GetRZSGRQ()) > sdyf) return {};
    return requested;
}

std::string TARU_YKYJ_TaxItemManagerGZXJ::GetHistorySBYFList() {
    KV_TRACE("TARU_YKYJ_TaxItemManagerGZXJ.GetHistorySBYFList");
    try {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        std::string text;
        for (const std::string& m : FiledEarlierMonths()) text += funcs->FormatPeriod(m, "yyyy年MM月") + "\r\n";
        return text;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemManagerGZXJ.GetHistorySBYFList", e);
        return {};
    }
}

// ===== Wages: carry-over of the previous month ==============================================

namespace {

// Why the rows of a carry-over were refused or hint, and the report of the run.
struct TCarryOverReport {
    std::string Failures, Hints;

    static std::string Person(INsrItem& nsr) {
        return Format("姓名[%s] 证件类型[%s] 证件号码[%s]，", {nsr.GetXM(), ZZLXName(nsr.GetZZLX()), nsr.GetZZHM()});
    }
    void Fail(INsrItem& nsr, const std::string& why) { Failures += Person(nsr) + why + "\r\n"; }
    void Hint(INsrItem& nsr, const std::string& why) { Hints += Person(nsr) + why + "\r\n"; }

    std::string Text(const std::string& caption, int copied, int failed, int total) const {
        std::string r = caption + " 复制上月当期数据" + "\r\n" + kLine + "\r\n" +
                        "提醒：复制成功的数据如需填写专项附加扣除的还需您手动补充，您也可以通过" + "\r\n" +
                        "【预填专项附加扣除】功能自动生成。" + "\r\n" + kLine + "\r\n";
        if (copied == 0) return r + Format("成功复制【%d】条，失败【%d】条，失败原因：", {0, failed}) + "\r\n" + Failures;
        if (copied == total || Failures.empty()) {
            r += Format("成功复制【%d】条，失败【%d】条。", {copied, failed});
            return Hints.empty() ? r : r + "提醒；" + "\r\n" + Hints;
        }
        if (!Hints.empty())
            return r + Format("成功复制【%d】条，提醒：", {copied}) + "\r\n" + Hints + "\r\n" +
                   Format("失败【%d】条，失败原因：", {failed}) + "\r\n" + Failures;
        return r + Format("成功复制【%d】条，失败【%d】条，失败原因：", {copied, failed}) + "\r\n" + Failures;
    }
};

}  // namespace

IPtr<IARU_YKYJ_TaxQueryCondition> TARU_YKYJ_TaxItemManagerGZXJ::MonthCondition(const std::string& month) {
    IPtr<IARU_YKYJ_TaxQueryCondition> c = NewQueryCondition();
    c->SetSDYF_Q(month);
    c->SetSDYF_Z(month);
    if (Kind().Items.size() == 1) c->SetSDXM(GetSDXM());
    return c;
}

int TARU_YKYJ_TaxItemManagerGZXJ::ImportFromPreMonth(const std::string& sdyf, std::string&,
                                                     IARU_YKYJ_TaxItems* target, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_TaxItemManagerGZXJ.ImportFromPreMonth");
    try {
        if (!FInitialized && Init() != 0) return -1;
        if (RefuseDeclaredMonth()) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return InOwnTransaction([&] { return DoImportFromPreMonth(sdyf, target, *view); });
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManagerGZXJ.ImportFromPreMonth", e);
    }
}

int TARU_YKYJ_TaxItemManagerGZXJ::DoImportFromPreMonth(const std::string& sdyf, IARU_YKYJ_TaxItems* target,
                                                       IProgressView& progress) {
    KV_TRACE("TARU_YKYJ_TaxItemManagerGZXJ.DoImportFromPreMonth");
    try {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        TTaxItemEnv& env = TaxItemEnv();
        const std::string declared = DeclareSDYF(), source = funcs->PriorPeriod(sdyf);
        if (!(source < declared)) {
            FErrorInfo->SetError(2002026, Format(kSourceMonthRefused, {source, declared}));
            return -1;
        }
        // The month read and its copies are only walked and saved.
        IPtr<IARU_YKYJ_TaxItems> rows = NewWalkedTaxItems();
        if (LoadObjects(rows, true, false, MonthCondition(source).get(), &progress, nullptr) != 0) return -1;
        const int total = rows->GetCount();
        // Persons with a row of the month keep it: a copy would be saved over it.
        std::vector<std::string> stored;
        if (GetNsrListFromDB(stored, declared, "", &progress, false) != 0) return -1;
        std::unordered_set<std::string> present;
        for (const std::string& id : stored) present.insert(UpperCase(id));
        IPtr<IARU_YKYJ_TaxItems> loaded = GetTaxItems();
        const TDate first(funcs->MonthFirstDay(declared)), last(funcs->MonthLastDay(declared));
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        const TEmploymentCodes codes = env.EmploymentCodes();
        const std::string businessSDYF = env.BusinessSDYF(), businessKJYF = env.BusinessKJYF();
        const Currency held = env.MonthlyBasicDeduction();
        const bool newBasicDeduction = total > 0 && held != env.BasicDeductionOf(source);
        TCarryOverReport report;
        // Rows are taken out at the end: one by one they would be moved n times.
        std::vector<bool> kept(size_t(total), true);
        {
            TProgressGuard finish{&progress};
            progress.Start("", total, "进度");
            for (int n = total - 1; n >= 0; --n) {
                progress.SetPosition(n);
                progress.SetText(Format("正在重新算税[%d/%d]", {n + 1, total}));
                progress.ProcessMessages();
                IPtr<IARU_YKYJ_TaxItemGZXJ> row = Supports<IARU_YKYJ_TaxItemGZXJ>(rows->GetTaxItem(n));
                if (!row) {
                    FErrorInfo->SetError(1, Kind().SaveSQLRefusal);
                    return -1;
                }
                auto drop = [&] { kept[size_t(n)] = false; };
                const int at = staff->IndexOfNSRID(row->GetNSRID());
                if (at < 0) {
                    drop();
                    report.Failures += std::string("存在无对应人员的无效数据。") + "\r\n";
                    LogDebug(Format("TARU_YKYJ_TaxItemManagerGZXJ.DoImportFromPreMonth NSRID【%s】无对应人员信息。",
                                    {row->GetNSRID()}));
                    continue;
                }
                IPtr<INsrItem> nsr = staff->GetNsrItem(at);
                if ((loaded && loaded->IndexOfNSRID(row->GetNSRID()) >= 0) || present.count(UpperCase(row->GetNSRID()))) {
                    drop();
                    report.Fail(*nsr, "该人员数据已存在，不能覆盖。");
                    continue;
                }
                if (!(businessSDYF < businessKJYF)) {
                    const char* refusal = nsr->GetRZSGLX() != EmploymentCodeNumber(codes.Employee) ? "人员类型为[非雇员]。"
                                          : nsr->GetNSRZT() != 0                                ? "人员状态为[非正常]。"
                                                                                                : nullptr;
                    if (refusal) {
                        drop();
                        report.Fail(*nsr, refusal);
                        continue;
                    }
                }
                if (funcs->DateToMonthText(nsr->GetRZSGRQ()) > sdyf) {
                    drop();
                    report.Fail(*nsr, "人员[任职受雇日期]大于当前月份。");
                    continue;
                }
                row->SetSDYF(declared);
                row->SetQSRQ(first);
                row->SetZZRQ(last);
                row->SetKJYF(businessKJYF);
                if (newBasicDeduction) row->GetBQQTKC()->SetJCFY(held.Round(2));
                row->GetLJZXFJKC()->Clear();
                row->SetGXBZ(1);
                row->Calc("");
                row->Verify("");
                const TVerifyTexts found = VerifyTexts(*row);
                for (const std::string& e : found.Errors) report.Fail(*nsr, e);
                if (found.Errors.empty())
                    for (const std::string& h : found.Hints) report.Hint(*nsr, h);
                if (!found.Errors.empty()) drop();
            }
        }
        IPtr<IARU_YKYJ_TaxItems> copies = NewWalkedTaxItems();
        for (int i = 0; i < total; ++i)
            if (kept[size_t(i)]) copies->AddTaxItem(rows->GetTaxItem(i).get());
        rows = nullptr;
        if (copies->GetCount() == 0) {
            if (total == 0) FErrorInfo->SetError(2, "没有可处理的数据！");
            else SetMessageFileError(*FErrorInfo, report.Text(GetCaption(), 0, total, total));
            return 6;
        }
        std::string insert = "SAVETYPE=INSERT;";
        if (SaveObjects(copies.get(), insert, &progress) != 0) return -1;
        // A row whose statement failed was not copied.
        int copied = 0;
        for (int i = 0; i < copies->GetCount(); ++i) {
            IPtr<IARU_YKYJ_TaxItem> row = copies->GetTaxItem(i);
            if (row->GetTagValue(kTagSaveResult) != "1") {
                if (IPtr<INsrItem> nsr = row->GetNsr()) report.Fail(*nsr, "数据保存失败。");
                continue;
            }
            ++copied;
            if (target) target->AddTaxItem(row.get());
        }
        SetMessageFileError(*FErrorInfo, report.Text(GetCaption(), copied, total - copied, total));
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManagerGZXJ.DoImportFromPreMonth", e);
    }
}

bool TARU_YKYJ_TaxItemManagerGZXJ::CanImportFromPreMonth(const std::string& sdyf) {
    KV_TRACE("TARU_YKYJ_TaxItemManagerGZXJ.CanImportFromPreMonth");
    try {
        FErrorInfo->Clear();
        const std::string declared = DeclareSDYF(), source = GetBaseFuncs()->PriorPeriod(sdyf);
        if (!(source < declared)) {
            FErrorInfo->SetError(2002026, Format(kSourceMonthRefused, {source, declared}));
            return false;
        }
        // An amended month whose next month is filed keeps its rows.
        IPtr<IYKYJDeclareManager> declare = FacadeDeclareManager();
        if (IPtr<IARU_DeclareInfo> info = declare->LoadData(sdyf);
            info && info->GetSBLX() == 1 && declare->IsDeclaredNextSDYF(info.get()) == 1)
            return false;
        std::string sql;
        if (DoGetLoadSQL(sql, "", MonthCondition(source).get()) != 0) return false;
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql + " LIMIT 1")) {
            FErrorInfo->SetError(2002007, "查询数据库信息失败！");
            return false;
        }
        const bool found = !query->Eof();
        query->Close();
        return found;
    } catch (const std::exception& e) {
        Failed("TARU_YKYJ_TaxItemManagerGZXJ.CanImportFromPreMonth", e);
        return false;
    }
}

}  // namespace kv
