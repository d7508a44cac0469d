#include "f_TaxPayG3VoucherBook.h"

#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_JsonLimit.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using json = nlohmann::json;

// Rows and columns of a voucher sheet before any detail row is put in.
constexpr int kDetailRow = 7, kTotalRow = 8, kWordsRow = 9, kPrintCountRow = 17;
constexpr int kLeftValue = 1, kRightValue = 6;

void Put(IExcelCells& cells, int col, int row, const std::string& text) { cells.GetCell(col, row)->SetText(text); }

}  // namespace

bool TVoucherBook::Open() {
    excel_ = GetExcelService();
    excel_->PrepareWorkbook();
    if (!excel_->Open(GetGlobalSubAppInfo()->GetTemplatesPath() + kVoucherTemplate)) {
        error_ = excel_->GetLastErrorText();
        return false;
    }
    sheets_ = excel_->GetSheets();
    if (sheets_->GetCount() >= kSheets) return true;
    error_ = std::string("模板文件[") + kVoucherTemplate + "]应有10个工作表。";
    return false;
}

void TVoucherBook::Fill(int index, const TVoucherSheet& v) {
    IPtr<IExcelCells> cells = sheets_->GetSheet(index);
    if (!cells) throw Exception(Format("模板文件缺少第%d个工作表。", {index + 1}));
    IPtr<IKjywrInfo> agent = CurrentPaymentAgent();
    if (v.Number) Put(*cells, 2, 1, *v.Number);
    Put(*cells, 5, 1, v.Date);
    Put(*cells, kLeftValue, 2, agent->GetKJYWRBM());
    Put(*cells, kRightValue, 2, agent->GetZGSWJG());
    Put(*cells, kLeftValue, 3, agent->GetKJYWRMC());
    Put(*cells, kRightValue, 3, agent->GetZGSWJGMC());
    if (v.Bank) {
        Put(*cells, kLeftValue, 4, v.Bank->GetFKRMC());
        Put(*cells, kRightValue, 4, v.Bank->GetKHYHMC());
        Put(*cells, kLeftValue, 5, v.Bank->GetFKRZH());
    }
    if (v.Deadline) Put(*cells, kRightValue, 5, *v.Deadline);
    if (v.Total) Put(*cells, 0, kTotalRow, "金额合计（小写）：" + YuanAmount(*v.Total));
    if (v.TotalInWords) Put(*cells, 0, kWordsRow, "金额合计（大写）：" + *v.TotalInWords);
    if (v.PrintCount) Put(*cells, kRightValue, kPrintCountRow, "第 " + IntToStr(*v.PrintCount) + " 次打印");
    if (!v.Items) return;
    // Every key goes in at the first detail row, so the last key stands on
    // top; the new row looks like the template's prepared detail row.
    for (const auto& [key, sum] : v.Items->Sums()) {
        if (!cells->InsertRowsLike(kDetailRow, 1, kDetailRow)) throw Exception("凭证明细行超出工作表范围。");
        cells->MergeCells(0, kDetailRow, 2, kDetailRow);
        cells->MergeCells(3, kDetailRow, 5, kDetailRow);
        const size_t colon = key.find(':');
        Put(*cells, 0, kDetailRow, key.substr(0, colon));
        Put(*cells, 3, kDetailRow, key.substr(colon + 1));
        Put(*cells, kRightValue, kDetailRow, sum.Round(2).ToString(2));
    }
}

void TVoucherBook::KeepSheets(int count) {
    for (int i = kSheets - 1; i >= count; --i) sheets_->DeleteSheet(i);
}

bool TVoucherBook::Save(const std::string& target) {
    if (excel_->SaveAs(XlsxFileName(target))) return true;
    error_ = excel_->GetLastErrorText();
    return false;
}

std::string VoucherDate(TDateTime date) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return Format("%04d年%02d月%02d日", {y, m, d});
}

std::string NumberedVoucherFile(const std::string& chosen, int n) {
    const std::string first = XlsxFileName(chosen);
    if (n == 0) return first;
    const std::filesystem::path p(first);
    return (p.parent_path() / (p.stem().string() + "_" + std::to_string(n + 1) + p.extension().string())).string();
}

bool HasVoucherData(const json& answer) {
    return answer.is_object() && answer.contains("data") && answer["data"].is_object();
}

Currency JsonAmount(const json& object, const char* key) {
    Currency c;
    return Currency::TryParse(Trim(JsonText(object, key)), c) ? c.Round(2) : Currency();
}

const json* LeviedItems(const json& data, const char* array) {
    const auto it = data.find(array);
    return it != data.end() && it->is_array() ? &*it : nullptr;
}

TVoucherSheet CloudVoucherSheet(const json& data, const TLeviedMembers& members, TPrintItems& items) {
    TVoucherSheet sheet;
    sheet.Number = JsonText(data, "dzsphm");
    sheet.Deadline = JsonText(data, "spXjqx");
    Currency total;
    const json* levied = LeviedItems(data, members.Array);
    if (levied) {
        for (const json& item : *levied) {
            if (!item.is_object()) continue;
            if (item.contains("sjje")) total += JsonAmount(item, "sjje");
            items.Add(Trim(JsonText(item, members.Item)), Trim(JsonText(item, members.SubItem)),
                      JsonAmount(item, "sjje"));
        }
        sheet.Items = &items;
    }
    sheet.Total = total;
    sheet.TotalInWords = GetBaseFuncs()->AmountInWords(total);
    return sheet;
}

bool WriteCloudVoucherBook(const json& data, const TLeviedMembers& members, const std::string& date,
                           ITaxPayG3YHXXItem* bank, const std::string& target, std::string& error) {
    TVoucherBook book;
    TPrintItems items;
    TVoucherSheet sheet = CloudVoucherSheet(data, members, items);
    sheet.Date = date;
    if (bank) sheet.Bank = IPtr<ITaxPayG3YHXXItem>(bank);
    if (!book.Open()) {
        error = book.Error();
        return false;
    }
    book.Fill(0, sheet);
    // Without levied items the template's sheets all stay.
    if (sheet.Items) book.KeepSheets(1);
    if (book.Save(target)) return true;
    error = book.Error();
    return false;
}

}  // namespace kv
