// Bank-side payment vouchers over the cloud channel: the issue asked with
// "NM006" for a batch's levied items, its answer kept whole in YHDJKPZXXB
// so that a voucher prints again without asking, its print, and the
// cancellation of an issued voucher by "NM007".
#include "f_TaxPayG3CloudText.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_TaxPayG3Row.h"
#include "f_TaxPayG3VoucherBook.h"
#include "f_TaxPayG3VoucherPrint.h"
#include "f_TaxPayG3Vouchers.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using json = nlohmann::json;

constexpr const char* kNoStoredVoucher = "没有查询到银行端缴款凭证信息。";
constexpr const char* kNoCancelResult = "没有返回作废结果";

}  // namespace

IPtr<ITaxPayG3PCItem> BatchOfDeclaration(ITaxPayG3PCItems* batches, const IARU_DeclareInfo& declaration) {
    const std::string sbxh = declaration.GetSBXH();
    for (int i = 0; batches && !sbxh.empty() && i < batches->GetCount(); ++i) {
        IPtr<ITaxPayG3PCItem> b;
        batches->GetItem(i, b);
        if (b && b->GetSBXH() == sbxh) return b;
    }
    return nullptr;
}

int TTaxPayG3Manager::PrintYHJKPZ_Cloud(ITaxPayYHDJKPZItems* vouchers, ITaxPayG3PCItems* batches,
                                        IProgressView* progressView) {
    return Guarded("TTaxPayG3Manager.PrintYHJKPZ_Cloud", [&] {
        FLastError->Clear();
        return EachVoucherPrinted(vouchers, progressView, [&](ITaxPayYHDJKPZItem& v, IProgressView* progress) {
            json answer;
            if (IPtr<ITaxPayG3PCItem> batch = BatchOfDeclaration(batches, *DeclarationOf(v))) {
                if (DoDownLoadYHJKPZ_Cloud(answer, &v, progress, batch.get()) != 0) return -1;
                if (NeverPrinted(v.GetDYSJ())) v.SetDYSJ(Now());
                if (DoSaveYHDJKPZXX_Cloud(answer, &v) != 0) return -1;
            } else if (DoLoadYHJKPZ_Cloud(&v, answer) != 0) {
                return -1;
            }
            return DoPrintYHJKPZ_Cloud(answer, &v);
        });
    });
}

int TTaxPayG3Manager::DoDownLoadYHJKPZ_Cloud(json& answer, ITaxPayYHDJKPZItem*, IProgressView*,
                                             ITaxPayG3PCItem* batch) {
    return Guarded("TTaxPayG3Manager.DoDownLoadYHJKPZ_Cloud", [&] {
        answer = json::object();
        if (!batch) throw Exception("缴款批次为空。");
        const json request = {{"nsrlxDm", "1"},
                              {"yhhbDm", ""},
                              {"yhyywdDm", ""},
                              {"yhzh", ""},
                              {"nsrdah", PaymentAgentDjxh()},
                              {"requestId", GetBaseFuncs()->NewUniqueID()},
                              {"jyqdDm", "13"},
                              {"kpSkDTOs", PaymentLinesOf(*batch)}};
        std::string answerText;
        if (!Post(GetGlobalCloudNetManager().get(), "NM006", request.dump(), answerText)) return -1;
        json parsed = ParseJsonLimited(answerText);
        if (!HasVoucherData(parsed)) {
            FLastError->SetError(2006006, kVoucherDownloadFailure);
            return -1;
        }
        answer = std::move(parsed);
        return 0;
    });
}

int TTaxPayG3Manager::DoSaveYHDJKPZXX_Cloud(const json& answer, ITaxPayYHDJKPZItem* voucher) {
    constexpr const char* name = "TTaxPayG3Manager.DoSaveYHDJKPZXX_Cloud";
    return Guarded(name, [&] {
        if (!voucher) throw Exception("银行端缴税凭证为空。");
        if (!HasVoucherData(answer)) {
            FLastError->SetError(1, kNoVoucherInfo);
            return -1;
        }
        const json& data = answer["data"];
        const std::string number = Trim(JsonText(data, "dzsphm"));
        const Currency amount = JsonAmount(data, "sjzje");
        // An answer without a number is no issue, even for a voucher that has none yet.
        if (number.empty()) {
            FLastError->SetError(1, "银行端缴款凭证解析出错");
            return -1;
        }
        if (number == voucher->GetYHDZSPHM()) return 0;
        IPtr<IARU_DeclareInfo> declaration = DeclarationOf(*voucher);
        IPtr<ITaxPayG3YHXXItem> bank = voucher->GetYHXX();
        const auto bind = [&](IDBParamList& p) {
            const auto text = [&](const char* key, const std::string& value) { p.SetText(p.IndexOf(key), value); };
            p.SetInt(p.IndexOf(":KJYWRID"), CurrentPaymentAgent()->GetKJYWRID());
            text(":WYSBH", declaration->GetWYSBH());
            text(":YHDZSPHM", number);
            p.SetInt(p.IndexOf(":DYCS"), voucher->GetDYCS() + 1);
            text(":DYSJ", FormatDateTime("yyyy-mm-dd hh:nn:ss", voucher->GetDYSJ()));
            // The amount as its two-decimal text, as the file channel writes it: never through a double.
            text(":SJJE", amount.Round(2).ToString(2));
            text(":JKPZXX", answer.dump());
            text(":KHYHMC", bank ? bank->GetKHYHMC() : "");
            text(":FKRZH", bank ? bank->GetFKRZH() : "");
            text(":FKRMC", bank ? bank->GetFKRMC() : "");
        };
        if (StoreIssue(name,
                       "INSERT INTO YHDJKPZXXB(KJYWRID, WYSBH, YHDZSPHM, DYCS, DYSJ, SJJE, JKPZXX, KHYHMC, FKRZH, "
                       "FKRMC) VALUES(:KJYWRID,:WYSBH,:YHDZSPHM,:DYCS,:DYSJ,:SJJE,:JKPZXX,:KHYHMC,:FKRZH,:FKRMC)",
                       bind, *declaration, number) != 0)
            return -1;
        voucher->SetWYSBH(declaration->GetWYSBH());
        voucher->SetYHDZSPHM(number);
        voucher->SetDYCS(voucher->GetDYCS() + 1);
        voucher->SetSJJE(amount);
        return 0;
    });
}

int TTaxPayG3Manager::DoLoadYHJKPZ_Cloud(ITaxPayYHDJKPZItem* voucher, json& answer) {
    constexpr const char* name = "TTaxPayG3Manager.DoLoadYHJKPZ_Cloud";
    KV_TRACE(name);
    try {
        answer = json::object();
        if (!voucher) throw Exception("银行端缴税凭证为空。");
        const std::string sql = FormatSQL(" SELECT * FROM YHDJKPZXXB WHERE KJYWRID = %d AND YHDZSPHM = %q ",
                                          {CurrentPaymentAgent()->GetKJYWRID(), voucher->GetYHDZSPHM()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (voucher->GetYHDZSPHM().empty() || !query->OpenSQL(sql) || query->Eof()) {
            FLastError->SetError(1, kNoStoredVoucher);
            LogSQLError(sql, std::string("[") + name + "]" + kNoStoredVoucher);
            return -1;
        }
        json stored = ParseJsonLimited(TStoredRow(*query).Text("JKPZXX"));
        // A stored text that is no answer prints as none.
        if (stored.is_object()) answer = std::move(stored);
        return 0;
    } catch (const std::exception& e) {
        LogMethodError(name, e);
        return -1;
    }
}

int TTaxPayG3Manager::DoPrintYHJKPZ_Cloud(const json& answer, ITaxPayYHDJKPZItem* voucher) {
    return Guarded("TTaxPayG3Manager.DoPrintYHJKPZ_Cloud", [&] {
        if (!voucher) throw Exception("银行端缴税凭证为空。");
        if (!HasVoucherData(answer)) {
            FLastError->SetError(1, kNoVoucherInfo);
            return -1;
        }
        IPtr<IStringList> params = NewPrintList();
        if (InitYHJKPZPrintParams_Cloud(params.get(), answer["data"], voucher) != 0) return -1;
        IPtr<IMemTable> table = NewPrintTable();
        if (InitYHJKPZPrintDataSet_Cloud(table.get(), answer["data"]) != 0) return -1;
        std::string error;
        if (!PrintVoucherReport(kVoucherReportCloud, table.get(), params.get(), nullptr, error)) {
            FLastError->SetError(2002024, error);
            return -1;
        }
        return 0;
    });
}

int TTaxPayG3Manager::InitYHJKPZPrintParams_Cloud(IStringList* params, const json& data,
                                                  ITaxPayYHDJKPZItem* voucher) {
    return Guarded("TTaxPayG3Manager.InitYHJKPZPrintParams_Cloud", [&] {
        params->SetValue("DZSPHM", JsonText(data, "dzsphm"));
        SetCommonPrintParams(*params, *voucher);
        params->SetValue("SKXJRQ", JsonText(data, "spXjqx"));
        SetDeadlineNote(*params, *voucher, JsonText(data, "spXjqx"));
        Currency sum;
        if (const json* levied = LeviedItems(data, kIssuedItems.Array))
            for (const json& item : *levied)
                if (item.is_object() && item.contains("sjje")) sum += JsonAmount(item, "sjje");
        params->SetValue("JEHJXX", YuanAmount(sum));
        params->SetValue("JEHJDX", GetBaseFuncs()->AmountInWords(sum));
        // The issue is stored before this print and has counted it.
        params->SetValue("DYCS", "第 " + IntToStr(voucher->GetDYCS()) + " 次打印");
        return 0;
    });
}

int TTaxPayG3Manager::InitYHJKPZPrintDataSet_Cloud(IMemTable* table, const json& data) {
    return Guarded("TTaxPayG3Manager.InitYHJKPZPrintDataSet_Cloud", [&] {
        DefinePrintFields(*table);
        TPrintItems items;
        if (const json* levied = LeviedItems(data, kIssuedItems.Array))
            for (const json& item : *levied)
                if (item.is_object())
                    items.Add(Trim(JsonText(item, kIssuedItems.Item)), Trim(JsonText(item, kIssuedItems.SubItem)),
                              JsonAmount(item, "sjje"));
        items.Fill(*table);
        return 0;
    });
}

int TTaxPayG3Manager::CancelYHJKPZ_Cloud(ITaxPayJSPZItem* certificate, IProgressView* progressView) {
    return Guarded("TTaxPayG3Manager.CancelYHJKPZ_Cloud", [&] {
        FLastError->Clear();
        if (!certificate) return -1;
        const TProgressRun progress(progressView, "正在进行作废");
        progress.Step("正在进行作废", 50);
        return DoCancelYHJKPZ_Cloud(certificate, progress.View());
    });
}

int TTaxPayG3Manager::DoCancelYHJKPZ_Cloud(ITaxPayJSPZItem* certificate, IProgressView*) {
    constexpr const char* name = "TTaxPayG3Manager.DoCancelYHJKPZ_Cloud";
    return Guarded(name, [&] {
        if (!certificate) throw Exception("缴税凭证为空。");
        const json request = {{"nsrlxDm", "1"}, {"nsrdah", PaymentAgentDjxh()}, {"dzsphm", certificate->GetDZSPHM()}};
        std::string answerText;
        if (!Post(GetGlobalCloudNetManager().get(), "NM007", request.dump(), answerText)) {
            LogError(std::string(name) + "  " + FLastError->GetErrorMsg());
            return -1;
        }
        const json answer = ParseJsonLimited(answerText);
        if (!answer.is_object()) {
            FLastError->SetError(1, kNoCancelResult);
            LogError(std::string(name) + "  没有返回作废结果（LResponse = nil）");
            return -1;
        }
        if (JsonText(answer, "type") != "SUCCESS") {
            FLastError->SetError(1, "\r\n" + certificate->GetYZPZZLMC() + "作废失败：" + JsonText(answer, "errorMessage"));
            return -1;
        }
        IPtr<ITaxPayYHDJKPZItems> vouchers = NewYHDJKPZItems();
        if (LoadTaxPayYHDJKPZObject(NewPCQueryCondition().get(), vouchers, nullptr) != 0) return -1;
        for (const IPtr<ITaxPayYHDJKPZItem>& v : VouchersOf(*vouchers))
            if (DeclarationOf(*v)->GetYHDZSPHM() == certificate->GetDZSPHM()) return DoDeleteYHJKPZ(v.get());
        return 0;
    });
}

}  // namespace kv
