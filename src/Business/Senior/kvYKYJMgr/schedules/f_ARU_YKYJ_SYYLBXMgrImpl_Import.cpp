// Reading the pension insurance schedule from a filled import template:
// every row checked as an account of a person of the month's schedule, the
// accounts merged into the persons' summaries by account and check code (at
// most five), then every summary checked with the import's wording. The
// result is only handed back; the report goes into a file.
#include <filesystem>
#include <set>
#include <unordered_map>

#include "f_ARU_YKYJ_SYYLBXMgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr int kMaxAccounts = 5;

std::string KeyOf(IARU_YKYJ_SYYLBXItem& row) { return row.GetSYYLZHBH() + row.GetBSJYM(); }

// The row takes the place of a row with its key; rows without a key are
// dropped on the way. False when there is none to replace and no room.
bool MergeAccount(IARU_YKYJ_SYYLBXItems& rows, IARU_YKYJ_SYYLBXItem& row) {
    for (int i = 0; i < rows.GetCount();) {
        IPtr<IARU_YKYJ_SYYLBXItem> r = rows.GetSYYLBXItem(i);
        if (KeyOf(*r).empty()) {
            rows.Delete(i);
            continue;
        }
        if (KeyOf(*r) == KeyOf(row)) {
            r->AssignFrom(&row);
            return true;
        }
        ++i;
    }
    if (rows.GetCount() >= kMaxAccounts) return false;
    rows.Add(&row);
    return true;
}

struct TPensionImportRow {
    IPtr<INsrItem> Person;
    IPtr<IARU_YKYJ_SYYLBXItem> Row;
};

}  // namespace

int TARU_YKYJ_SYYLBXManager::ImportObjectsFromFile(const std::string& fileName,
                                                   IPtr<IARU_YKYJ_SYYLBXSummaryItems>& summaries,
                                                   IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_SYYLBXManager.ImportObjectsFromFile");
    try {
        FError->Clear();
        if (!summaries) summaries = NewSummaryItems();
        summaries->Clear();
        if (std::error_code ec; !std::filesystem::is_regular_file(fileName, ec))
            return Message(Format("您选择的导入文件[%s]不存在！", {fileName}));
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        if (!excel->Open(fileName)) {
            LogError("[TARU_YKYJ_SYYLBXManager.ImportObjectsFromFile]读取导入文件出错：" + fileName);
            return Message("读取导入文件出错。");
        }
        IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetSheet(0);
        if (!sheet || !HasImportHeads(*sheet, {"*姓名", "*证件类型", "*证件号码", "*税延养老账号编号", "*申报扣除月份",
                                                "*报税校验码", "*年度保费", "*月度保费", "*本期扣除金额"}))
            return Message("您选择的文件非系统模板，请下载系统导入模板进行收入信息填写。");
        if (DoInit(YKYJDeclareSDYF(), false) != 0) return -1;
        const int count = sheet->GetRowCount();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        view->Start("正在加载数据，请稍候...", count, "进度");
        view->Show();
        TProgressFinish finish{*view};

        IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        IPtr<ISystemBusinessInfo> calendar = GetGlobalSystemBusinessInfo();
        const bool currentMonth = calendar->GetSDYF() >= calendar->GetKJYF();
        const std::string sdyf = YKYJDeclareSDYF();
        IARU_YKYJ_SYYLBXSummaryItems& result = *summaries;
        std::set<std::string> rejected;
        std::unordered_map<std::string, int> acceptedOf;
        std::string report;
        int read = 0;
        for (int r = 1; r < count; ++r) {
            view->SetPosition(r);
            view->ProcessMessages();
            if (sheet->IsEmptyRow(r)) continue;
            ++read;
            const std::string prefix = Format("行:%d ", {r + 1});
            const auto finding = [&](const std::string& text) {
                report += "\r\n" + Format("%s\r\n%s\r\n\r\n", {prefix, text});
            };
            std::string t[9];
            for (int c = 0; c < 9; ++c) t[c] = Trim(sheet->GetCellText(c, r));
            const std::string tag = "【" + t[0] + ":" + t[2] + "】";
            if (t[2].empty()) {
                finding("【证件号码】为空，无法导入。");
                continue;
            }
            if (t[1].empty()) {
                finding(tag + "【证件类型】为空，无法导入。");
                continue;
            }
            if (types->IndexOfName(t[1]) < 0) {
                finding(tag + "证件类型不符合校验规则，请检查。");
                continue;
            }
            const int index = staff->IndexOfZZLXZZHM(types->GetCodeByName(t[1]).Text(), t[2]);
            if (index < 0) {
                finding(tag + "在系统中不存在，无法导入");
                continue;
            }
            IPtr<INsrItem> person = staff->GetNsrItem(index);
            if (currentMonth && person->GetNSRZT() != 0) {
                finding(tag + "为【非正常】状态，无法导入");
                continue;
            }
            const std::string nsrid = person->GetNSRID();
            if (rejected.count(nsrid)) continue;
            IPtr<IARU_YKYJ_SYYLBXItem> row = NewItem();
            row->SetSDYF(sdyf);
            row->SetNsr(person.get());
            if (t[3].empty()) {
                finding(tag + "【税延养老账号编号】为空，无法导入。");
                continue;
            }
            row->SetSYYLZHBH(t[3]);
            if (t[4].empty()) {
                finding(tag + "【申报扣除月份】为空，无法导入。");
                continue;
            }
            row->SetSBKCYF_Q(t[4]);
            row->SetSBKCYF_Z(t[4]);
            int64_t code = 0;
            if (t[5].empty()) {
                finding(tag + "【报税校验码】为空，无法导入。");
                continue;
            }
            if (!TryStrToInt64(t[5], code)) {
                finding(tag + "【报税校验码】必须都为数字，无法导入。");
                continue;
            }
            row->SetBSJYM(t[5]);
            struct TAmount {
                int Col;
                const char* Title;
                void (IARU_YKYJ_SYYLBXItem::*Set)(Currency);
            };
            static const TAmount amounts[] = {{8, "本期扣除金额", &IARU_YKYJ_SYYLBXItem::SetBQKCJE},
                                              {6, "年度保费", &IARU_YKYJ_SYYLBXItem::SetNDBF},
                                              {7, "月度保费", &IARU_YKYJ_SYYLBXItem::SetYDBF}};
            std::string bad;
            for (const TAmount& a : amounts) {
                Currency value;
                if (!(bad = ReadImportAmount(sheet->GetCellText(a.Col, r), a.Title, false, value)).empty()) break;
                ((*row).*a.Set)(value);
            }
            if (!bad.empty()) {
                finding(tag + bad);
                continue;
            }
            std::string field, message;
            if (row->Verify(field, message, "") == -1) {
                finding(tag + message);
                continue;
            }
            IPtr<IARU_YKYJ_SYYLBXSummaryItem> summary = result.GetSummaryItemByNsrid(nsrid);
            if (!summary) {
                IPtr<IARU_YKYJ_SYYLBXSummaryItem> own = FSummaries->GetSummaryItemByNsrid(nsrid);
                if (!own) {
                    report += "\r\n" +
                              Format(prefix + "【%s:%s】" +
                                         "对应的纳税人未填写税延养老保险费，无需填写税延养老保险附表，请检查。",
                                     {person->GetXM(), person->GetZZHM()}) +
                              "\r\n";
                    rejected.insert(nsrid);
                    continue;
                }
                IPtr<TARU_YKYJ_SYYLBXSummaryItem> copy = New<TARU_YKYJ_SYYLBXSummaryItem>();
                copy->AssignFrom(own.get());
                copy->GetItems()->Clear();
                result.Add(static_cast<IARU_YKYJ_SYYLBXSummaryItem*>(copy.get()));
                summary = copy;
            }
            if (!MergeAccount(*summary->GetItems(), *row)) {
                report += "\r\n" +
                          Format(prefix + " 【%s:%s】" + "对应的纳税人税延养老保险附表最多允许添加5条保单明细，请检查。",
                                 {person->GetXM(), person->GetZZHM()}) +
                          "\r\n";
                rejected.insert(nsrid);
                continue;
            }
            ++acceptedOf[nsrid];
        }
        view->SetText("正在校验数据，请稍候...");
        view->SetMax(result.GetCount());
        int accepted = 0;
        for (const auto& [nsrid, n] : acceptedOf) accepted += n;
        for (int i = result.GetCount() - 1; i >= 0; --i) {
            view->SetPosition(result.GetCount() - i);
            IPtr<IARU_YKYJ_SYYLBXSummaryItem> s = result.GetSYYLBXSummaryItem(i);
            std::string field;
            const int checked = s ? VerifyObject(s.get(), field, "False") : 0;
            if (checked == 0) continue;
            IPtr<INsrItem> person = s->GetNsr();
            const std::string message = FError->GetErrorMsg();
            report += message.find(person->GetZZHM()) != std::string::npos
                          ? "\r\n" + message + "\r\n"
                          : "\r\n" + Format("【%s:%s】", {person->GetXM(), person->GetZZHM()}) + message + "\r\n";
            if (checked == -1) {
                accepted -= acceptedOf[person->GetNSRID()];
                result.Delete(i);
            }
        }
        SetImportReport(read, accepted, report);
        return 0;
    } catch (const std::exception& e) {
        return Failed("ImportObjectsFromFile", e);
    }
}

}  // namespace kv
