// Reading the health insurance schedule from a filled import template:
// every row checked as a policy of a person of the month's schedule, the
// policies merged into the persons' summaries (at most five), then every
// summary checked as the filing gate checks it. The result is only handed
// back; the report goes into a file.
#include <filesystem>
#include <set>
#include <unordered_map>

#include "f_ARU_YKYJ_SYJKBXMgrImpl.h"

namespace kv {
namespace {

constexpr int kMaxPolicies = 5;

std::string PersonHead(INsrItem& p, const char* lead = "") {
    return Format("%s姓名【%s】证件类型【%s】证件号码【%s】", {lead, p.GetXM(), DocumentTypeName(&p), p.GetZZHM()});
}

// The person's summary in the result, made from the month's when missing;
// nil when the person has none in the month.
IPtr<IARU_YKYJ_SYJKBXSummaryItem> ResultSummary(IARU_YKYJ_SYJKBXSummaryItems& result,
                                                 IARU_YKYJ_SYJKBXSummaryItems& month, const std::string& nsrid) {
    if (IPtr<IARU_YKYJ_SYJKBXSummaryItem> s = result.GetSummaryItemByNsrid(nsrid)) return s;
    IPtr<IARU_YKYJ_SYJKBXSummaryItem> own = month.GetSummaryItemByNsrid(nsrid);
    if (!own) return nullptr;
    IPtr<TARU_YKYJ_SYJKBXSummaryItem> copy = New<TARU_YKYJ_SYJKBXSummaryItem>();
    copy->AssignFrom(own.get());
    copy->GetItems()->Clear();
    result.Add(static_cast<IARU_YKYJ_SYJKBXSummaryItem*>(copy.get()));
    return copy;
}

// The row takes the place of a row with its code, else is appended; rows
// without a code are dropped on the way.
void MergePolicy(IARU_YKYJ_SYJKBXItems& rows, IARU_YKYJ_SYJKBXItem& row) {
    for (int i = rows.GetCount() - 1; i >= 0; --i) {
        IPtr<IARU_YKYJ_SYJKBXItem> r = rows.GetSYJKBXItem(i);
        if (r->GetSYSBM().empty()) {
            rows.Delete(i);
            continue;
        }
        if (r->GetSYSBM() == row.GetSYSBM()) {
            r->AssignFrom(&row);
            return;
        }
    }
    rows.Add(&row);
}

}  // namespace

int TARU_YKYJ_SYJKBXManager::ImportObjectsFromFile(const std::string& fileName,
                                                   IPtr<IARU_YKYJ_SYJKBXSummaryItems>& summaries,
                                                   IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_SYJKBXManager.ImportObjectsFromFile");
    try {
        FError->Clear();
        if (std::error_code ec; !std::filesystem::is_regular_file(fileName, ec))
            return Message(Format("您选择的导入文件[%s]不存在！", {fileName}));
        if (!summaries) summaries = NewSummaryItems();
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        if (!excel->Open(fileName)) {
            const std::string reason = excel->GetLastErrorText();
            return Message(reason.empty() ? "读取文件出错。" : reason);
        }
        IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetSheet(0);
        if (!sheet || !HasImportHeads(*sheet, {"*姓名", "*证件类型", "*证件号码", "*税优识别码", "*保单生效日期",
                                                "*年度保费", "*月度保费", "*本期扣除金额"}))
            return Message("您选择的文件非系统模板，请下载系统导入模板进行收入信息填写。");
        const int count = sheet->GetRowCount();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        view->Start("正在导入数据，请稍候...", count, "进度");
        TProgressFinish finish{*view};
        if (DoInit(YKYJDeclareSDYF(), false) != 0) return -1;

        IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        IARU_YKYJ_SYJKBXSummaryItems& result = *summaries;
        std::set<std::string> rejected;
        std::unordered_map<std::string, std::string> codes;  // SYSBM -> NSRID
        std::string report;
        int read = 0, accepted = 0;
        const auto append = [&](const std::string& text) { report += "\r\n\r\n" + text + "\r\n\r\n"; };
        for (int r = 1; r < count; ++r) {
            view->SetPosition(r);
            view->ProcessMessages();
            if (sheet->IsEmptyRow(r)) continue;
            ++read;
            std::string t[8];
            for (int c = 0; c < 8; ++c) t[c] = Trim(sheet->GetCellText(c, r));
            if (t[1].empty() || t[2].empty()) {
                append("证件类型[或证件号码]为空，请检查。");
                continue;
            }
            if (types->IndexOfName(t[1]) < 0) {
                append("证件类型不符合校验规则，请检查。");
                continue;
            }
            const int index = staff->IndexOfZZLXZZHM(types->GetCodeByName(t[1]).Text(), t[2]);
            if (index < 0) {
                append(Format("不存在当前纳税人[%s]，请检查。", {t[2]}));
                continue;
            }
            IPtr<INsrItem> person = staff->GetNsrItem(index);
            const std::string nsrid = person->GetNSRID();
            if (rejected.count(nsrid)) continue;
            IPtr<IARU_YKYJ_SYJKBXItem> row = NewItem();
            row->SetNsr(person.get());
            MoveIntoMonth(*row, YKYJDeclareSDYF());
            if (t[3].empty()) {
                append("税优识别码为空，请检查。");
                continue;
            }
            row->SetSYSBM(t[3]);
            TDateTime effective;
            if (funcs->StrToDate(t[4], effective)) row->SetBDSXRQ(effective);
            struct TAmount {
                int Col;
                const char* Title;
                void (IARU_YKYJ_SYJKBXItem::*Set)(Currency);
            };
            static const TAmount amounts[] = {{7, "本期扣除金额", &IARU_YKYJ_SYJKBXItem::SetBQKCJE},
                                              {5, "年度保费", &IARU_YKYJ_SYJKBXItem::SetNDBF},
                                              {6, "月度保费", &IARU_YKYJ_SYJKBXItem::SetYDBF}};
            std::string finding;
            for (const TAmount& a : amounts) {
                Currency value;
                if (!(finding = ReadImportAmount(sheet->GetCellText(a.Col, r), a.Title, true, value)).empty()) break;
                ((*row).*a.Set)(value);
            }
            if (!finding.empty()) {
                append(finding);
                rejected.insert(nsrid);
                continue;
            }
            std::string message, field;
            const int checked = VerifyObject(row.get(), message, field, true);
            if (checked != 0) append(message);
            if (checked == -1) {
                rejected.insert(nsrid);
                continue;
            }
            if (auto used = codes.find(row->GetSYSBM()); used != codes.end()) {
                if (used->second == nsrid) continue;
                const int first = staff->IndexOfNSRID(used->second);
                if (first < 0) continue;
                IPtr<INsrItem> owner = staff->GetNsrItem(first);
                report += "\r\n" +
                          Format(" 税优识别码【%s】已被姓名【%s】证件类型【%s】证件号码【%s】使用，请勿重复录入",
                                 {row->GetSYSBM(), owner->GetXM(), DocumentTypeName(owner.get()), owner->GetZZHM()}) +
                          "\r\n";
                rejected.insert(nsrid);
                continue;
            }
            IPtr<IARU_YKYJ_SYJKBXSummaryItem> summary = ResultSummary(result, *FSummaries, nsrid);
            if (!summary) {
                report += "\r\n" + PersonHead(*person) +
                          "对应的纳税人未填写商业健康保险费，无需填写商业健康保险附表，请检查。";
                rejected.insert(nsrid);
                continue;
            }
            if (summary->GetItems()->GetCount() >= kMaxPolicies) {
                report += "\r\n" + PersonHead(*person, " ") + "对应的纳税人商业健康保险附表最多允许添加5条保单明细，请检查。";
                rejected.insert(nsrid);
                continue;
            }
            MergePolicy(*summary->GetItems(), *row);
            ++accepted;
            codes.emplace(row->GetSYSBM(), nsrid);
        }
        for (int i = result.GetCount() - 1; i >= 0; --i) {
            IPtr<IARU_YKYJ_SYJKBXSummaryItem> s = result.GetSYJKBXSummaryItem(i);
            std::string field;
            if (!s || VerifyObject(s.get(), field, true) != -1) continue;
            accepted -= s->GetItems()->GetCount();
            report += "\r\n" + PersonHead(*s->GetNsr()) + FError->GetErrorMsg();
            result.Delete(i);
        }
        SetImportReport(read, accepted,
                        "===================================================\r\n导入信息\r\n"
                        "===================================================\r\n" +
                            report);
        return 0;
    } catch (const std::exception& e) {
        return Failed("ImportObjectsFromFile", e);
    }
}

}  // namespace kv
