// Tax payment certificates of the investors' payments: asked (NM009, one
// request a payment) only for payments the local client holds the return
// of, kept in ARU_SCJY_WSZMXX and reused, and written out as PNG files.
#include <filesystem>
#include <fstream>
#include <map>

#include "f_ARU_SCJY_TaxPayItemImpl.h"
#include "f_ARU_SCJY_TaxPayMgrImpl.h"
#include "f_Base64.h"
#include "f_JsonLimit.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// "yyyy年mm月" of the record's period end.
std::string PeriodMonth(ISCJYJKJLCXItem& record) {
    const TDateTime end = GetGlobalBaseFuncs()->TextToDate(record.GetSKSSQZ(), TDateTime());
    return end.Value == 0 ? record.GetSKSSQZ() : FormatDateTime("yyyy年mm月", end);
}

// A name part of a certificate's file: "?" becomes "？" as the stored
// files have it; path separators, ".." and control characters become "_",
// so that every file stays in the chosen folder.
std::string FileNamePart(const std::string& text) {
    std::string out = StringReplace(text, "?", "？");
    for (char& c : out)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '_';
    return StringReplace(out, "..", "__");
}

// The local returns of one period and kind, asked once per operation.
class TLocalReturns {
public:
    explicit TLocalReturns(IPtr<ISCJYDecFeedManager> service) : service_(std::move(service)) {}
    // Nil, with the service's error in error, when the load fails.
    IPtr<ISCJYDeclareInfos> Of(ISCJYJKJLCXItem& record, IErrorInfo& error) {
        const std::string key = record.GetSKSSQQ() + "|" + record.GetSKSSQZ() + "|" + IntToStr(record.GetBBLB());
        auto [it, added] = loaded_.try_emplace(key);
        if (!added) return it->second;
        IPtr<ISCJYDeclareQueryCondition> c = service_->NewDeclareQueryCondition();
        c->SetSKSSQQ(record.GetSKSSQQ());
        c->SetSKSSQZ(record.GetSKSSQZ());
        c->SetBBLB(record.GetBBLB());
        if (service_->LoadDeclareInfos(it->second, c.get(), 0) != 0) {
            error.Assign(service_->GetLastError().get());
            loaded_.erase(it);
            return nullptr;
        }
        return it->second;
    }

private:
    IPtr<ISCJYDecFeedManager> service_;
    std::map<std::string, IPtr<ISCJYDeclareInfos>> loaded_;
};

}  // namespace

int TSCJYTaxPayManager::WSZMOpening(ISCJYJKJLCXItems* items, IProgressView* progressView) {
    return Guarded("TSCJYTaxPayManager.WSZMOpening", [&] {
        FLastError->Clear();
        if (!items || items->GetCount() == 0) return -1;
        IPtr<ISCJYDecFeedManager> declarations = SCJYDecFeedManager();
        if (!declarations) throw Exception("经营所得申报反馈接口不可用。");
        const TSCJYProgress progress(progressView, "正在开具完税证明");
        TLocalReturns returns(declarations);
        IPtr<ISCJYJKJLCXItems> wanted = NewJKJLCXItems();
        const int count = items->GetCount();
        int succeeded = 0;
        std::string lines;
        for (int g = 0; g < count; ++g) {
            progress.Position(g * 100 / count);
            IPtr<ISCJYJKJLCXItem> r = items->GetItems(g);
            const std::string period = PeriodMonth(*r);
            if (r->GetNSRID().empty()) {
                lines += "\r\n" + Format("%s开具失败：本地扣缴端不存在%s属期的申报记录，无法开具完税证明。", {r->GetXM(), period});
                continue;
            }
            IPtr<ISCJYDeclareInfos> local = returns.Of(*r, *FLastError);
            if (!local) return -1;
            IPtr<ISCJYDeclareInfo> declared = local->FindByNSRID(r->GetNSRID());
            if (!declared || declared->GetSBXH() != r->GetSBXH()) {
                IPtr<INsrItem> person = StaffRecord(r->GetNSRID());
                lines += "\r\n" + Format("%s[%s:%s]开具失败：本地扣缴端不存在%s属期的申报记录，无法开具完税证明。",
                                         {person ? person->GetXM() : r->GetXM(), person ? IdKindName(person->GetZZLX()) : "",
                                          person ? person->GetZZHM() : "", period});
                continue;
            }
            if (DoLoadWSZMXX(r.get()) != 0) return -1;
            if (r->GetWSZMXX().empty()) {
                wanted->Add(r.get());
                continue;
            }
            ++succeeded;
            IPtr<INsrItem> person = StaffRecord(r->GetNSRID());
            lines += "\r\n" + (person ? PersonLabel(person->GetXM(), person->GetZZLX(), person->GetZZHM())
                                       : PersonLabel(r->GetXM(), "", "")) + "开具成功。";
        }
        int received = 0;
        FLastError->Clear();
        if (wanted->GetCount() > 0 && DoDownLoadWSZM(wanted.get(), received) != 0) return -1;
        lines += "\r\n" + FLastError->GetErrorMsg();
        succeeded += received;
        FLastError->SetError(1, Format("本次共开具%d条申报记录的完税证明，其中开具成功%d条，开具失败%d条。具体记录如下：%s",
                                       {count, succeeded, count - succeeded, lines}));
        return succeeded > 0 ? 0 : -1;
    });
}

int TSCJYTaxPayManager::DoDownLoadWSZM(ISCJYJKJLCXItems* items, int& received) {
    constexpr const char* name = "TSCJYTaxPayManager.DoDownLoadWSZM";
    return Guarded(name, [&] {
        FLastError->Clear();
        received = 0;
        if (!items || items->GetCount() == 0) return -1;
        IPtr<INetManager> cloud = GetGlobalCloudNetManager();
        IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        const bool newPlatform = GetGlobalSystemBusinessInfo()->IsNewInterface();
        const TSCJYAsynHandle handle(*cloud);
        std::string lines;
        const auto failedLine = [&](ISCJYJKJLCXItem* r, const std::string& reason) {
            std::string label;
            GetPaymentRecordLabel(r, label);
            lines += Format("%s 获取完税证明失败，失败原因为[%s]。", {label, reason}) + "\r\n";
        };
        int posted = 0;
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<ISCJYJKJLCXItem> r = items->GetItems(i);
            IPtr<INsrItem> person = staff->GetNsrItemByNsrid(r->GetNSRID());
            if (!person) continue;
            nlohmann::ordered_json body = {
                {"nsrdah", person->GetZRRDZDAH()}, {"dzsphm", r->GetDZSPHM()}, {"jyqdDm", "13"}};
            if (newPlatform) {
                body["nsrlxDm"] = "0";
            } else {
                body["nsrlx"] = "0";
                body["djxh"] = agent ? agent->GetDJXH() : std::string();
            }
            body["suffix"] = "png";
            IPtr<INetInfo> info = cloud->NewNetInfo("NM009");
            if (info) info->SetReqText(body.dump());
            if (!info || cloud->AsynHttpPost(handle.Key(), info.get()) != 0) {
                failedLine(r.get(), cloud->GetErrorInfo()->GetErrorMsg());
                FLastError->SetError(1, lines);
                return -1;
            }
            ++posted;
        }
        for (int fetched = 0, pending = 1; fetched < posted && pending != 0; ++fetched) {
            IPtr<INetInfo> got;
            const int result = cloud->FetchData(handle.Key(), got, pending);
            if (!got) {
                FLastError->Assign(cloud->GetErrorInfo().get());
                LogError(std::string("[") + name + "]" + FLastError->GetErrorMsg());
                return -1;
            }
            IPtr<ISCJYJKJLCXItem> r = items->FindItem(JsonText(ParseJsonLimited(got->GetReqText()), "dzsphm"));
            if (!r) continue;
            const json answer = ParseJsonLimited(got->GetRespText());
            const std::string data = AnswerDataText(answer);
            if (result != 0 || data.empty() || data == "null") {
                const std::string reason = JsonText(answer, "errorMessage");
                failedLine(r.get(), reason.empty() ? "没有返回开具完税证明结果。" : reason);
                LogError(std::string("[") + name + "]" + cloud->GetErrorInfo()->GetErrorMsg());
                continue;
            }
            const json& certificate = answer["data"];
            const auto list = certificate.is_object() ? certificate.find("mxList") : certificate.end();
            r->SetWSZMXX(certificate.is_object() && list != certificate.end() ? list->dump() : std::string());
            if (DoSaveWSZMXX(r.get()) != 0) return -1;
            ++received;
            std::string label;
            GetPaymentRecordLabel(r.get(), label);
            lines += "\r\n" + Format("%s 开具成功。", {label});
        }
        FLastError->SetError(1, lines);
        return 0;
    });
}

int TSCJYTaxPayManager::DoSaveWSZMXX(ISCJYJKJLCXItem* record) {
    return Guarded("TSCJYTaxPayManager.DoSaveWSZMXX", [&] {
        const std::string sql =
            FormatSQL(" REPLACE INTO ARU_SCJY_WSZMXX(KJYWRID, DZSPHM, SBXH, WSZMXX) VALUES(%d, %q, %q, %q) ",
                      {SCJYPaymentAgent(), record->GetDZSPHM(), record->GetSBXH(), record->GetWSZMXX()});
        IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
        if (command->ExecuteSQL(sql)) return 0;
        FLastError->SetError(1, "保存完税证明信息失败。");
        LogError("[TSCJYTaxPayManager.DoSaveWSZMXX]" + sql + " " + command->GetLastError());
        return -1;
    });
}

int TSCJYTaxPayManager::DoLoadWSZMXX(ISCJYJKJLCXItem* record) {
    return Guarded("TSCJYTaxPayManager.DoLoadWSZMXX", [&] {
        const std::string sql = FormatSQL(" SELECT * FROM ARU_SCJY_WSZMXX WHERE KJYWRID = %d AND DZSPHM = %q ",
                                          {SCJYPaymentAgent(), record->GetDZSPHM()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            FLastError->SetError(1, "加载完税证明信息失败。");
            LogError("[TSCJYTaxPayManager.DoLoadWSZMXX]" + sql);
            return -1;
        }
        IPtr<IDBValue> text = query->Eof() ? nullptr : query->GetFields()->FieldByName("WSZMXX");
        record->SetWSZMXX(text ? text->GetAsString() : std::string());
        return 0;
    });
}

int TSCJYTaxPayManager::ExportWSZM(IExportInfo* info, IProgressView* progressView) {
    return Guarded("TSCJYTaxPayManager.ExportWSZM", [&] {
        FLastError->Clear();
        IPtr<ISCJYJKJLCXItems> items = PaymentRecordsOf(info, "[TSCJYTaxPayManager.ExportWSZM]");
        if (!items || items->GetCount() == 0) return -1;
        const fs::path folder = fs::path(info->GetFileName());
        const TSCJYExportProgress progress(progressView, items->GetCount());
        for (int i = 0; i < items->GetCount(); ++i) {
            progress.Record(i);
            IPtr<ISCJYJKJLCXItem> r = items->GetItems(i);
            if (r->GetWSZMXX().empty()) continue;
            const json certificates = ParseJsonLimited(r->GetWSZMXX());
            if (!certificates.is_array()) continue;
            std::string name, number;
            IPtr<INsrItem> person = StaffRecord(r->GetNSRID());
            if (IPtr<IHDXXTZZItem> investor = r->GetTZZItem()) {
                name = investor->GetXM().empty() && person ? person->GetXM() : investor->GetXM();
                number = investor->GetZZHM();
            } else if (person) {
                name = person->GetXM(), number = person->GetZZHM();
            }
            // Nobody to name the files after: the payment's number stands in.
            if (name.empty() && number.empty()) name = r->GetDZSPHM();
            const std::string end = r->GetSKSSQZ();
            const std::string period = end.size() >= 7 ? end.substr(0, 4) + end.substr(5, 2) : end;
            const std::string stem = FileNamePart(period) + "_" + FileNamePart(name) + "_" + FileNamePart(number) + "_完税证明_";
            int sequence = 1;
            for (const json& certificate : certificates) {
                const auto images = certificate.is_object() ? certificate.find("imgBase64List") : certificate.end();
                if (!certificate.is_object() || images == certificate.end() || !images->is_array()) continue;
                for (const json& image : *images) {
                    std::string bytes;
                    if (!image.is_string() || !DecodeBase64(image.get<std::string>(), bytes)) continue;
                    fs::path file;
                    do {
                        file = folder / fs::path(stem + IntToStr(sequence++) + ".png");
                    } while (fs::exists(file));
                    std::ofstream out(file, std::ios::binary);
                    out.write(bytes.data(), std::streamsize(bytes.size()));
                    if (!out) throw Exception("写入文件“" + file.string() + "”失败。");
                }
            }
        }
        progress.Record(100);
        return 0;
    });
}

}  // namespace kv
