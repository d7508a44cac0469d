#include "NoticeManager.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <vector>

#include "../Login/LoginManagers.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_JsonLimit.h"
#include "f_NetMgrIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost {
namespace {

class TNoticeItem : public kv::TInterfacedObject, public virtual kv::INoticeItem {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::INoticeItem)
    std::string GetID() override { return ID; }
    std::string GetTitle() override { return Title; }
    std::string GetContent() override { return Content; }
    std::string GetTime() override { return Time; }
    std::string GetType() override { return Type; }
    std::string GetExtension() override { return Extension.empty() ? "{}" : Extension; }
    void SetExtension(const std::string& extension) override { Extension = extension; }
    bool GetIsRead() override { return Read; }

    std::string ID, Title, Content, Time, Extension, Type;
    bool Read = false;
};

class TNoticeList : public kv::TInterfacedObject, public virtual kv::INoticeList {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::INoticeList)
    int GetCount() override { return int(items_.size()); }
    kv::IPtr<kv::INoticeItem> GetItem(int i) override {
        return i >= 0 && size_t(i) < items_.size() ? items_[size_t(i)] : nullptr;
    }
    void Clear() override { items_.clear(); }
    void Add(kv::IPtr<kv::INoticeItem> item) { items_.push_back(std::move(item)); }

private:
    std::vector<kv::IPtr<kv::INoticeItem>> items_;
};

// The list's own adding, reached through an interface of this unit.
struct INoticeListFill : virtual kv::IInterface {
    KV_DECLARE_IID("{4C8E2B71-9A05-4F3D-8E16-B7D0A5C3E924}");
    virtual void Append(kv::INoticeItem* item) = 0;
};

class TFillableNoticeList : public TNoticeList, public virtual INoticeListFill {
public:
    KV_INTERFACES(TNoticeList, INoticeListFill)
    void Append(kv::INoticeItem* item) override { Add(kv::IPtr<kv::INoticeItem>(item)); }
};

class TNoticeQuery : public kv::TInterfacedObject, public virtual kv::INoticeQuery {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::INoticeQuery)
    std::string GetTypes() override { return types_; }
    void SetTypes(const std::string& t) override { types_ = t; }
    bool GetUnreadOnly() override { return unread_; }
    void SetUnreadOnly(bool u) override { unread_ = u; }
    int GetMaxCount() override { return max_; }
    void SetMaxCount(int c) override { max_ = c; }

private:
    std::string types_;
    int max_ = 0;
    bool unread_ = false;
};

class TDeclareConfirmation : public kv::TInterfacedObject, public virtual kv::IDeclareConfirmationItem {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IDeclareConfirmationItem)
    std::string GetNSRID() override { return NSRID; }
    std::string GetXM() override { return XM; }
    std::string GetZZLX() override { return ZZLX; }
    std::string GetZZHM() override { return ZZHM; }
    std::string GetGJDQ() override { return GJDQ; }
    std::string GetYQQRZT() override { return YQQRZT; }

    std::string GetXMTag() override { return XMTag; }

    std::string NSRID, XM, ZZLX, ZZHM, GJDQ, YQQRZT, XMTag;
};

class TDeclareConfirmations : public kv::TItems, public virtual kv::IDeclareConfirmationItems {
public:
    KV_INTERFACES(kv::TItems, kv::IDeclareConfirmationItems)
    kv::IPtr<kv::IDeclareConfirmationItem> GetConfirmation(int index) override {
        return kv::Supports<kv::IDeclareConfirmationItem>(GetItem(index));
    }
};

// A person of an invitation list.
class TInvitationEntry : public kv::TBusinessObject {
    KV_BUSINESS_CLASS(TInvitationEntry, kv::TBusinessObject)
public:
    std::string FNSRID, FXM, FZZLX, FZZHM, FGJ, FQRZT;
};

KV_PUBLISH(TInvitationEntry) {
    using C = TInvitationEntry;
    p.Prop("NSRID", &C::FNSRID);
    p.Prop("XM", &C::FXM);
    p.Prop("ZZLX", &C::FZZLX);
    p.Prop("ZZHM", &C::FZZHM);
    p.Prop("GJ", &C::FGJ);
    p.Prop("QRZT", &C::FQRZT);
    p.Func<std::string>("YQQRZT", [](const C& c) { return c.FQRZT; });
}

class TInvitationList : public kv::TInterfacedObject, public virtual kv::IInvitationList {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IInvitationList)
    int GetCount() override { return int(items_.size()); }
    kv::IPtr<kv::IBusinessObject> GetItem(int i) override {
        return i >= 0 && size_t(i) < items_.size() ? items_[size_t(i)] : nullptr;
    }
    void Delete(int i) override {
        if (i >= 0 && size_t(i) < items_.size()) items_.erase(items_.begin() + i);
    }
    void Clear() override { items_.clear(); }
    void Sort(const std::string& first, const std::string& second, int firstAscending, int secondAscending) override {
        std::stable_sort(items_.begin(), items_.end(), [&](const auto& a, const auto& b) {
            for (const auto& [field, ascending] : {std::pair{first, firstAscending}, std::pair{second, secondAscending}}) {
                if (field.empty()) continue;
                const std::string x = a->GetPropAsTextByName(field), y = b->GetPropAsTextByName(field);
                if (x != y) return ascending == 1 ? x < y : y < x;
            }
            return false;
        });
    }
    void Add(kv::IPtr<kv::IBusinessObject> item) { items_.push_back(std::move(item)); }

private:
    std::vector<kv::IPtr<kv::IBusinessObject>> items_;
};

// The list's own adding, reached through an interface of this unit.
struct IInvitationListFill : virtual kv::IInterface {
    KV_DECLARE_IID("{2B6D9E04-7C1A-4E58-93F2-A0C5E7D1B863}");
    virtual void Append(kv::IBusinessObject* item) = 0;
};

class TFillableInvitationList : public TInvitationList, public virtual IInvitationListFill {
public:
    KV_INTERFACES(TInvitationList, IInvitationListFill)
    void Append(kv::IBusinessObject* item) override { Add(kv::IPtr<kv::IBusinessObject>(item)); }
};

int CurrentAgent() {
    const int id = kv::GetGlobalVars()->GetKjywrInfo()->GetKJYWRID();
    if (id <= 0) throw kv::Exception("尚未选择扣缴义务人。");
    return id;
}

kv::IPtr<kv::IDBMechanism> MainDB() {
    kv::IPtr<kv::IDBMechanism> db = kv::GetGlobalDBMechanism();
    if (!db) throw kv::Exception("数据库连接不可用。");
    return db;
}

std::string JsonText(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// The types of a ";" list, without empty entries.
std::vector<std::string> TypeList(const std::string& list) {
    std::vector<std::string> types;
    size_t from = 0;
    while (from <= list.size()) {
        const size_t end = std::min(list.find(';', from), list.size());
        if (end > from) types.push_back(list.substr(from, end - from));
        from = end + 1;
    }
    return types;
}

// The "data" of the cloud channel's answer to the request; malformed the
// text to raise when the answer has none.
nlohmann::json CloudData(const char* code, const nlohmann::json& body, const char* malformed) {
    kv::IPtr<kv::INetManager> cloud = kv::GetGlobalVars()->GetCloudNetManager();
    if (!cloud) throw kv::Exception("网络管理接口不可用。");
    kv::IPtr<kv::INetInfo> request = cloud->NewNetInfo(code);
    if (!request) throw kv::Exception(cloud->GetErrorInfo()->GetErrorMsg());
    request->SetReqText(body.dump());
    if (cloud->HttpPost(request.get()) != 0) throw kv::Exception(cloud->GetErrorInfo()->GetErrorMsg());
    const nlohmann::json answer = kv::ParseJsonLimited(request->GetRespText());
    if (!answer.is_object() || !answer.contains("data")) throw kv::Exception(malformed);
    return answer["data"];
}

// The agent's notices of the message centre: the "data" list of the answer.
nlohmann::json FetchNotices() {
    int code = -1;
    std::string text;
    // A login script still stands in for the message centre where it answers.
    if (TakeOnlineAnswer("DownloadNotices", code, text)) {
        if (code != 0) throw kv::Exception(text.empty() ? "下载消息失败。" : text);
        return kv::ParseJsonLimited(text);
    }
    return CloudData(kNoticeCode, {{"djxh", kv::GetGlobalVars()->GetKjywrInfo()->GetDJXH()}}, "消息数据格式错误。");
}

}  // namespace

kv::TClass TNoticeManager::ClassRef() {
    static const kv::TServiceClassRec rec{"TNoticeManager", []() -> kv::IInterface* {
                                              return static_cast<kv::INoticeManager*>(new TNoticeManager);
                                          }};
    return &rec;
}

void TNoticeManager::Fail(const std::string& why) {
    std::lock_guard<std::mutex> g(mu_);
    lastError_ = why;
}

std::string TNoticeManager::GetLastError() {
    std::lock_guard<std::mutex> g(mu_);
    return lastError_;
}

kv::IPtr<kv::INoticeQuery> TNoticeManager::NewQuery() { return kv::IPtr<kv::INoticeQuery>::Adopt(new TNoticeQuery); }

kv::IPtr<kv::INoticeList> TNoticeManager::NewNoticeList() {
    return kv::IPtr<kv::INoticeList>::Adopt(new TFillableNoticeList);
}

int TNoticeManager::LoadNotices(kv::INoticeQuery* query, kv::INoticeList* list) {
    try {
        kv::IPtr<INoticeListFill> fill;
        if (!list || list->QueryInterface(INoticeListFill::IID, fill.out()) != kv::S_OK || !fill)
            throw kv::Exception("消息列表无效。");
        list->Clear();
        std::string sql = "SELECT XXID, BT, NR, FBSJ, XXLX, KZXX, SFYD FROM MSG_TZGGXXB WHERE KJYWRID = ?";
        const std::vector<std::string> types = TypeList(query ? query->GetTypes() : std::string());
        if (!types.empty()) {
            sql += " AND CAST(XXLX AS TEXT) IN (?";
            for (size_t i = 1; i < types.size(); ++i) sql += ", ?";
            sql += ")";
        }
        if (query && query->GetUnreadOnly()) sql += " AND COALESCE(SFYD, 0) = 0";
        sql += " ORDER BY FBSJ DESC, XXID";
        if (query && query->GetMaxCount() > 0) sql += " LIMIT " + kv::IntToStr(query->GetMaxCount());
        kv::IPtr<kv::IDBQuery> q = MainDB()->NewQuery();
        q->SetSQL(sql);
        q->GetParams()->SetInt(1, CurrentAgent());
        for (size_t i = 0; i < types.size(); ++i) q->GetParams()->SetText(int(i) + 2, types[i]);
        if (!q->Open()) throw kv::Exception("读取消息出错：" + q->GetLastError());
        for (; !q->Eof(); q->Next()) {
            kv::IPtr<kv::IDBFields> f = q->GetFields();
            auto item = kv::IPtr<TNoticeItem>::Adopt(new TNoticeItem);
            item->ID = f->GetField(0)->GetAsString();
            item->Title = f->GetField(1)->GetAsString();
            item->Content = f->GetField(2)->GetAsString();
            item->Time = f->GetField(3)->GetAsString();
            item->Type = f->GetField(4)->GetAsString();
            item->Extension = f->GetField(5)->GetAsString();
            item->Read = f->GetField(6)->AsInteger() != 0;
            fill->Append(item.get());
        }
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TNoticeManager.LoadNotices", e);
        Fail(e.what());
        return -1;
    }
}

int TNoticeManager::DownloadNotices(void*) {
    try {
        const nlohmann::json notices = FetchNotices();
        if (!notices.is_array()) throw kv::Exception("消息数据格式错误。");
        const int agent = CurrentAgent();
        kv::IPtr<kv::IDBMechanism> db = MainDB();
        kv::TDBTransaction tx(db.get());
        if (!tx.Began()) throw kv::Exception(db->GetLastError());
        // A notice seen before keeps its read mark: it is updated, a new one inserted.
        kv::IPtr<kv::IDBCommand> update = db->NewCommand();
        update->SetSQL("UPDATE MSG_TZGGXXB SET BT = ?3, NR = ?4, FBSJ = ?5, XXLX = ?6, KZXX = ?7 "
                       "WHERE KJYWRID = ?1 AND XXID = ?2");
        kv::IPtr<kv::IDBCommand> insert = db->NewCommand();
        insert->SetSQL("INSERT INTO MSG_TZGGXXB (KJYWRID, XXID, BT, NR, FBSJ, XXLX, KZXX, SFYD) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 0)");
        for (const nlohmann::json& n : notices) {
            if (!n.is_object() || JsonText(n, "id").empty()) throw kv::Exception("消息数据缺少消息标识。");
            for (kv::IDBCommand* command : {update.get(), insert.get()}) {
                kv::IPtr<kv::IDBParamList> p = command->GetParams();
                p->SetInt(1, agent);
                p->SetText(2, JsonText(n, "id"));
                p->SetText(3, JsonText(n, "title"));
                p->SetText(4, JsonText(n, "content"));
                p->SetText(5, JsonText(n, "time"));
                p->SetText(6, JsonText(n, "type"));
                p->SetText(7, n.contains("ext") && n["ext"].is_object() ? n["ext"].dump() : "{}");
                if (!command->Execute()) throw kv::Exception("保存消息出错：" + command->GetLastError());
                if (command == update.get() && command->RowsAffected() > 0) break;
            }
        }
        if (!tx.Commit()) throw kv::Exception(db->GetLastError());
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TNoticeManager.DownloadNotices", e);
        Fail(e.what());
        return -1;
    }
}

int TNoticeManager::GetNoticeCount() {
    try {
        kv::IPtr<kv::IDBQuery> q = MainDB()->NewQuery();
        q->SetSQL("SELECT COUNT(*) FROM MSG_TZGGXXB WHERE KJYWRID = ? AND COALESCE(SFYD, 0) = 0");
        q->GetParams()->SetInt(1, CurrentAgent());
        if (!q->Open()) throw kv::Exception(q->GetLastError());
        return q->GetFields()->GetField(0)->AsInteger();
    } catch (const std::exception& e) {
        kv::LogMethodError("TNoticeManager.GetNoticeCount", e);
        Fail(e.what());
        return 0;
    }
}

bool TNoticeManager::MarkRead(const std::string& id) {
    try {
        kv::IPtr<kv::IDBCommand> command = MainDB()->NewCommand();
        command->SetSQL("UPDATE MSG_TZGGXXB SET SFYD = 1 WHERE KJYWRID = ? AND XXID = ?");
        command->GetParams()->SetInt(1, CurrentAgent());
        command->GetParams()->SetText(2, id);
        if (!command->Execute()) throw kv::Exception(command->GetLastError());
        return command->RowsAffected() > 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TNoticeManager.MarkRead", e);
        Fail(e.what());
        return false;
    }
}

kv::IPtr<kv::IStringList> TNoticeManager::NewNsrList() {
    kv::IPtr<kv::IListService> lists = kv::GetListService();
    return lists ? lists->NewStringList() : nullptr;
}

int TNoticeManager::SendInvitations(const std::string& reportCode, const std::string& sdyf, kv::IStringList* staff,
                                    const std::string&, kv::IProgressView*) {
    try {
        if (reportCode.empty() || sdyf.empty()) throw kv::Exception("缺少报表代码或所得月份。");
        if (!staff || staff->Count() == 0) throw kv::Exception("请选择要邀请确认的人员。");
        int code = -1;
        std::string text;
        if (!TakeOnlineAnswer("SendInvitations", code, text)) throw kv::Exception(kNoOnlineService);
        if (code != 0) throw kv::Exception(text.empty() ? "发送确认邀请失败。" : text);
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TNoticeManager.SendInvitations", e);
        Fail(e.what());
        return -1;
    }
}

kv::IPtr<kv::IDeclareConfirmationItems> TNoticeManager::NewDeclareConfirmationItems() {
    return kv::IPtr<kv::IDeclareConfirmationItems>::Adopt(new TDeclareConfirmations);
}

int TNoticeManager::LoadDeclareConfirmations(kv::IDeclareConfirmationItems* items, const std::string& sdyf,
                                             kv::IStringList* staff, const std::string&, const std::string&,
                                             kv::IProgressView*) {
    try {
        if (!items) throw kv::Exception("确认人员列表无效。");
        items->Clear();
        if (sdyf.empty()) throw kv::Exception("缺少所得月份。");
        int code = -1;
        std::string text;
        if (!TakeOnlineAnswer("LoadDeclareConfirmations", code, text)) throw kv::Exception(kNoOnlineService);
        if (code != 0) throw kv::Exception(text.empty() ? "获取扣缴申报确认信息失败。" : text);
        const nlohmann::json rows = kv::ParseJsonLimited(text);
        if (!rows.is_array()) throw kv::Exception("扣缴申报确认数据格式错误。");
        for (const nlohmann::json& r : rows) {
            if (!r.is_object()) throw kv::Exception("扣缴申报确认数据格式错误。");
            auto item = kv::IPtr<TDeclareConfirmation>::Adopt(new TDeclareConfirmation);
            item->NSRID = JsonText(r, "nsrid");
            // Only the persons asked about.
            if (staff && staff->IndexOf(item->NSRID) < 0) continue;
            item->XM = JsonText(r, "xm");
            item->ZZLX = JsonText(r, "zzlx");
            item->ZZHM = JsonText(r, "zzhm");
            item->GJDQ = JsonText(r, "gjdq");
            item->YQQRZT = JsonText(r, "yqqrzt");
            items->Add(item.get());
        }
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TNoticeManager.LoadDeclareConfirmations", e);
        Fail(e.what());
        return -1;
    }
}

namespace {

// A person's own text after the name: the last four characters of the
// document number, which tell persons of one name apart.
std::string NumberTail(const std::string& zzhm) { return zzhm.size() > 4 ? zzhm.substr(zzhm.size() - 4) : zzhm; }

// Started and finished around the calls that ask the tax authority.
struct TProgressBracket {
    TProgressBracket(kv::IProgressView* view, const char* caption) : view_(view) {
        if (view_) view_->Start(caption, 100, "进度"), view_->SetPosition(10), view_->ProcessMessages();
    }
    ~TProgressBracket() {
        if (view_) view_->SetPosition(100), view_->Finish();
    }
    kv::IProgressView* view_;
};

}  // namespace

int TNoticeManager::LoadDeclareConfirmationItems(kv::IDeclareConfirmationItems* items, kv::IProgressView* progress,
                                                 void*) {
    try {
        if (!items) throw kv::Exception("确认人员列表无效。");
        items->Clear();
        TProgressBracket bracket(progress, "正在获取扣缴申报确认信息");
        const nlohmann::json rows = CloudData(kConfirmationsCode, {{"djxh", kv::GetGlobalKjywrInfo()->GetDJXH()}},
                                              "扣缴申报确认数据格式错误。");
        if (!rows.is_array()) throw kv::Exception("扣缴申报确认数据格式错误。");
        for (const nlohmann::json& r : rows) {
            if (!r.is_object()) throw kv::Exception("扣缴申报确认数据格式错误。");
            auto item = kv::IPtr<TDeclareConfirmation>::Adopt(new TDeclareConfirmation);
            item->NSRID = JsonText(r, "nsrid");
            item->XM = JsonText(r, "xm");
            item->ZZLX = JsonText(r, "zzlx");
            item->ZZHM = JsonText(r, "zzhm");
            item->GJDQ = JsonText(r, "gjdq");
            item->YQQRZT = JsonText(r, "yqqrzt");
            item->XMTag = NumberTail(item->ZZHM);
            items->Add(item.get());
        }
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TNoticeManager.LoadDeclareConfirmationItems", e);
        Fail(e.what());
        return -1;
    }
}

int TNoticeManager::SendConfirmationInvitation(const std::string& code, const std::string& sdyf,
                                               kv::IDeclareConfirmationItems* items, const std::string& time,
                                               kv::IProgressView* progress) {
    try {
        Fail({});
        if (!items) throw kv::Exception("确认人员列表无效。");
        nlohmann::json persons = nlohmann::json::array();
        for (int i = 0; i < items->GetCount(); ++i) {
            kv::IPtr<kv::IDeclareConfirmationItem> item = items->GetConfirmation(i);
            if (!item) throw kv::Exception("确认人员列表无效。");
            persons.push_back({{"nsrid", item->GetNSRID()}, {"zzlx", item->GetZZLX()}, {"zzhm", item->GetZZHM()}});
        }
        TProgressBracket bracket(progress, "正在发起确认邀请");
        CloudData(code.c_str(),
                  {{"djxh", kv::GetGlobalKjywrInfo()->GetDJXH()}, {"sdyf", sdyf}, {"fqsj", time}, {"ryxxlb", persons}},
                  "发起确认邀请失败。");
        // The outcome the caller shows, also after a success.
        Fail("已成功向" + kv::IntToStr(int64_t(persons.size())) + "名纳税人发起确认邀请。");
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TNoticeManager.SendConfirmationInvitation", e);
        Fail(e.what());
        return -1;
    }
}

kv::IPtr<kv::IInvitationList> TNoticeManager::NewInvitationList() {
    return kv::IPtr<kv::IInvitationList>::Adopt(new TFillableInvitationList);
}

int TNoticeManager::FillInvitationList(kv::IInvitationList* list, const std::string& sdyf, kv::IStringList* staff,
                                       const std::string&, kv::IProgressView* progress) {
    try {
        Fail({});
        kv::IPtr<IInvitationListFill> fill;
        if (!list || list->QueryInterface(IInvitationListFill::IID, fill.out()) != kv::S_OK || !fill)
            throw kv::Exception("确认邀请列表无效。");
        list->Clear();
        if (sdyf.empty()) throw kv::Exception("缺少所得月份。");
        if (!staff || staff->Count() == 0) return 0;
        kv::IPtr<kv::ITaxNsrManager> persons = kv::GetTaxNsrManager();
        if (!persons) throw kv::Exception("创建纳税人管理接口失败！");
        TProgressBracket bracket(progress, "正在获取扣缴申报确认信息");
        const nlohmann::json records = CloudData(kConfirmationsCode, {{"djxh", kv::GetGlobalKjywrInfo()->GetDJXH()}},
                                                 "扣缴申报确认数据格式错误。");
        if (!records.is_array()) throw kv::Exception("扣缴申报确认数据格式错误。");
        kv::IPtr<kv::IYQQRZTCodeDict> states = kv::GetCodeDictService()->GetYQQRZTCodeDict();
        const std::string agreed = states ? states->GetAgreedCode() : std::string("3");
        for (int i = 0; i < staff->Count(); ++i) {
            auto entry = kv::IPtr<TInvitationEntry>::Adopt(new TInvitationEntry);
            entry->FNSRID = staff->Get(i);
            entry->FQRZT = agreed;
            if (kv::IPtr<kv::INsrItem> person = persons->GetNsrItemByNsrid(entry->FNSRID)) {
                entry->FXM = person->GetXM();
                entry->FZZLX = person->GetZZLX();
                entry->FZZHM = person->GetZZHM();
                entry->FGJ = person->GetGJ();
            }
            for (const nlohmann::json& r : records) {
                if (!r.is_object()) throw kv::Exception("扣缴申报确认数据格式错误。");
                const bool same = JsonText(r, "nsrid") == entry->FNSRID ||
                                  (!entry->FZZHM.empty() && JsonText(r, "zzlx") == entry->FZZLX &&
                                   JsonText(r, "zzhm") == entry->FZZHM);
                if (!same) continue;
                entry->FQRZT = JsonText(r, "yqqrzt");
                if (entry->FXM.empty()) entry->FXM = JsonText(r, "xm");
                if (entry->FZZLX.empty()) entry->FZZLX = JsonText(r, "zzlx"), entry->FZZHM = JsonText(r, "zzhm");
                break;
            }
            fill->Append(entry.get());
        }
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TNoticeManager.FillInvitationList", e);
        Fail(e.what());
        return -1;
    }
}

}  // namespace kvhost
