// Bank-side payment vouchers over the TaxML file channel: the list of the
// declarations that can be paid at a bank counter with their last stored
// issue, the issue asked with "6060" (SKCX.xml) and printed per voucher,
// the print history in YHDJKPZXXB, and the cancellation by "J015".
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "f_Base64.h"
#include "f_FileNames.h"
#include "f_JsonLimit.h"
#include "f_TaxMLWriter.h"
#include "f_TaxPayG3Records.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_TaxPayG3Row.h"
#include "f_TaxPayG3TaxMLFiles.h"
#include "f_TaxPayG3VoucherPrint.h"
#include "f_TaxPayG3Vouchers.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using json = nlohmann::json;

constexpr const char* kRequestFile = "SKCX.xml";
constexpr const char* kRequestType = "HXZGZS10007Request";
constexpr const char* kRequestSchema = "TaxMLBw_HXZG_ZS_10007_Request_V1.0.xsd";
constexpr const char* kNoAnswerFile = "获取扣款反馈文件失败！";
constexpr const char* kMalformedAnswer = "处理三方协议信息出错！具体信息：三方协议信息文件不合法！";

// The voucher elements of an answer; raises when it has no "jkxxGrid".
std::vector<pugi::xml_node> VoucherElements(const pugi::xml_document& doc) {
    const pugi::xml_node grid = doc.document_element().child("jkxxGrid");
    if (!grid) throw Exception("银行端缴款凭证文件缺少jkxxGrid节点。");
    std::vector<pugi::xml_node> out;
    for (const pugi::xml_node e : grid.children())
        if (e.type() == pugi::node_element) out.push_back(e);
    return out;
}

// The QR code as the bytes of a bitmap file; false when it is none.
bool QRCodeBitmap(const std::string& text, std::string& bytes) {
    std::string compact;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    return DecodeBase64(compact, bytes) && bytes.size() > 14 && bytes.compare(0, 2, "BM") == 0;
}

}  // namespace

Currency VoucherAmount(const std::string& text) {
    Currency c;
    return Currency::TryParse(Trim(text), c) ? c.Round(2) : Currency();
}

std::vector<IPtr<ITaxPayYHDJKPZItem>> VouchersOf(ITaxPayYHDJKPZItems& list) {
    return EntriesOf<ITaxPayYHDJKPZItem>(list, "第%d条银行端缴税凭证无法读取。");
}

IPtr<IARU_DeclareInfo> DeclarationOf(const ITaxPayYHDJKPZItem& voucher) {
    IPtr<IARU_DeclareInfo> d = voucher.GetDeclareInfo();
    if (!d) throw Exception("银行端缴税凭证没有对应的申报记录。");
    return d;
}

bool NeverPrinted(TDateTime printed) { return printed.Value <= kEmptyDate || printed.Value == 0; }

std::vector<std::string> VoucherNumbers(const std::string& joined) {
    std::vector<std::string> out;
    for (const std::string& n : SplitString(joined, ','))
        if (!Trim(n).empty()) out.push_back(Trim(n));
    return out;
}

// ===== The voucher list ===================================================================

int TTaxPayG3Manager::LoadTaxPayYHDJKPZObject(ITaxPayG3PCQueryCondition* condition,
                                              IPtr<ITaxPayYHDJKPZItems>& vouchers, IInterface*) {
    return Guarded("TTaxPayG3Manager.LoadTaxPayYHDJKPZObject", [&] {
        if (!vouchers) vouchers = NewYHDJKPZItems();
        vouchers->Clear();
        IPtr<IARU_DeclareInfos> infos;
        if (LoadDeclareInfos(condition, infos) != 0) return -1;
        const std::string month = GetGlobalSystemBusinessInfo()->GetSDYF();
        const int32_t agent = CurrentPaymentAgent()->GetKJYWRID();
        for (int i = 0; i < infos->GetCount(); ++i) {
            IPtr<IARU_DeclareInfo> d = infos->GetDeclareInfo(i);
            if (!d || d->GetSDYF() != month || d->GetSBFKBZ() != 3 || (d->GetKKFKBZ() != 0 && d->GetKKFKBZ() != 2))
                continue;
            const std::string sql = FormatSQL(
                " select * from YHDJKPZXXB where  DYCS = (select Max(DYCS) from YHDJKPZXXB where WYSBH = %q and "
                "KJYWRID = %d)  and WYSBH = %q and KJYWRID = %d ",
                {d->GetWYSBH(), agent, d->GetWYSBH(), agent});
            IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
            if (!query->OpenSQL(sql)) return QueryFailed(sql, query->GetLastError());
            IPtr<ITaxPayYHDJKPZItem> v;
            vouchers->AddNew(v);
            v->SetDeclareInfo(d.get());
            v->SetDYSJ(TDateTime(kEmptyDate));
            if (query->Eof()) continue;
            const TStoredRow row(*query);
            v->SetWYSBH(row.Text("WYSBH"));
            v->SetYHDZSPHM(row.Text("YHDZSPHM"));
            v->SetDYCS(row.Int("DYCS"));
            v->SetDYSJ(StrToDateTimeDefEx(row.Text("DYSJ"), TDateTime(kEmptyDate)));
            v->SetSJJE(row.Money("SJJE"));
            IPtr<ITaxPayG3YHXXItem> bank(New<TTaxPayG3YHXXItem>());
            bank->SetKHYHMC(row.Text("KHYHMC"));
            bank->SetFKRZH(row.Text("FKRZH"));
            bank->SetFKRMC(row.Text("FKRMC"));
            v->SetYHXX(bank.get());
        }
        return 0;
    });
}

// ===== Issue and print ====================================================================

int TTaxPayG3Manager::EachVoucherPrinted(ITaxPayYHDJKPZItems* vouchers, IProgressView* progressView,
                                         const std::function<int(ITaxPayYHDJKPZItem&, IProgressView*)>& print,
                                         const char* stepText) {
    if (!vouchers || vouchers->GetCount() == 0) return -1;
    const std::vector<IPtr<ITaxPayYHDJKPZItem>> list = VouchersOf(*vouchers);
    const TProgressRun progress(progressView, "正在获取银行端缴税凭证");
    const int step = 100 / int(list.size());
    int position = 0;
    for (const IPtr<ITaxPayYHDJKPZItem>& v : list) {
        position += step;
        progress.Step(stepText, position);
        if (print(*v, progress.View()) != 0) return -1;
    }
    return 0;
}

int TTaxPayG3Manager::PrintYHJKPZ(ITaxPayYHDJKPZItems* vouchers, IProgressView* progressView) {
    return Guarded("TTaxPayG3Manager.PrintYHJKPZ", [&] {
        FLastError->Clear();
        return EachVoucherPrinted(vouchers, progressView, [&](ITaxPayYHDJKPZItem& v, IProgressView*) {
            std::string answer;
            if (DoDownLoadYHJKPZ(&v, answer) != 0) return -1;
            if (NeverPrinted(v.GetDYSJ())) v.SetDYSJ(Now());
            return DoPrintYHJKPZ(answer, &v) != 0 || DoSaveYHDZSPHM(answer, &v) != 0 ? -1 : 0;
        });
    });
}

int TTaxPayG3Manager::BuildYHJKPZFile(ITaxPayYHDJKPZItem* voucher, std::string& file) {
    return Guarded("TTaxPayG3Manager.BuildYHJKPZFile", [&] {
        if (!voucher) throw Exception("银行端缴税凭证为空。");
        IPtr<IARU_DeclareInfo> declaration = DeclarationOf(*voucher);
        IPtr<IKjywrInfo> agent = CurrentPaymentAgent();
        const std::filesystem::path path = std::filesystem::path(GetGlobalSubAppInfo()->GetTempPath()) / kRequestFile;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        TTaxMLWriter writer;
        writer.Open(path.string());
        writer.Begin(kRequestType, GetGlobalSysConfig()->GetTaxMLNamespace(), kRequestSchema);
        writer.Element("djxh", agent->GetDJXH());
        writer.Element("swjgdm", agent->GetZGSWJG());
        writer.Element("nsrsbh", agent->GetKJYWRBM());
        writer.Element("wysbh", declaration->GetWYSBH());
        writer.End();
        writer.Flush();
        writer.Close();
        file = path.string();
        return 0;
    });
}

int TTaxPayG3Manager::DoDownLoadYHJKPZ(ITaxPayYHDJKPZItem* voucher, std::string& answerFile) {
    return Guarded("TTaxPayG3Manager.DoDownLoadYHJKPZ", [&] {
        answerFile.clear();
        std::string request;
        if (BuildYHJKPZFile(voucher, request) != 0) return -1;
        IPtr<INetManager> channel = TaxMLChannel();
        IPtr<INetInfo> info = channel->NewNetInfo("6060");
        if (!info) {
            FLastError->Assign(channel->GetErrorInfo().get());
            return -1;
        }
        IPtr<INetFileItems> files = info->GetReqFiles();
        IPtr<INetFileItem> item = files->NewItem();
        item->SetFileName("CompressedFile_" + GetGlobalBaseFuncs()->NewUniqueID() + ".zip");
        item->SetFilePath(request);
        files->AddItem(item.get());
        const int posted = channel->HttpPost(info.get());
        // The channel reads and takes out the head: what is left is the
        // answer's content, and files left after a failure came without one.
        const TAnswerFiles answer = AnswerFilesOf(*info);
        if (FailedAnswer(posted) || posted == kBusyAnswer) {
            if (RequestRefused(*info))
                FLastError->Assign(channel->GetErrorInfo().get());
            else if (answer.Count > 0)
                FLastError->SetError(2006006, kNoAnswerFile);
            else if (info->GetRespHead()->GetHAS_BODY() == "0")
                // The office answered and sent no file at all.
                FLastError->SetError(2006006, kVoucherDownloadFailure);
            else
                FLastError->Assign(channel->GetErrorInfo().get());
            return -1;
        }
        answerFile = answer.Content;
        if (!answerFile.empty()) return 0;
        FLastError->SetError(2006006, kNoAnswerFile);
        return -1;
    });
}

int TTaxPayG3Manager::DoPrintYHJKPZ(const std::string& answerFile, ITaxPayYHDJKPZItem* voucher) {
    return Guarded("TTaxPayG3Manager.DoPrintYHJKPZ", [&] {
        if (!voucher) throw Exception("银行端缴税凭证为空。");
        std::error_code ec;
        pugi::xml_document doc;
        if (answerFile.empty() || !std::filesystem::is_regular_file(answerFile, ec)) {
            FLastError->SetError(1, kNoVoucherInfo);
            return -1;
        }
        const std::vector<pugi::xml_node> elements =
            LoadAnswerDocument(answerFile, "银行端缴款凭证文件", doc) ? VoucherElements(doc) : std::vector<pugi::xml_node>();
        if (elements.empty()) {
            FLastError->SetError(2006010, kMalformedAnswer);
            return -1;
        }
        for (const pugi::xml_node& element : elements) {
            IPtr<IStringList> pictures = NewPrintList();
            InitYHJKPZPrintQRCode(pictures.get(), element, voucher);
            IPtr<IStringList> params = NewPrintList();
            if (InitYHJKPZPrintParams(params.get(), element, voucher) != 0) return -1;
            IPtr<IMemTable> table = NewPrintTable();
            if (InitYHJKPZPrintDataSet(table.get(), element) != 0) return -1;
            std::string error;
            if (!PrintVoucherReport(kVoucherReport, table.get(), params.get(), pictures.get(), error)) {
                FLastError->SetError(2002024, error);
                return -1;
            }
        }
        return 0;
    });
}

int TTaxPayG3Manager::InitYHJKPZPrintQRCode(IStringList* pictures, const pugi::xml_node& element,
                                            ITaxPayYHDJKPZItem* voucher) {
    constexpr const char* name = "TTaxPayG3Manager.InitYHJKPZPrintQRCode";
    KV_TRACE(name);
    // Whatever goes wrong here, the voucher prints without its picture.
    try {
        const std::string folder = GetGlobalSubAppInfo()->GetTempPath();
        pictures->SetValue("BmpQRCode", folder);
        const std::string text = MemberText(element, "qrCode");
        if (text.empty()) {
            LogError(std::string("[") + name + "]没有返回二维码字符串");
            return -1;
        }
        std::string bitmap;
        if (!QRCodeBitmap(text, bitmap)) {
            LogError(std::string("[") + name + "]返回的二维码不是位图，不打印二维码");
            return -1;
        }
        const std::string wysbh = DeclarationOf(*voucher)->GetWYSBH();
        const std::string file = folder + CheckedFileName(wysbh + ".bmp", "申报唯一识别号");
        SaveStringToFile(bitmap, file);
        pictures->SetValue("BmpQRCode", file);
        return 0;
    } catch (const std::exception& e) {
        LogMethodError(name, e);
        return -1;
    }
}

int TTaxPayG3Manager::InitYHJKPZPrintParams(IStringList* params, const pugi::xml_node& element,
                                            ITaxPayYHDJKPZItem* voucher) {
    return Guarded("TTaxPayG3Manager.InitYHJKPZPrintParams", [&] {
        if (element.child("dzsphm")) params->SetValue("DZSPHM", MemberText(element, "dzsphm"));
        SetCommonPrintParams(*params, *voucher);
        if (element.child("jkqx")) params->SetValue("SKXJRQ", MemberText(element, "jkqx"));
        SetDeadlineNote(*params, *voucher, MemberText(element, "jkqx"));
        if (element.child("cnyjse")) params->SetValue("JEHJDX", MemberText(element, "cnyjse"));
        if (element.child("yjse")) params->SetValue("JEHJXX", YuanAmount(VoucherAmount(MemberText(element, "yjse"))));
        // This print comes before the issue is stored, which counts it.
        params->SetValue("DYCS", "第 " + IntToStr(voucher->GetDYCS() + 1) + " 次打印");
        return 0;
    });
}

int TTaxPayG3Manager::InitYHJKPZPrintDataSet(IMemTable* table, const pugi::xml_node& element) {
    return Guarded("TTaxPayG3Manager.InitYHJKPZPrintDataSet", [&] {
        DefinePrintFields(*table);
        TPrintItems items;
        for (const pugi::xml_node line : element.child("szxxGrid").children())
            if (line.type() == pugi::node_element)
                items.Add(MemberText(line, "zsxmMc"), MemberText(line, "zspmMc"),
                          VoucherAmount(MemberText(line, "sjje")));
        items.Fill(*table);
        return 0;
    });
}

int TTaxPayG3Manager::DoSaveYHDZSPHM(const std::string& answerFile, ITaxPayYHDJKPZItem* voucher) {
    constexpr const char* name = "TTaxPayG3Manager.DoSaveYHDZSPHM";
    return Guarded(name, [&] {
        if (!voucher) throw Exception("银行端缴税凭证为空。");
        pugi::xml_document doc;
        if (!LoadAnswerDocument(answerFile, "银行端缴款凭证文件", doc)) {
            FLastError->SetError(2006010, kMalformedAnswer);
            return -1;
        }
        std::string numbers, number;
        Currency amount;
        int count = 0;
        for (const pugi::xml_node& element : VoucherElements(doc)) {
            // An element without a number repeats the one before it.
            if (element.child("dzsphm")) number = MemberText(element, "dzsphm");
            numbers += (count++ == 0 ? "" : ",") + number;
            amount += VoucherAmount(MemberText(element, "yjse"));
        }
        // No element at all, or none with a number: nothing was issued.
        if (count == 0 || VoucherNumbers(numbers).empty()) {
            FLastError->SetError(1, "银行端缴款凭证解析出错");
            return -1;
        }
        if (numbers == voucher->GetYHDZSPHM()) return 0;
        IPtr<IARU_DeclareInfo> declaration = DeclarationOf(*voucher);
        IPtr<ITaxPayG3YHXXItem> bank = voucher->GetYHXX();
        const std::string sql = FormatSQL(
            "INSERT INTO YHDJKPZXXB(KJYWRID, WYSBH, YHDZSPHM, DYCS, DYSJ, SJJE, KHYHMC, FKRZH, FKRMC)  values(%d, %q, "
            "%q, %d, %q, %.2f, %q, %q, %q)",
            {CurrentPaymentAgent()->GetKJYWRID(), declaration->GetWYSBH(), numbers, voucher->GetDYCS() + 1,
             FormatDateTime("yyyy-mm-dd hh:nn:ss", voucher->GetDYSJ()), amount, bank ? bank->GetKHYHMC() : "",
             bank ? bank->GetFKRZH() : "", bank ? bank->GetFKRMC() : ""});
        if (StoreIssue(name, sql, nullptr, *declaration, numbers) != 0) return -1;
        voucher->SetWYSBH(declaration->GetWYSBH());
        voucher->SetYHDZSPHM(numbers);
        voucher->SetDYCS(voucher->GetDYCS() + 1);
        voucher->SetSJJE(amount);
        return 0;
    });
}

int TTaxPayG3Manager::StoreIssue(const char* name, const std::string& sql,
                                 const std::function<void(IDBParamList&)>& bind, IARU_DeclareInfo& declaration,
                                 const std::string& numbers) {
    const std::string before = declaration.GetYHDZSPHM();
    declaration.SetYHDZSPHM(numbers);
    const int stored = InTransaction(name, [&] {
        IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
        command->SetSQL(sql);
        if (bind) bind(*command->GetParams());
        if (!command->Execute()) return WriteFailed(name, sql, command->GetLastError());
        if (SaveDeclareInfo(&declaration) == 0) return 0;
        LogError(std::string("[") + name + "]保存申报表的电子税票号出错：" + FLastError->GetErrorMsg());
        FLastError->SetError(1000002, kDBOperationFailed);
        return -1;
    });
    if (stored != 0) declaration.SetYHDZSPHM(before);
    return stored;
}

// ===== Cancellation =======================================================================

int TTaxPayG3Manager::CancelYHJKPZ(ITaxPayYHDJKPZItems* vouchers, IProgressView* progressView) {
    return Guarded("TTaxPayG3Manager.CancelYHJKPZ", [&] {
        FLastError->Clear();
        if (!vouchers || vouchers->GetCount() == 0) return -1;
        const TProgressRun progress(progressView, "正在作废银行端缴税凭证");
        progress.Step("正在作废银行端缴税凭证", 50);
        return DoCancelYHJKPZ(vouchers, progress.View());
    });
}

int TTaxPayG3Manager::DoCancelYHJKPZ(ITaxPayYHDJKPZItems* vouchers, IProgressView*) {
    constexpr const char* name = "TTaxPayG3Manager.DoCancelYHJKPZ";
    return Guarded(name, [&] {
        if (!vouchers) throw Exception("银行端缴税凭证列表为空。");
        const std::vector<IPtr<ITaxPayYHDJKPZItem>> list = VouchersOf(*vouchers);
        const std::string office = CurrentPaymentAgent()->GetZGSWJG();
        std::vector<std::vector<std::string>> numbers;
        json grid = json::array();
        for (const IPtr<ITaxPayYHDJKPZItem>& v : list) {
            numbers.push_back(VoucherNumbers(v->GetYHDZSPHM()));
            for (const std::string& n : numbers.back()) grid.push_back({{"swjg", office}, {"dzsphm", n}});
        }
        if (grid.empty()) {
            FLastError->SetError(1, "所选申报没有已开具的银行端缴税凭证，无需作废。");
            return -1;
        }
        std::string answerText;
        if (!Post(GetGlobalVars()->GetJsonNetManager().get(), "J015", json{{"pzzfxxGrid", grid}}.dump(), answerText)) {
            LogError(std::string(name) + "  " + FLastError->GetErrorMsg());
            return -1;
        }
        const json answer = ParseJsonLimited(answerText);
        if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_array()) {
            FLastError->SetError(1, "没有返回作废结果");
            LogError(std::string(name) + "  没有返回作废结果（LResponse = nil）");
            return -1;
        }
        // A record counts, and is deleted, once all its numbers are cancelled.
        std::vector<std::set<std::string>> cancelled(list.size());
        std::string message;
        for (const json& e : answer["data"]) {
            const std::string number = JsonText(e, "dzsphm");
            size_t i = 0;
            while (i < list.size() && std::find(numbers[i].begin(), numbers[i].end(), number) == numbers[i].end()) ++i;
            if (i == list.size()) continue;
            if (JsonText(e, "kkfhDm") == "000")
                cancelled[i].insert(number);
            else
                message += "\r\n" + GetReportName(DeclarationOf(*list[i])->GetReportCode()) + "作废失败：" +
                           JsonText(e, "kkfhmc");
        }
        size_t successes = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (numbers[i].empty() || cancelled[i].size() != std::set<std::string>(numbers[i].begin(), numbers[i].end()).size())
                continue;
            ++successes;
            // Cancelled at the office: a local row that stays is said, not undone.
            if (DoDeleteYHJKPZ(list[i].get()) != 0) message += "\r\n" + FLastError->GetErrorMsg();
        }
        FLastError->SetError(1, message);
        if (successes == 0) return -1;
        return successes == list.size() ? 0 : 1;
    });
}

int TTaxPayG3Manager::DoDeleteYHJKPZ(ITaxPayYHDJKPZItem* voucher) {
    constexpr const char* name = "TTaxPayG3Manager.DoDeleteYHJKPZ";
    return Guarded(name, [&] {
        if (!voucher) throw Exception("银行端缴税凭证为空。");
        IPtr<IARU_DeclareInfo> declaration = DeclarationOf(*voucher);
        const std::string before = declaration->GetYHDZSPHM();
        const std::string sql = FormatSQL(" DELETE FROM YHDJKPZXXB WHERE YHDZSPHM = %q AND KJYWRID = %d ",
                                          {voucher->GetYHDZSPHM(), CurrentPaymentAgent()->GetKJYWRID()});
        const int deleted = InTransaction(name, [&] {
            if (!Execute(name, sql)) return -1;
            declaration->SetYHDZSPHM("");
            if (SaveDeclareInfo(declaration.get()) == 0) return 0;
            FLastError->SetError(1000002, kDBOperationFailed);
            LogError("[TTaxPayG3Manager.DoDeleteYHJKPZ] 清空SBZB中的电子税票号出错");
            return -1;
        });
        if (deleted != 0) {
            declaration->SetYHDZSPHM(before);
            return -1;
        }
        voucher->SetYHDZSPHM("");
        return 0;
    });
}

}  // namespace kv
