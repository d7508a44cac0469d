// Bank-side vouchers saved as workbooks instead of printed: issued or
// reloaded as the print does, one workbook per voucher of the list, and
// the numbers stored only after the workbook was written.
#include <filesystem>

#include "f_TaxPayG3MgrImpl.h"
#include "f_TaxPayG3TaxMLFiles.h"
#include "f_TaxPayG3VoucherBook.h"
#include "f_TaxPayG3Vouchers.h"

namespace kv {

namespace {

using json = nlohmann::json;

constexpr const char* kMalformedVoucher = "银行端缴款凭证解析出错";
constexpr const char* kExportStep = "正在导出银行端缴税凭证";

// The voucher elements of the answer's "jkxxGrid"; empty without it.
std::vector<pugi::xml_node> GridElements(const pugi::xml_document& doc) {
    std::vector<pugi::xml_node> out;
    for (const pugi::xml_node e : doc.document_element().child("jkxxGrid").children())
        if (e.type() == pugi::node_element) out.push_back(e);
    return out;
}

TVoucherSheet FileVoucherSheet(const pugi::xml_node& element, ITaxPayYHDJKPZItem& voucher, TPrintItems& items) {
    TVoucherSheet sheet;
    if (element.child("dzsphm")) sheet.Number = MemberText(element, "dzsphm");
    sheet.Date = VoucherDate(voucher.GetDYSJ());
    sheet.Bank = voucher.GetYHXX();
    if (element.child("jkqx")) sheet.Deadline = MemberText(element, "jkqx");
    if (element.child("yjse")) sheet.Total = VoucherAmount(MemberText(element, "yjse"));
    if (element.child("cnyjse")) sheet.TotalInWords = MemberText(element, "cnyjse");
    // The export comes before the issue is stored, which counts it.
    sheet.PrintCount = voucher.GetDYCS() + 1;
    for (const pugi::xml_node line : element.child("szxxGrid").children())
        if (line.type() == pugi::node_element)
            items.Add(MemberText(line, "zsxmMc"), MemberText(line, "zspmMc"), VoucherAmount(MemberText(line, "sjje")));
    sheet.Items = &items;
    return sheet;
}

}  // namespace

int TTaxPayG3Manager::ExportYHJKPZ(ITaxPayYHDJKPZItems* vouchers, const std::string& fileName,
                                   IProgressView* progressView) {
    return Guarded("TTaxPayG3Manager.ExportYHJKPZ", [&] {
        FLastError->Clear();
        int n = 0;
        return EachVoucherPrinted(
            vouchers, progressView,
            [&](ITaxPayYHDJKPZItem& v, IProgressView*) {
                std::string answer;
                if (DoDownLoadYHJKPZ(&v, answer) != 0) return -1;
                if (NeverPrinted(v.GetDYSJ())) v.SetDYSJ(Now());
                if (DoExportYHJKPZ(answer, &v, NumberedVoucherFile(fileName, n++)) != 0) return -1;
                return DoSaveYHDZSPHM(answer, &v);
            },
            kExportStep);
    });
}

int TTaxPayG3Manager::DoExportYHJKPZ(const std::string& answerFile, ITaxPayYHDJKPZItem* voucher,
                                     const std::string& fileName) {
    return Guarded("TTaxPayG3Manager.DoExportYHJKPZ", [&] {
        if (!voucher) throw Exception("银行端缴税凭证为空。");
        std::error_code ec;
        if (answerFile.empty() || !std::filesystem::is_regular_file(answerFile, ec)) {
            FLastError->SetError(1, kNoVoucherInfo);
            return -1;
        }
        pugi::xml_document doc;
        const std::vector<pugi::xml_node> elements =
            LoadAnswerDocument(answerFile, "银行端缴款凭证文件", doc) ? GridElements(doc) : std::vector<pugi::xml_node>();
        if (elements.empty()) {
            FLastError->SetError(1, kMalformedVoucher);
            return -1;
        }
        // The template holds ten vouchers; more are refused before anything is written.
        if (elements.size() > size_t(TVoucherBook::kSheets)) {
            FLastError->SetError(1, Format("税务机关返回了%d张银行端缴税凭证，超过了导出模板可容纳的10张，无法导出。",
                                           {int(elements.size())}));
            return -1;
        }
        TVoucherBook book;
        if (!book.Open()) {
            FLastError->SetError(1, book.Error());
            return -1;
        }
        for (size_t i = 0; i < elements.size(); ++i) {
            TPrintItems items;
            book.Fill(int(i), FileVoucherSheet(elements[i], *voucher, items));
        }
        book.KeepSheets(int(elements.size()));
        if (book.Save(fileName)) return 0;
        FLastError->SetError(1, book.Error());
        return -1;
    });
}

int TTaxPayG3Manager::ExportYHJKPZ_Cloud(ITaxPayYHDJKPZItems* vouchers, ITaxPayG3PCItems* batches,
                                         const std::string& fileName, IProgressView* progressView) {
    return Guarded("TTaxPayG3Manager.ExportYHJKPZ_Cloud", [&] {
        FLastError->Clear();
        int n = 0;
        return EachVoucherPrinted(
            vouchers, progressView,
            [&](ITaxPayYHDJKPZItem& v, IProgressView* progress) {
                json answer;
                if (IPtr<ITaxPayG3PCItem> batch = BatchOfDeclaration(batches, *DeclarationOf(v))) {
                    if (DoDownLoadYHJKPZ_Cloud(answer, &v, progress, batch.get()) != 0) return -1;
                } else if (DoLoadYHJKPZ_Cloud(&v, answer) != 0) {
                    return -1;
                }
                if (NeverPrinted(v.GetDYSJ())) v.SetDYSJ(Now());
                if (DoExportYHJKPZ_Cloud(answer, &v, NumberedVoucherFile(fileName, n++)) != 0) return -1;
                return DoSaveYHDJKPZXX_Cloud(answer, &v);
            },
            kExportStep);
    });
}

int TTaxPayG3Manager::DoExportYHJKPZ_Cloud(const json& answer, ITaxPayYHDJKPZItem* voucher,
                                           const std::string& fileName) {
    return Guarded("TTaxPayG3Manager.DoExportYHJKPZ_Cloud", [&] {
        if (!voucher) throw Exception("银行端缴税凭证为空。");
        if (!HasVoucherData(answer)) {
            FLastError->SetError(1, kNoVoucherInfo);
            return -1;
        }
        std::string error;
        if (WriteCloudVoucherBook(answer["data"], kIssuedItems, VoucherDate(voucher->GetDYSJ()), voucher->GetYHXX().get(),
                                  fileName, error))
            return 0;
        FLastError->SetError(1, error);
        return -1;
    });
}

}  // namespace kv
