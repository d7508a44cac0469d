// QR-code payment vouchers of the investors' returns (NM010), asked in
// chunks of 50; each record keeps the image, the ticket number and the
// moment the code expires.
#include <chrono>

#include "f_ARU_SCJY_TaxPayMgrImpl.h"
#include "f_JsonLimit.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

constexpr double kMillisecondsPerDay = 24.0 * 60 * 60 * 1000;

// Milliseconds of a clock that only goes forward; the view counts the
// code's time down from it, whatever the wall clock does meanwhile.
int32_t TickCount() {
    using namespace std::chrono;
    return int32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The chunk's request; empty when none of its investors is in the register.
std::string QRCodeRequest(ISCJYTaxPayItems& chunk) {
    ojson list = ojson::array();
    IPtr<IBaseFuncs> funcs = GetGlobalBaseFuncs();
    for (int i = 0; i < chunk.GetCount(); ++i) {
        IPtr<ISCJYTaxPayItem> r = chunk.GetItems(i);
        IPtr<INsrItem> person = r ? TSCJYTaxPayManager::StaffRecord(r->GetNSRID()) : nullptr;
        if (!person) continue;
        list.push_back({{"nsrlxDm", "0"},
                        {"nsrdah", person->GetZRRDZDAH()},
                        {"requestId", funcs->NewUniqueID()},
                        {"jyqdDm", "13"},
                        {"tqjnly", r->GetTQJKYY()},
                        {"kpSkDTOs", ArrearsEntries(*r, true)}});
    }
    if (list.empty()) return {};
    if (GetGlobalSystemBusinessInfo()->IsNewInterface()) return list.dump();
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    return ojson{{"djxh", agent ? agent->GetDJXH() : std::string()}, {"sbxxList", list}}.dump();
}


}  // namespace

int TSCJYTaxPayManager::QRCodeVoucherOpening(ISCJYTaxPayItems* items, IProgressView* progressView) {
    return Guarded("TSCJYTaxPayManager.QRCodeVoucherOpening", [&] {
        FLastError->Clear();
        if (!items || items->GetCount() == 0) return -1;
        const TSCJYProgress progress(progressView, "正在生成二维码");
        IPtr<ISCJYTaxPayItems> asked = NewTaxPayItems();
        const int count = items->GetCount();
        progress.View()->BeginSubRange(0, 30);
        for (int a = 0; a < count; ++a) {
            progress.Position(a * 100 / count);
            IPtr<ISCJYTaxPayItem> r = items->GetItems(a);
            r->ClearEWMXX();
            asked->Add(r.get());
        }
        progress.View()->EndSubRange();
        FLastError->Clear();
        int created = 0;
        if (asked->GetCount() > 0) DownLoadQRCodeVoucher(asked.get(), created);
        progress.Position(80);
        FLastError->SetError(1, Format("本次共生成%d条申报记录的二维码凭证，其中生成成功%d条，生成失败%d条。具体记录如下：%s",
                                       {count, created, count - created, "\r\n" + FLastError->GetErrorMsg()}));
        return created > 0 ? 0 : -1;
    });
}

int TSCJYTaxPayManager::DownLoadQRCodeVoucher(ISCJYTaxPayItems* items, int& created) {
    constexpr const char* name = "TSCJYTaxPayManager.DownLoadQRCodeVoucher";
    return Guarded(name, [&] {
        FLastError->Clear();
        created = 0;
        if (!items || items->GetCount() == 0) return -1;
        std::string result;
        IPtr<INetManager> cloud = GetGlobalCloudNetManager();
        const TSCJYAsynHandle handle(*cloud);
        const int posted = PostChunks(handle.Key(), *items, "NM010", &QRCodeRequest, [&](INetManager& c) {
            const std::string reason = c.GetErrorInfo()->GetErrorMsg();
            FLastError->SetError(1, Format("生成二维码失败，失败原因为[%s]。", {reason}));
            LogError(std::string("[") + name + "]" + FLastError->GetErrorMsg());
        });
        if (posted < 0) {
            FLastError->SetError(1, FLastError->GetErrorMsg() + "\r\n");
            return -1;
        }
        for (int fetched = 0, pending = 1; fetched < posted && pending != 0; ++fetched) {
            IPtr<INetInfo> got;
            const int fetchResult = cloud->FetchData(handle.Key(), got, pending);
            if (fetchResult != 0) {
                const std::string reason = cloud->GetErrorInfo()->GetErrorMsg();
                result += Format("生成二维码失败，失败原因为[%s]。", {reason}) + "\r\n";
                LogError(std::string("[") + name + "]" + reason);
                break;
            }
            if (!got) {
                FLastError->Assign(cloud->GetErrorInfo().get());
                LogError(std::string("[") + name + "]" + FLastError->GetErrorMsg());
                break;
            }
            if (DealWithQRCodeResponse(items, got.get(), result, created) != 0) break;
        }
        if (!result.empty()) FLastError->SetError(1, result);
        return 0;
    });
}

int TSCJYTaxPayManager::DealWithQRCodeResponse(ISCJYTaxPayItems* items, INetInfo* request, std::string& result,
                                               int& created) {
    constexpr const char* name = "TSCJYTaxPayManager.DealWithQRCodeResponse";
    return Guarded(name, [&] {
        const json answer = ParseJsonLimited(request->GetRespText());
        const json* rows = AnswerRows(answer);
        if (!rows) {
            FLastError->SetError(1, "没有返回二维码凭证。");
            LogError(std::string("[") + name + "]没有返回二维码凭证。");
            return -1;
        }
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        for (const json& row : *rows) {
            IPtr<INsrItem> person = staff->GetNsrItemByDZDAH(JsonText(row, "nsrdah"));
            if (!person) continue;
            if (JsonText(row, "sfcg") != "SUCCESS") {
                result += Format("%s 生成二维码失败，失败原因为[%s]。", {PersonLabel(person->GetXM(), person->GetZZLX(), person->GetZZHM()), JsonText(row, "failMsg")}) + "\r\n";
                continue;
            }
            const auto list = row.find("fhjgList");
            if (list == row.end() || !list->is_array() || list->empty()) continue;
            const json& first = (*list)[0];
            const auto serials = first.find("sbxhs");
            if (serials == first.end() || !serials->is_array() || serials->empty() || !(*serials)[0].is_string()) continue;
            IPtr<ISCJYTaxPayItem> record = items->FindItem((*serials)[0].get<std::string>());
            if (!record) continue;
            const std::string validity = Trim(JsonText(first, "sxsj"));
            int64_t milliseconds = 0;
            if (!TryStrToInt64(validity, milliseconds) || milliseconds < 0 || milliseconds > INT32_MAX)
                throw Exception("sxsj“" + validity + "”不是有效的毫秒数。");
            record->SetJKLX(4);
            record->SetEWMXX(JsonText(first, "qrcodeBase64Str"));
            record->SetDZSPHM(JsonText(first, "dzsphm"));
            record->SetSXDJS(int32_t(milliseconds));
            record->SetSXSJ(FormatDateTime("yyyy-mm-dd hh:nn:ss", TDateTime(Now().Value + double(milliseconds) / kMillisecondsPerDay)));
            record->SetBeginTickCount(TickCount());
            ++created;
            std::string label;
            GetNsrInfoStr(record.get(), label);
            result += "\r\n" + Format("%s 生成二维码成功。", {label});
        }
        return 0;
    });
}

}  // namespace kv
