#include "f_DeclareStatusBroadcast.h"

#include <nlohmann/json.hpp>

#include "f_BaseFuncsIntf.h"
#include "f_NamedEvent.h"
#include "f_PlatformManagerIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr const char* kStatusFile = "Common/dkdjinfo.ini";
constexpr const char* kStatusEvent = "DS_SB_STATUS_CHANGED_2019";

int32_t StoredMark(IDBFields& fields, const char* name) {
    IPtr<IDBValue> v = fields.FieldByName(name);
    if (!v) throw Exception(std::string("申报记录缺少字段") + name + "。");
    return v->AsInteger();
}

// The platform's folder, ending with "/"; raises when the platform has none.
std::string PlatformFolder(IPlatformManager& platform) {
    const std::string folder = platform.GetPlatformPath();
    if (folder.empty()) throw Exception("未找到平台安装目录，无法写入申报状态文件。");
    return IncludeTrailingPathDelimiter(folder);
}

std::string StatusJSON(IARU_DeclareInfo& info, const char* bblb, IKjywrInfo& agent, IPlatformManager& platform) {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    if (!staff) throw Exception("创建纳税人管理接口失败！");
    IPtr<INsrItems> persons = staff->GetEmployeeNsrItems();
    IPtr<IStringList> addresses = GetListService()->NewStringList();
    platform.GetAdapterAddresses(addresses.get());
    nlohmann::ordered_json j;
    j["nsrsbh"] = agent.GetKJYWRBM();
    j["sdyf"] = info.GetSDYF();
    j["kjdhdbh"] = app->GetVersion();
    j["batchNumber"] = info.GetWYSBH();
    j["sbzt"] = info.GetStateText();
    j["env"] = app->GetDKDJPath();
    j["sbsj"] = FormatDateTime("yyyy-mm-dd hh:nn:ss", info.GetSBSJ());
    j["isxsb"] = platform.GetXSBEditionFlag() || platform.GetXSBStartFlag() ? "1" : "0";
    j["rysl"] = IntToStr(persons ? persons->GetCount() : 0);
    j["mac"] = addresses->Count() > 0 ? addresses->Get(0) : std::string();
    j["sblx"] = IntToStr(info.GetSBLX());
    j["ykyj"] = "1";
    j["bblb"] = bblb;
    return j.dump();
}

// One broadcast: a new key of the agent's section and the event set.
class TStatusBroadcast : public TInterfacedObject, public virtual IDBCommitHook {
public:
    TStatusBroadcast(std::string folder, std::string section, std::string value, const char* traceName)
        : folder_(std::move(folder)), section_(std::move(section)), value_(std::move(value)), trace_(traceName) {}
    KV_INTERFACES(TInterfacedObject, IDBCommitHook)

    // Raises when the file or the event cannot be written.
    void Send() {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        if (!funcs->WriteIniString(folder_ + kStatusFile, section_, funcs->NewUniqueID(), value_))
            throw Exception("写入申报状态文件" + folder_ + kStatusFile + "失败。");
        TNamedEvent event(kStatusEvent, folder_ + "Common/");
        if (!event.Create(false) || !event.Set()) throw Exception("申报状态事件" + event.FileName() + "无法置位。");
    }
    // The rows are committed by now: a failure can only be logged.
    void AfterCommit() override {
        try {
            Send();
        } catch (const std::exception& e) {
            LogMethodError(trace_, e);
        }
    }

private:
    std::string folder_, section_, value_;
    const char* trace_;
};

int32_t CurrentAgent() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    return agent->GetKJYWRID();
}

}  // namespace

void BroadcastDeclareStatus(IARU_DeclareInfo& info, const TDeclareStatusSource& source, IErrorInfo& error) {
    KV_TRACE(source.TraceName);
    const std::string sql = FormatSQL("SELECT * FROM %s WHERE KJYWRID=%d AND SDYF=%q AND SBLX=%d AND SBCS=%d",
                                      {source.Table, CurrentAgent(), info.GetSDYF(), info.GetSBLX(), info.GetSBCS()});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        // The save goes on; only the broadcast is lost.
        error.SetError(1, kDBOperationFailed);
        LogErrorFmt(std::string(source.TraceName) + " 执行SQL【%s】异常，原因：%s。", {sql, query->GetLastError()});
        return;
    }
    if (query->Eof()) return;
    IPtr<IDBFields> fields = query->GetFields();
    const bool unchanged = StoredMark(*fields, "SBBZ") == info.GetSBBZ() &&
                           StoredMark(*fields, "SBFKBZ") == info.GetSBFKBZ() &&
                           StoredMark(*fields, "KKFKBZ") == info.GetKKFKBZ();
    query->Close();
    if (info.GetSBBZ() != 2 || info.GetSBFKBZ() != 3 || unchanged) return;

    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    IPtr<IPlatformManager> platform = GetGlobalPlatformManager();
    if (!platform) throw Exception("创建门户代理平台组件接口失败！");
    const std::string value = GetBaseFuncs()->EncodeStatusText(StatusJSON(info, source.BBLB, *agent, *platform));
    IPtr<TStatusBroadcast> broadcast =
        New<TStatusBroadcast>(PlatformFolder(*platform), agent->GetKJYWRBM(), value, source.TraceName);
    // Inside a transaction the other process hears of the status only once
    // it is committed; outside one a failure still stops the save.
    if (!GetGlobalDBMechanism()->AddCommitHook(broadcast.get())) broadcast->Send();
}

}  // namespace kv
