// The investors' payment records of a period (NR015): asked per report
// kind, the annual records first when the period ends in December, and
// their list written to a workbook.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "f_ARU_SCJY_TaxPayItemImpl.h"
#include "f_ARU_SCJY_TaxPayMgrImpl.h"
#include "f_ExcelServiceIntf.h"
#include "f_JsonLimit.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

constexpr const char* kRecordCaptions[] = {"序号",         "姓名",     "证件类型", "证件号码",
                                           "税款所属期起", "税款所属期止", "报表类型", "支付状态",
                                           "缴款渠道",     "缴款日期", "应补/退税额", "滞纳金"};
constexpr int kRecordColumns = int(std::size(kRecordCaptions));

// The first or last day of the month of a date text, "yyyy-mm-dd".
std::string MonthEdge(const std::string& text, bool last) {
    const TDateTime date = GetGlobalBaseFuncs()->TextToDate(text, TDateTime());
    if (date.Value == 0) throw Exception("税款所属期“" + text + "”不是有效的日期。");
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return IsoDate(EncodeDate(y, m, last ? DaysInMonth(y, m) : 1));
}

int MonthOf(const std::string& text) {
    const TDateTime date = GetGlobalBaseFuncs()->TextToDate(text, TDateTime());
    int y = 0, m = 0, d = 0;
    if (date.Value != 0) DecodeDate(date, y, m, d);
    return m;
}

// The investor's archive numbers as the query names them: the own one,
// then those of the identities merged into it, each a text.
ojson ArchiveNumbers(INsrItem& investor) {
    ojson list = ojson::array({investor.GetZRRDZDAH()});
    for (const std::string& other : SplitString(investor.GetBDDAH(), ','))
        if (!Trim(other).empty()) list.push_back(Trim(other));
    return list;
}

int32_t ReplyInteger(const json& row, const char* key) {
    const std::string text = Trim(JsonText(row, key));
    int64_t value = 0;
    if (!TryStrToInt64(text, value) || value < INT32_MIN || value > INT32_MAX) throw Exception(std::string(key) + "“" + text + "”不是有效的整数。");
    return int32_t(value);
}

// An amount of the reply; an absent one is nothing.
Currency ReplyCurrency(const json& row, const char* key) {
    const std::string text = Trim(JsonText(row, key));
    Currency amount;
    if (!text.empty() && !Currency::TryParse(text, amount))
        throw Exception(std::string(key) + "“" + text + "”不是有效的金额。");
    return amount;
}

// The list's records in ascending order of SKSSQZ, equal ones as they came.
void SortByPeriodEnd(ISCJYJKJLCXItems& items) {
    std::vector<IPtr<ISCJYJKJLCXItem>> records;
    for (int i = 0; i < items.GetCount(); ++i) records.push_back(items.GetItems(i));
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a->GetSKSSQZ() < b->GetSKSSQZ(); });
    items.Clear();
    for (const auto& r : records) items.Add(r.get());
}

// A few points of progress that differ from run to run, so that a long
// wait does not look stuck at one mark.
int Jitter() {
    static std::minstd_rand generator(std::random_device{}());
    return int(generator() % 5);
}

struct TPersonColumns {
    std::string Name, Kind, Number;
};

TPersonColumns PersonColumns(ISCJYJKJLCXItem& record, IPtr<INsrItem> (*staff)(const std::string&)) {
    std::string name, zzlx, zzhm;
    if (IPtr<IHDXXTZZItem> investor = record.GetTZZItem()) {
        name = investor->GetXM(), zzlx = investor->GetZZLX(), zzhm = investor->GetZZHM();
    } else if (IPtr<INsrItem> person = staff(record.GetNSRID())) {
        name = person->GetXM(), zzlx = person->GetZZLX(), zzhm = person->GetZZHM();
    } else {
        return {};
    }
    return {name, IdKindName(zzlx), zzhm};
}

}  // namespace

int TSCJYTaxPayManager::DownLoadJKJLCXItems(IPtr<ISCJYJKJLCXItems>& items, ISCJYTaxPayCondition* condition,
                                            IProgressView* progressView) {
    return Guarded("TSCJYTaxPayManager.DownLoadJKJLCXItems", [&] {
        FLastError->Clear();
        if (!condition) {
            FLastError->SetError(1, "参数异常，查询条件不能为空。");
            return -1;
        }
        IPtr<INsrItem> investor;
        if (!condition->GetNSRID().empty()) {
            IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
            investor = staff ? staff->GetNsrItemByNsrid(condition->GetNSRID()) : nullptr;
            if (!investor) {
                FLastError->SetError(1, "参数异常，纳税人不存在。");
                return -1;
            }
        }
        if (!items) items = NewJKJLCXItems();
        items->Clear();
        const TSCJYProgress progress(progressView, "正在下载缴款记录");
        progress.Position(20);
        IProgressView* view = progress.View();
        if (condition->GetBBLB() != 0) {
            if (DoDownloadJKJL(items.get(), condition, view, investor.get()) != 0) return -1;
            SortByPeriodEnd(*items);
            return 0;
        }
        int from = 0;
        if (MonthOf(condition->GetSKSSQZ()) == 12) {
            view->BeginSubRange(0, 50);
            condition->SetBBLB(2);
            const int annual = DoDownloadJKJL(items.get(), condition, view, investor.get());
            view->EndSubRange();
            if (annual != 0) return -1;
            from = 50;
        }
        view->BeginSubRange(from, 100);
        condition->SetBBLB(1);
        IPtr<ISCJYJKJLCXItems> prepaid = NewJKJLCXItems();
        const int result = DoDownloadJKJL(prepaid.get(), condition, view, investor.get());
        view->EndSubRange();
        if (result != 0) return -1;
        SortByPeriodEnd(*prepaid);
        for (int i = 0; i < prepaid->GetCount(); ++i) items->Add(prepaid->GetItems(i).get());
        return 0;
    });
}

int TSCJYTaxPayManager::DoDownloadJKJL(ISCJYJKJLCXItems* items, ISCJYTaxPayCondition* condition,
                                       IProgressView* progress, INsrItem* investor) {
    return Guarded("TSCJYTaxPayManager.DoDownloadJKJL", [&] {
        ojson request = {{"skssqq", MonthEdge(condition->GetSKSSQQ(), false)},
                         {"skssqz", MonthEdge(condition->GetSKSSQZ(), true)},
                         {"bblxDm", IntToStr(condition->GetBBLB())}};
        if (investor) request["zrrdahList"] = ArchiveNumbers(*investor);
        std::string answerText;
        if (!PostNow("NR015", request.dump(), answerText)) {
            LogError("[TSCJYTaxPayManager.DoDownloadJKJL]" + FLastError->GetErrorMsg());
            return -1;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        const int start = view->GetPosition() + 20 + Jitter();
        view->SetPosition(start);
        view->ProcessMessages();
        const json answer = ParseJsonLimited(answerText);
        const json* rows = AnswerRows(answer);
        if (!rows) return 0;
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        const int n = int(rows->size());
        for (int i = 0; i < n; ++i) {
            const int position = start + (100 - start) * (i + 1) / n;
            if (position != view->GetPosition()) {
                view->SetPosition(position);
                view->ProcessMessages();
            }
            const json& row = (*rows)[size_t(i)];
            IPtr<INsrItem> person = investor ? IPtr<INsrItem>(investor) : staff->GetNsrItemByDZDAH(JsonText(row, "zrrdah"));
            IPtr<ISCJYJKJLCXItem> record = New<TSCJYJKJLCXItem>();
            if (person) {
                record->SetNSRID(person->GetNSRID());
                record->SetXM(person->GetXM());
            } else {
                record->SetXM(JsonText(row, "xm"));
            }
            record->SetSKSSQQ(JsonText(row, "skssqq"));
            record->SetSKSSQZ(JsonText(row, "skssqz"));
            record->SetSBXH(JsonText(row, "sbxh"));
            record->SetBBLB(ReplyInteger(row, "bblxDm"));
            record->SetZSJE(ReplyCurrency(row, "ybtse"));
            record->SetZFJE(ReplyCurrency(row, "jsje"));
            record->SetZNJ(ReplyCurrency(row, "znj"));
            record->SetDZSPHM(JsonText(row, "ddbh"));
            record->SetPAYTIME(JsonText(row, "jsrq"));
            items->Add(record.get());
        }
        return 0;
    });
}

IPtr<ISCJYJKJLCXItems> TSCJYTaxPayManager::PaymentRecordsOf(IExportInfo* info, const char* tag) {
    IPtr<ISCJYJKJLCXItems> items = info ? Supports<ISCJYJKJLCXItems>(info->GetItems().get()) : nullptr;
    if (items) return items;
    FLastError->SetError(1, "数据集对象不正确。");
    LogError(std::string(tag) + "数据集对象不正确。");
    return nullptr;
}

int TSCJYTaxPayManager::ExportObjects(IExportInfo* info, IProgressView* progressView) {
    return Guarded("TSCJYTaxPayManager.ExportObjects", [&] {
        FLastError->Clear();
        IPtr<ISCJYJKJLCXItems> items = PaymentRecordsOf(info, "[TSCJYTaxPayManager.ExportObjects]");
        if (!items || items->GetCount() == 0) return -1;
        IPtr<IExcelService> excel = GetExcelService();
        excel->PrepareWorkbook();
        IPtr<IExcelWorkbook> book = excel->GetWorkbook();
        IPtr<IExcelCells> sheet = book->GetActiveSheet();
        for (int col = 0; col < kRecordColumns; ++col) sheet->SetCellText(col, 0, kRecordCaptions[col]);
        IPtr<ISCJYDecFeedManager> declarations = SCJYDecFeedManager();
        {
            const TSCJYExportProgress progress(progressView, items->GetCount());
            for (int i = 0; i < items->GetCount(); ++i) {
                progress.Record(i);
                IPtr<ISCJYJKJLCXItem> r = items->GetItems(i);
                const TPersonColumns person = PersonColumns(*r, &StaffRecord);
                std::string kind;
                if (declarations) declarations->GetReportKindName(r->GetBBLB(), kind);
                const std::string cells[kRecordColumns] = {
                    IntToStr(i + 1),   person.Name,       person.Kind,        person.Number,
                    r->GetSKSSQQ(),    r->GetSKSSQZ(),    kind,               r->GetZFZTMC(),
                    r->GetJKFSMC(),    r->GetPAYTIME(),   r->GetZSJE().ToString(2), r->GetZNJ().ToString(2)};
                for (int col = 0; col < kRecordColumns; ++col) sheet->SetCellText(col, i + 1, cells[col]);
            }
        }
        for (int col = 0; col < kRecordColumns; ++col) book->AutoFitColumn(col);
        if (excel->SaveAs(XlsxFileName(info->GetFileName()))) return 0;
        // The view shows why nothing was written.
        FLastError->SetError(1, excel->GetLastErrorText());
        return -1;
    });
}

}  // namespace kv
