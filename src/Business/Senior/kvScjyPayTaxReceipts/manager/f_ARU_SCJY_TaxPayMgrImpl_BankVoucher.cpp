// The bank-side payment voucher of an investor's return (NM006): issued
// for the return's arrears and printed at once through the host's report
// engine, record by record; the first failure stops the run.
#include "f_ARU_SCJY_TaxPayMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_JsonLimit.h"
#include "f_PlatformManagerIntf.h"
#include "f_VoucherNote.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

constexpr const char* kVoucherReport = "rpt_ScjyTaxPayYHJKPZ.rav";
constexpr const char* kVoucherDataFile = "rpt_ScjyTaxPayYHJKPZ.xml";
constexpr const char* kPrinterSettingsFile = "PrinterSet.xml";

// An amount of the reply: a JSON number or a numeric text; raises otherwise.
Currency ReplyAmount(const json& line, const char* key) {
    const std::string text = JsonText(line, key);
    Currency amount;
    if (!Currency::TryParse(Trim(text), amount)) throw Exception("“" + text + "”不是有效的金额。");
    return amount;
}

const json* DetailLines(const json& voucher) {
    const auto lines = voucher.find("spMxInfoDTOs");
    return lines != voucher.end() && lines->is_array() ? &*lines : nullptr;
}

// The investor's taxpayer identification number: the one the office gave,
// else, for a resident identity card, its number, which is the resident's
// identification number.
std::string InvestorIdentifier(INsrItem& person) {
    if (!person.GetNSRSBH().empty()) return person.GetNSRSBH();
    IPtr<IZZLXCodeDict> types = GetCodeDictService()->GetZZLXCodeDict();
    return types && person.GetZZLX() == types->GetDM201() ? person.GetZZHM() : std::string();
}

}  // namespace

std::string AnswerDataText(const json& answer) {
    if (!answer.is_object()) return {};
    const auto data = answer.find("data");
    if (data == answer.end() || data->is_null()) return {};
    return data->is_string() ? data->get<std::string>() : data->dump();
}

int TSCJYTaxPayManager::PrintYHDJKPZ(ISCJYTaxPayItems* items, IProgressView* progressView) {
    return Guarded("TSCJYTaxPayManager.PrintYHDJKPZ", [&] {
        FLastError->Clear();
        if (!items || items->GetCount() == 0) return -1;
        const TSCJYProgress progress(progressView, "正在获取银行端缴税凭证");
        progress.Position(0);
        const int step = 100 / items->GetCount();
        for (int i = 0, position = 0; i < items->GetCount(); ++i) {
            IPtr<ISCJYTaxPayItem> item = items->GetItems(i);
            std::string voucher;
            if (DoDownLoadYHJKPZ(item.get(), voucher, progress.View()) != 0) return -1;
            progress.View()->SetText("正在生成银行端缴税凭证打印预览");
            progress.Position(position += step);
            if (DoPrintYHJKPZ(item.get(), voucher) != 0) return -1;
        }
        FLastError->SetError(1, "打印成功。");
        return 0;
    });
}

int TSCJYTaxPayManager::DoDownLoadYHJKPZ(ISCJYTaxPayItem* item, std::string& voucher, IProgressView*) {
    constexpr const char* tag = "[TSCJYTaxPayManager.DoDownLoadYHJKPZ]";
    return Guarded("TSCJYTaxPayManager.DoDownLoadYHJKPZ", [&] {
        voucher.clear();
        if (!item) throw Exception("缴款记录为空。");
        IPtr<INsrItem> person = StaffRecord(item->GetNSRID());
        if (!person) {
            NoInvestor(item->GetNSRID(), tag);
            return -1;
        }
        ojson request = {{"nsrdah", person->GetZRRDZDAH()},
                         {"requestId", GetGlobalBaseFuncs()->NewUniqueID()},
                         {"jyqdDm", "13"},
                         {"nsrlxDm", "0"},
                         {"tqjnly", item->GetTQJKYY()},
                         {"kpSkDTOs", ArrearsEntries(*item, true)}};
        if (!GetGlobalSystemBusinessInfo()->IsNewInterface()) request["nsrlx"] = "0";
        std::string answer;
        if (!PostNow("NM006", request.dump(), answer)) {
            LogError(tag + FLastError->GetErrorMsg());
            return -1;
        }
        const std::string data = AnswerDataText(ParseJsonLimited(answer));
        if (data.empty() || data == "null") {
            FLastError->SetError(1, "没有返回欠税信息。");
            LogError(std::string(tag) + "没有返回欠税信息。");
            return -1;
        }
        voucher = data;
        return 0;
    });
}

int TSCJYTaxPayManager::DoPrintYHJKPZ(ISCJYTaxPayItem* item, const std::string& voucherText) {
    return Guarded("TSCJYTaxPayManager.DoPrintYHJKPZ", [&] {
        const json voucher = ParseJsonLimited(voucherText);
        if (!voucher.is_object()) {
            FLastError->SetError(1, "没有返回银行端缴款凭证报文。");
            return -1;
        }
        const std::string reports = GetGlobalSubAppInfo()->GetReportsPath();
        IPtr<IStringList> params = GetListService()->NewStringList();
        if (!params) throw Exception("列表服务不提供字符串列表。");
        if (InitYHJKPZPrintParams(item, voucher, params.get()) != 0) return -1;
        IPtr<IMemTable> table = GetGlobalBaseFuncs()->NewMemTable();
        if (!table) throw Exception("公共函数集不提供打印数据集。");
        const json* lines = DetailLines(voucher);
        if (InitYHJKPZPrintDataSet(lines ? *lines : json::array(), table.get()) != 0) return -1;
        std::string error;
        if (!GetPlatformManager()->PrintReport(reports + kVoucherReport, reports + kVoucherDataFile,
                                               reports + kPrinterSettingsFile, 1, 1,
                                               reinterpret_cast<QWidget*>(SavedAppHandle()), table.get(),
                                               params.get(), error, nullptr)) {
            FLastError->SetError(2002024, error);
            return -1;
        }
        return 0;
    });
}

int TSCJYTaxPayManager::InitYHJKPZPrintParams(ISCJYTaxPayItem* item, const json& voucher, IStringList* params) {
    return Guarded("TSCJYTaxPayManager.InitYHJKPZPrintParams", [&] {
        IPtr<INsrItem> person = item ? StaffRecord(item->GetNSRID()) : nullptr;
        if (!person) {
            NoInvestor(item ? item->GetNSRID() : std::string(), "[TSCJYTaxPayManager.InitYHJKPZPrintParams]");
            return -1;
        }
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
        if (voucher.contains("dzsphm")) params->SetValue("DZSPHM", JsonText(voucher, "dzsphm"));
        const TDateTime printed = item->GetDYSJ().Value > 0 ? item->GetDYSJ() : Now();
        params->SetValue("DQRQ", FormatDateTime("yyyy-mm-dd hh:nn:ss", printed));
        params->SetValue("NSRSBH", InvestorIdentifier(*person));
        params->SetValue("NSRMC", item->GetXMStr());
        params->SetValue("SKSSSWJGDM", agent->GetZGSWJG());
        params->SetValue("SKSSSWJGMC", agent->GetZGSWJGMC());
        if (voucher.contains("spXjqx")) params->SetValue("SKXJRQ", JsonText(voucher, "spXjqx"));
        IPtr<ISCJYQSXXItems> arrears = item->GetSCJYQSXXItems();
        params->SetValue("JKTS", VoucherNote(JsonText(voucher, "spXjqx"), printed,
                                             arrears ? arrears->GetTotalLateFee() : Currency()));
        if (const json* lines = DetailLines(voucher)) {
            Currency total;
            for (const json& line : *lines)
                if (line.is_object() && line.contains("sjje")) total += ReplyAmount(line, "sjje");
            params->SetValue("JEHJXX", "￥" + total.ToGroupedString());
            params->SetValue("JEHJDX", GetGlobalBaseFuncs()->AmountInWords(total));
        }
        return 0;
    });
}

int TSCJYTaxPayManager::InitYHJKPZPrintDataSet(const json& lines, IMemTable* table) {
    return Guarded("TSCJYTaxPayManager.InitYHJKPZPrintDataSet", [&] {
        table->AddField("ZSXMMC", kMemFieldText, 64, 0);
        table->AddField("ZSPMMC", kMemFieldText, 64, 0);
        table->AddField("YJSE", kMemFieldText, 32, 0);
        if (!table->CreateTable()) throw Exception("创建打印数据集失败。");
        for (const json& line : lines) {
            table->Append();
            table->SetFieldText("ZSXMMC", JsonText(line, "zsxmMc"));
            table->SetFieldText("ZSPMMC", JsonText(line, "zspmMc"));
            const std::string amount = JsonText(line, "sjje");
            Currency value;
            table->SetFieldText("YJSE", Currency::TryParse(Trim(amount), value) ? value.ToGroupedString() : amount);
            table->Post();
        }
        return 0;
    });
}

bool TSCJYTaxPayManager::PostNow(const char* code, const std::string& body, std::string& answer) {
    answer.clear();
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    IPtr<INetInfo> info = cloud->NewNetInfo(code);
    if (!info) {
        FLastError->Assign(cloud->GetErrorInfo().get());
        return false;
    }
    info->SetReqText(body);
    const bool sent = cloud->HttpPost(info.get()) == 0;
    answer = info->GetRespText();
    if (!sent) FLastError->Assign(cloud->GetErrorInfo().get());
    return sent;
}

}  // namespace kv
