#include "f_ARU_YKYJ_AccuTaxDownloader.h"

#include <filesystem>
#include <random>
#include <unordered_map>

#include "f_ARU_YKYJ_TaxCalcEnv.h"
#include "f_ARU_YKYJ_TaxCalcMgrIntf.h"
#include "f_ARU_YKYJ_TaxCalcPreTaxImpl.h"
#include "f_Base64.h"
#include "f_CodeDictIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_JsonLimit.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {
int RandomBelow(int n) {
    static std::mt19937 gen{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, n - 1)(gen);
}

void Advance(IProgressView* progress, int done, int count) {
    if (!progress || count <= 0) return;
    const int p = int(int64_t(done) * 100 / count);
    if (p != progress->GetPosition()) {
        progress->SetPosition(p);
        progress->ProcessMessages();
    }
}

// Opens a sub-range of the view for one step and closes it on every way out.
class TStepRange {
public:
    TStepRange(IProgressView* view, int from, int to) : view_(view) { view_->BeginSubRange(from, to); }
    ~TStepRange() { view_->EndSubRange(); }

private:
    IProgressView* view_;
};

std::string Text(const TJson& o, const char* key) {
    if (!o.is_object()) return {};
    const auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// An amount of the answer; text that is no amount counts as 0.
Currency Amount(const TJson& row, const char* key) {
    Currency c;
    return Currency::TryParse(Text(row, key), c) ? c : Currency();
}

std::string DashedDay(TDateTime day) { return FormatDateTime("yyyy-mm-dd", day); }

IPtr<TYKYJPreviousTaxItem> ZeroRecordOf(IYKYJPreviousTaxItem& stored) {
    IPtr<TYKYJPreviousTaxItem> r = New<TYKYJPreviousTaxItem>();
    r->SetKJYWRID(stored.GetKJYWRID());
    r->SetNsrItem(stored.GetNsrItem().get());
    r->SetSDYF(stored.GetSDYF());
    r->SetSDXM(stored.GetSDXM());
    return r;
}
}  // namespace

// ===== Base ==========================================================================

TBaseDownloader::TBaseDownloader(std::string sdyf) : FSDYF(std::move(sdyf)), FLastError(NewModuleErrorInfo()) {}

bool TBaseDownloader::Failed(const char* method, const std::exception& e) {
    LogMethodError(method, e);
    FLastError->SetError(1000001, std::string("[") + method + "]" + e.what());
    return false;
}

bool TBaseDownloader::LoadExisting(IPtr<IYKYJPreviousTaxItems>& existing) {
    IPtr<IYKYJPreviousTaxManager> manager = YKYJPreviousTaxManager();
    if (!manager) throw Exception("创建预扣预缴往月累计数据下载管理接口失败！");
    if (manager->LoadData(existing, nullptr) == 0) return true;
    FLastError->Assign(manager->GetLastError().get());
    return false;
}

// ===== Local rebuild ===================================================================

bool TLocalDownloader::Download(IYKYJPreviousTaxItems* items, IProgressView* progress) {
    KV_TRACE("TLocalDownloader.Download");
    try {
        const std::string prev = GetBaseFuncs()->PriorPeriod(FSDYF);
        {
            TStepRange r(progress, 0, 10);
            if (!DealWithPreSDYF(prev, progress)) return false;
        }
        IPtr<IYKYJPreviousTaxItems> existing;
        {
            TStepRange r(progress, 11, 30);
            if (!LoadExisting(existing)) return false;
        }
        {
            TStepRange r(progress, 31, 70);
            if (!LoadPreAccuData(prev, existing.get(), progress, items)) return false;
        }
        TStepRange r(progress, 71, 100);
        return DealWithExistDatas(existing.get(), items, progress);
    } catch (const std::exception& e) {
        return Failed("TLocalDownloader.Download", e);
    }
}

bool TLocalDownloader::DealWithPreSDYF(const std::string& prevSdyf, IProgressView* progress) {
    IPtr<IARU_DeclareInfo> declared = CalcDeclareManager()->LoadData(prevSdyf);
    if (declared && declared->GetSBBZ() == 2) return true;
    IPtr<IYKYJTaxCalcManager> calc = YKYJTaxCalcManager();
    if (!calc) throw Exception("创建预扣预缴算税管理接口失败！");
    if (calc->CleanDirtyData(prevSdyf, progress)) return true;
    FLastError->Assign(calc->GetLastError().get());
    return false;
}

bool TLocalDownloader::LoadPreAccuData(const std::string& prevSdyf, IYKYJPreviousTaxItems* existing,
                                       IProgressView* progress, IYKYJPreviousTaxItems* items) {
    const int32_t agent = CalcAgentID();
    const std::string sql = FormatSQL(
        "SELECT NSRID, (SRE + 0.0) AS SRE, (MSSR + 0.0) AS MSSR, (ZXKC + 0.0) AS ZXKC, (QTKC + 0.0) AS QTKC, (JMSE + "
        "0.0) AS JMSE, (YKJSE + YBTSE + 0.0) AS YKJSE, (ZYKCDJZE + 0.0) AS ZYKCDJZE, 0.0 AS FY, SDXM, (JCFY + 0.0) AS "
        "JCFY FROM %s WHERE KJYWRID = %d AND SDXM = %q AND SDYF = %q UNION ALL SELECT NSRID, (SRE + 0.0) AS SRE, (MSSR "
        "+ 0.0) AS MSSR, 0.0 AS ZXKC, (QTKC + 0.0) AS QTKC, (JMSE + 0.0) AS JMSE, (YKJSE + YBTSE + 0.0) AS YKJSE, "
        "(ZYKCDJZE + 0.0) AS ZYKCDJZE, (FY + 0.0) AS FY, SDXM, (JCFY + 0.0) AS JCFY FROM %s WHERE KJYWRID = %d AND "
        "SDYF = %q",
        {"ARU_YKYJ_GZXJFCB", agent, GetSDXMCodeDict()->GetDM0101(), prevSdyf, "ARU_YKYJ_FGZXJLJJSB", agent, prevSdyf});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query || !query->OpenSQL(sql)) {
        FLastError->SetError(1, kDBOperationFailed);
        LogErrorFmt("TYKYJPreviousTaxManager.LoadLocalTaxBase 执行SQL【%s】异常，原因：%s。",
                    {sql, query ? query->GetLastError() : std::string()});
        return false;
    }
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    IPtr<IDBFields> f = query->GetFields();
    for (; !query->Eof(); query->Next()) {
        const int at = staff->IndexOfNSRID(f->FieldByName("NSRID")->GetAsString());
        if (at >= 0) {
            IPtr<TYKYJPreviousTaxItem> r = New<TYKYJPreviousTaxItem>();
            r->SetNsrItem(staff->GetNsrItem(at).get());
            r->SetKJYWRID(agent);
            r->SetSDXM(f->FieldByName("SDXM")->GetAsString());
            r->SetSDYF(FSDYF);
#define KV_READ_AMOUNT(N) r->Set##N(f->FieldByName(#N)->AsCurrency());
            KV_READ_AMOUNT(SRE) KV_READ_AMOUNT(MSSR) KV_READ_AMOUNT(ZXKC) KV_READ_AMOUNT(QTKC) KV_READ_AMOUNT(JMSE)
            KV_READ_AMOUNT(YKJSE) KV_READ_AMOUNT(ZYKCDJZE) KV_READ_AMOUNT(FY) KV_READ_AMOUNT(JCFY)
#undef KV_READ_AMOUNT
            IPtr<IYKYJPreviousTaxItem> stored = existing->Find(r->GetNSRID(), r->GetSDXM());
            items->Add(r.get());
            if (stored && stored->Equals(r.get())) {
                r->SetGXBZ(stored->GetGXBZ());
            } else {
                r->SetGXBZ(1);
                FChanged = true;
            }
        }
        progress->ProcessMessages();
    }
    query->Close();
    progress->SetPosition(100);
    return true;
}

bool TLocalDownloader::DealWithExistDatas(IYKYJPreviousTaxItems* existing, IYKYJPreviousTaxItems* items,
                                          IProgressView* progress) {
    const int count = existing->GetCount();
    for (int i = 0; i < count; ++i) {
        Advance(progress, i + 1, count);
        IPtr<IYKYJPreviousTaxItem> stored = existing->GetPreviousTaxItem(i);
        if (!stored || !stored->GetNsrItem() || items->IndexOf(stored->GetNSRID(), stored->GetSDXM()) >= 0) continue;
        IPtr<TYKYJPreviousTaxItem> zero = ZeroRecordOf(*stored);
        zero->SetGXBZ(1);
        FChanged = true;
        items->Add(zero.get());
    }
    return true;
}

// ===== Download from the tax authority ====================================================

bool TServerDownloader::Download(IYKYJPreviousTaxItems* items, IProgressView* progress) {
    KV_TRACE("TServerDownloader.Download");
    try {
        TMainNodes nodes;
        std::vector<std::string> departments;
        const int b = std::max(RandomBelow(3), 1);
        {
            TStepRange r(progress, 0, b + 20);
            if (!DoDownloadData(GetGlobalKjywrInfo()->GetBMBH(), true, progress, &departments, nodes)) return false;
        }
        {
            TStepRange r(progress, b + 20, b + 40);
            for (size_t i = 0; i < departments.size(); ++i) {
                Advance(progress, int(i) + 1, int(departments.size()));
                if (!DoDownloadData(departments[i], false, progress, nullptr, nodes)) return false;
            }
        }
        IPtr<IYKYJPreviousTaxItems> existing;
        {
            TStepRange r(progress, b + 40, b + 50);
            // A base that cannot be read would make every record look new
            // and the download report success on a wrong comparison.
            if (!LoadExisting(existing)) return false;
        }
        {
            TStepRange r(progress, b + 50, b + 90);
            if (!DoDataSwitch(existing.get(), items, progress, nodes)) return false;
        }
        TStepRange r(progress, b + 90, 100);
        return DoDealWithRemainData(existing.get(), items, progress);
    } catch (const std::exception& e) {
        return Failed("TServerDownloader.Download", e);
    }
}

bool TServerDownloader::NetDownload(const std::string& bmbh, bool withOthers, TJson& reply) {
    KV_TRACE("TServerDownloader.NetDownload");
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const TDateTime day1 = EncodeDate(std::stoi(FSDYF.substr(0, 4)), std::stoi(FSDYF.substr(4, 2)), 1);
    const std::string first = DashedDay(day1), last = DashedDay(TDateTime(IncMonth(day1, 1).Value - 1));
    const TJson request = {{"djxh", GetGlobalKjywrInfo()->GetDJXH()},
                           {"bmbh", bmbh},
                           {"sftshqqtbmsj", withOthers ? "Y" : "N"},
                           {"skssqq", first},
                           {"skssqz", last}};
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    IPtr<INetInfo> info = cloud->NewNetInfo("ND001");
    if (!info) {
        FLastError->Assign(cloud->GetErrorInfo().get());
        return false;
    }
    info->SetReqText(request.dump());
    if (cloud->HttpPost(info.get()) != 0) {
        FLastError->Assign(cloud->GetErrorInfo().get());
        return false;
    }
    reply = ParseJsonLimited(info->GetRespText());
    if (!reply.is_object()) {
        FLastError->SetError(1, "解析反馈文件失败。原因：反馈信息不是合法的JSON。");
        return false;
    }
    return true;
}

bool TServerDownloader::DecodeNetResponse(const std::string& data, std::string& content) {
    namespace fs = std::filesystem;
    content.clear();
    auto fail = [&](const std::string& reason) {
        const std::string text = "解析反馈文件失败。原因：" + reason;
        FLastError->SetError(1, text);
        LogError("TServerDownloader.DecodeNetResponse " + text);
        return false;
    };
    std::string bytes;
    if (!DecodeBase64(data, bytes)) return fail("反馈信息不是合法的Base64编码。");
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const fs::path temp = GetGlobalSubAppInfo()->GetTempPath();
    const fs::path archive = temp / (funcs->FileStamp() + "ykyjPreDownloadYW.pre");
    const fs::path folder = temp / (funcs->FileStamp() + "1");
    // Nothing of an answer stays behind, whatever the way out.
    struct TCleanup {
        fs::path A, F;
        ~TCleanup() {
            std::error_code ec;
            fs::remove(A, ec);
            fs::remove_all(F, ec);
        }
    } cleanup{archive, folder};
    SaveStringToFile(bytes, archive.string());
    std::string list;
    // One JSON file is expected; a few entries let a wrong count be told.
    if (!funcs->UnzipFileCapped(archive.string(), folder.string(), list, 16, int64_t(512) << 20))
        return fail("解压缩失败。");
    std::vector<std::string> files;
    for (const std::string& line : SplitString(list, '\n'))
        if (!Trim(line).empty()) files.push_back(Trim(line));
    if (files.size() != 1) return fail("解压缩后文件的数量不等于1。");
    content = LoadStringFromFile(files.front());
    return true;
}

bool TServerDownloader::DoDownloadData(const std::string& bmbh, bool withOthers, IProgressView*,
                                       std::vector<std::string>* departments, TMainNodes& nodes) {
    TJson reply;
    if (!NetDownload(bmbh, withOthers, reply)) return false;
    std::string content;
    if (!DecodeNetResponse(Text(reply, "data"), content)) return false;
    const TJson doc = ParseJsonLimited(content);
    if (!doc.is_object()) {
        FLastError->SetError(1, "解析反馈文件失败。原因：反馈文件不是合法的JSON。");
        return false;
    }
    if (doc.contains("wqsbljslbDTOList") && !DoParseIncomePart(doc["wqsbljslbDTOList"], nodes)) return false;
    if (departments && doc.contains("wqsbWfhbmbhDTOList") && doc["wqsbWfhbmbhDTOList"].is_array())
        for (const TJson& row : doc["wqsbWfhbmbhDTOList"]) departments->push_back(Text(row, "bmbh"));
    return true;
}

bool TServerDownloader::DoParseIncomePart(const TJson& rows, TMainNodes& nodes) {
    if (!rows.is_array()) return true;
    static const char* const kColumns[] = {"zrrdah", "sdxmDm",     "ljsre", "ljfy",    "ljmssr", "ljzxkchj",
                                           "ljqtkchj", "ljzykcdjze", "ljjmse", "ljyyjse", "ybtse"};
    // Person -> node position, and per node the income item -> sub-node.
    std::unordered_map<std::string, size_t> byPerson;
    std::vector<std::unordered_map<std::string, size_t>> byItem;
    for (size_t i = 0; i < nodes.size(); ++i) {
        byPerson[nodes[i].Zrrdah] = i;
        byItem.emplace_back();
        for (size_t s = 0; s < nodes[i].SubNodes.size(); ++s) byItem[i][nodes[i].SubNodes[s].SdxmDm] = s;
    }
    bool checked = false, hasJcfy = false;
    const std::string own = GetGlobalKjywrInfo()->GetBMBH();
    for (const TJson& row : rows) {
        const auto nested = row.is_object() ? row.find("sbwqsjDTOList") : row.end();
        if (!row.is_object() || nested == row.end() || !nested->is_array()) continue;
        if (SameText(Text(row, "bmbh"), own) && !nested->empty()) FOwnDeptFound = true;
        for (const TJson& income : *nested) {
            if (!checked) {
                for (const char* c : kColumns)
                    if (!income.contains(c)) throw Exception(Format("往期申报数据缺少列[%s]。", {c}));
                hasJcfy = income.contains("ljjbjcfy");
                checked = true;
            }
            TMainSubNodeData sub{Text(income, "zrrdah"), Text(income, "sdxmDm"),
                                 Amount(income, "ljsre"), Amount(income, "ljmssr"), Amount(income, "ljzxkchj"),
                                 Amount(income, "ljqtkchj"), Amount(income, "ljjmse"), Amount(income, "ljzykcdjze"),
                                 Amount(income, "ljfy"), Amount(income, "ljyyjse"), Amount(income, "ybtse"),
                                 hasJcfy ? Amount(income, "ljjbjcfy") : Currency()};
            const auto person = byPerson.find(sub.Zrrdah);
            if (person == byPerson.end()) {
                byPerson[sub.Zrrdah] = nodes.size();
                byItem.push_back({{sub.SdxmDm, 0}});
                nodes.push_back({sub.Zrrdah, {std::move(sub)}});
                continue;
            }
            TMainNodeData& node = nodes[person->second];
            auto& items = byItem[person->second];
            const auto item = items.find(sub.SdxmDm);
            if (item == items.end()) {
                items[sub.SdxmDm] = node.SubNodes.size();
                node.SubNodes.push_back(std::move(sub));
                continue;
            }
            TMainSubNodeData& m = node.SubNodes[item->second];
            m.Ljsre += sub.Ljsre;
            m.Ljmssr += sub.Ljmssr;
            m.Ljzxkchj += sub.Ljzxkchj;
            m.Ljqtkchj += sub.Ljqtkchj;
            m.Ljjmse += sub.Ljjmse;
            m.Ljzykcdjze += sub.Ljzykcdjze;
            m.Ljfy += sub.Ljfy;
            m.Ljyyjse += sub.Ljyyjse;
            m.Ybtse += sub.Ybtse;
            if (hasJcfy) m.Ljjbjcfy = Max(m.Ljjbjcfy, sub.Ljjbjcfy);
        }
    }
    return true;
}

bool TServerDownloader::DoDataSwitch(IYKYJPreviousTaxItems* existing, IYKYJPreviousTaxItems* items,
                                     IProgressView* progress, TMainNodes& nodes) {
    std::unordered_map<std::string, size_t> byPerson;
    for (size_t i = 0; i < nodes.size(); ++i) byPerson.emplace(nodes[i].Zrrdah, i);
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    const int32_t agent = CalcAgentID();
    const std::string month = CalcSDYF();
    const int count = staff->GetCount();
    for (int i = 0; i < count; ++i) {
        Advance(progress, i + 1, count);
        IPtr<INsrItem> nsr = staff->GetNsrItem(i);
        if (!nsr) continue;
        // A person without a file number matches no row of the answer.
        const std::string own = nsr->GetZRRDZDAH();
        auto node = own.empty() ? byPerson.end() : byPerson.find(own);
        if (node == byPerson.end())
            for (const std::string& bound : SplitString(nsr->GetBDDAH(), ','))
                if (!Trim(bound).empty() && (node = byPerson.find(Trim(bound))) != byPerson.end()) break;
        if (node == byPerson.end()) continue;
        for (const TMainSubNodeData& s : nodes[node->second].SubNodes) {
            IPtr<TYKYJPreviousTaxItem> r = New<TYKYJPreviousTaxItem>();
            r->SetKJYWRID(agent);
            r->SetSDYF(month);
            r->SetNsrItem(nsr.get());
            r->SetSDXM(s.SdxmDm);
            r->SetSRE(s.Ljsre);
            r->SetMSSR(s.Ljmssr);
            r->SetZXKC(s.Ljzxkchj);
            r->SetQTKC(s.Ljqtkchj);
            r->SetJMSE(s.Ljjmse);
            r->SetZYKCDJZE(s.Ljzykcdjze);
            r->SetFY(s.Ljfy);
            r->SetYKJSE(s.Ljyyjse + s.Ybtse);
            r->SetJCFY(s.Ljjbjcfy);
            IPtr<IYKYJPreviousTaxItem> stored = existing->Find(r->GetNSRID(), r->GetSDXM());
            if (stored) r->SetGXBZ(stored->GetGXBZ());
            if (!stored || !r->Equals(stored.get())) {
                r->SetGXBZ(1);
                FChanged = true;
            }
            items->Add(r.get());
        }
    }
    nodes.clear();
    return true;
}

bool TServerDownloader::DoDealWithRemainData(IYKYJPreviousTaxItems* existing, IYKYJPreviousTaxItems* items,
                                             IProgressView* progress) {
    const int count = existing->GetCount();
    for (int i = 0; i < count; ++i) {
        Advance(progress, i + 1, count);
        IPtr<IYKYJPreviousTaxItem> stored = existing->GetPreviousTaxItem(i);
        if (!stored || !stored->GetNsrItem() || items->IndexOf(stored->GetNSRID(), stored->GetSDXM()) >= 0) continue;
        IPtr<TYKYJPreviousTaxItem> zero = ZeroRecordOf(*stored);
        zero->SetGXBZ(stored->GetSRE() != Currency() ? 1 : stored->GetGXBZ());
        if (zero->GetGXBZ() == 1) FChanged = true;
        items->Add(zero.get());
    }
    return true;
}

// ===== Front ===============================================================================

TARU_YKYJ_AccuTax_Downloader::TARU_YKYJ_AccuTax_Downloader() : FLastError(NewModuleErrorInfo()) {}

bool TARU_YKYJ_AccuTax_Downloader::Run(TBaseDownloader& d, IYKYJPreviousTaxItems* items, IProgressView* progress) {
    if (!d.Download(items, progress)) {
        FLastError->Assign(d.FLastError.get());
        return false;
    }
    FChanged = d.FChanged;
    FOwnDeptFound = d.FOwnDeptFound;
    return true;
}

bool TARU_YKYJ_AccuTax_Downloader::Download(const std::string& sdyf, IYKYJPreviousTaxItems* items, bool& ownDeptFound,
                                            IProgressView* progress, TTaxBaseSource source) {
    ownDeptFound = false;
    if (sdyf.size() >= 6 && sdyf.substr(4, 2) == "01") return true;
    bool ok = false;
    if (source == TTaxBaseSource::tbsLocal) {
        TLocalDownloader d(sdyf);
        ok = Run(d, items, progress);
    } else if (source == TTaxBaseSource::tbsOnline) {
        TServerDownloader d(sdyf);
        ok = Run(d, items, progress);
    } else {
        FLastError->SetError(1, "系统异常，下载方式异常。");
    }
    ownDeptFound = FOwnDeptFound;
    return ok;
}

}  // namespace kv
