#include "ScjyDeclare.h"

#include "../Login/CompanyStore.h"
#include "AssessmentStore.h"

#include "f_DKDJCompanyManagerIntf.h"
#include "f_NetMgrIntf.h"
#include "f_SystemBusinessInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost {
namespace {

using namespace kv;

class THDXXQYItem : public TBusinessObject, public virtual IHDXXQYItem {
    KV_BUSINESS_CLASS(THDXXQYItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IHDXXQYItem)
    KV_SCJY_HDXXQY_PROPERTIES(KV_SCJY_RECORD_ACCESS)
private:
    KV_SCJY_HDXXQY_PROPERTIES(KV_SCJY_RECORD_FIELD)
};
KV_PUBLISH(THDXXQYItem) {
    using C = THDXXQYItem;
    KV_SCJY_HDXXQY_PROPERTIES(KV_SCJY_RECORD_PUBLISH)
}

class THDXXTZZItem : public TBusinessObject, public virtual IHDXXTZZItem {
    KV_BUSINESS_CLASS(THDXXTZZItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IHDXXTZZItem)
    KV_SCJY_HDXXTZZ_PROPERTIES(KV_SCJY_RECORD_ACCESS)
private:
    KV_SCJY_HDXXTZZ_PROPERTIES(KV_SCJY_RECORD_FIELD)
};
KV_PUBLISH(THDXXTZZItem) {
    using C = THDXXTZZItem;
    KV_SCJY_HDXXTZZ_PROPERTIES(KV_SCJY_RECORD_PUBLISH)
}

// The first item of the list whose NSRID is nsrid, nil when none.
template <class Intf, class List>
IPtr<Intf> FindNSRID(List& list, const std::string& nsrid) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (IPtr<Intf> item = Supports<Intf>(list.GetItem(i)); item && item->GetNSRID() == nsrid) return item;
    return nullptr;
}

class THDXXTZZItems : public TItems, public virtual IHDXXTZZItems {
public:
    KV_INTERFACES(TItems, IHDXXTZZItems)
    IPtr<IHDXXTZZItem> GetHDXXTZZItem(int index) override { return Supports<IHDXXTZZItem>(GetItem(index)); }
    IPtr<IHDXXTZZItem> FindByNSRID(const std::string& NSRID) override { return FindNSRID<IHDXXTZZItem>(*this, NSRID); }
};

class TSCJYDeclareInfo : public TBusinessObject, public virtual ISCJYDeclareInfo {
    KV_BUSINESS_CLASS(TSCJYDeclareInfo, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ISCJYDeclareInfo)
    KV_SCJY_DECLARE_INFO_PROPERTIES(KV_SCJY_RECORD_ACCESS)
    void Assign(ISCJYDeclareInfo* source) override {
        if (source) AssignFrom(source);
    }
private:
    KV_SCJY_DECLARE_INFO_PROPERTIES(KV_SCJY_RECORD_FIELD)
};
KV_PUBLISH(TSCJYDeclareInfo) {
    using C = TSCJYDeclareInfo;
    KV_SCJY_DECLARE_INFO_PROPERTIES(KV_SCJY_RECORD_PUBLISH)
}

class TSCJYDeclareInfos : public TItems, public virtual ISCJYDeclareInfos {
public:
    KV_INTERFACES(TItems, ISCJYDeclareInfos)
    IPtr<ISCJYDeclareInfo> GetDeclareInfo(int index) override { return Supports<ISCJYDeclareInfo>(GetItem(index)); }
    IPtr<ISCJYDeclareInfo> FindByNSRID(const std::string& NSRID) override {
        return FindNSRID<ISCJYDeclareInfo>(*this, NSRID);
    }
};

class TSCJYDeclareQueryCondition : public TBusinessObject, public virtual ISCJYDeclareQueryCondition {
    KV_BUSINESS_CLASS(TSCJYDeclareQueryCondition, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ISCJYDeclareQueryCondition)
    KV_SCJY_RECORD_ACCESS(int32_t, BBLB)
    KV_SCJY_RECORD_ACCESS(std::string, SKSSQQ)
    KV_SCJY_RECORD_ACCESS(std::string, SKSSQZ)
private:
    int32_t FBBLB = 0;
    std::string FSKSSQQ, FSKSSQZ;
};
KV_PUBLISH(TSCJYDeclareQueryCondition) {
    using C = TSCJYDeclareQueryCondition;
    p.Prop("BBLB", &C::FBBLB);
    p.Prop("SKSSQQ", &C::FSKSSQQ);
    p.Prop("SKSSQZ", &C::FSKSSQZ);
}

int32_t CurrentAgent() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("取不到当前扣缴义务人。");
    return agent->GetKJYWRID();
}

// One record per result row, its properties set from the columns of their
// names; false when the query fails.
template <class Record, class Intf>
bool LoadInto(IItems& list, const std::string& sql) {
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        LogSQLError(sql, query->GetLastError());
        return false;
    }
    IPtr<IDBFields> fields = query->GetFields();
    for (; !query->Eof(); query->Next()) {
        IPtr<Record> record = New<Record>();
        for (int c = 0; c < fields->Count(); ++c)
            if (record->HasProp(fields->FieldName(c)))
                record->SetPropAsTextByName(fields->FieldName(c), fields->GetField(c)->GetAsString());
        list.Add(static_cast<Intf*>(record.get()));
    }
    return true;
}

// The statements in one bracket: all or none.
bool WriteAll(const std::vector<std::string>& statements) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    if (!db->BeginTrans()) return false;
    IPtr<IDBCommand> command = db->NewCommand();
    for (const std::string& sql : statements)
        if (!command->ExecuteSQL(sql)) {
            LogSQLError(sql, command->GetLastError());
            db->RollbackTrans();
            return false;
        }
    if (db->CommitTrans()) return true;
    db->RollbackTrans();
    return false;
}

// "yyyy-mm-dd" naming a day.
bool IsoDateValid(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int64_t y = 0, m = 0, d = 0;
    TDateTime day;
    return TryStrToInt64(text.substr(0, 4), y) && TryStrToInt64(text.substr(5, 2), m) &&
           TryStrToInt64(text.substr(8, 2), d) && TryEncodeDate(int(y), int(m), int(d), day);
}

// The quarter before the quarter of the income month "yyyymm": its first
// and last days; both empty for a month that is none.
void QuarterBefore(const std::string& month, std::string& from, std::string& to) {
    int64_t year = 0, m = 0;
    if (month.size() != 6 || !TryStrToInt64(month.substr(0, 4), year) || !TryStrToInt64(month.substr(4), m) || m < 1 ||
        m > 12)
        return;
    int quarter = int(m - 1) / 3;  // the one before, 1-based
    if (quarter == 0) quarter = 4, --year;
    const int last = quarter * 3;
    from = IsoDate(EncodeDate(int(year), last - 2, 1));
    to = IsoDate(EncodeDate(int(year), last, DaysInMonth(int(year), last)));
}

std::string PeriodOf(int32_t agent, const std::string& skssqq, const std::string& skssqz) {
    return FormatSQL("KJYWRID=%d AND SKSSQQ=%q AND SKSSQZ=%q", {agent, skssqq, skssqz});
}

template <class T, class I>
TClass ClassOf(const char* name) {
    static const TServiceClassRec rec{name, []() -> IInterface* { return static_cast<I*>(new T); }};
    return &rec;
}

}  // namespace

// ---- assessment information ---------------------------------------------------------------

KV_PUBLISH(THDXXManager) {}

THDXXManager::THDXXManager() : error_(NewModuleErrorInfo()) {}

TClass THDXXManager::ClassRef() { return ClassOf<THDXXManager, IHDXXManager>("THDXXManager"); }

int THDXXManager::Fail(const std::string& text) {
    error_->SetError(1, text);
    LogError("[THDXXManager]" + text);
    return -1;
}

IPtr<IHDXXTZZItem> THDXXManager::NewHDXXTZZItem() { return New<THDXXTZZItem>(); }
IPtr<IHDXXQYItem> THDXXManager::NewHDXXQYItem() { return New<THDXXQYItem>(); }
IPtr<IHDXXTZZItems> THDXXManager::NewHDXXTZZItems() { return New<THDXXTZZItems>(); }

int THDXXManager::Ensure(const std::string& SKSSQQ, const std::string& SKSSQZ, int KJYWRID) {
    bool kept = false;
    std::string error;
    if (!assessment::IsKept(KJYWRID, SKSSQQ, SKSSQZ, kept, error)) return Fail(error);
    if (kept) return 0;
    // The office answers for the agent signed in only.
    if (KJYWRID != CurrentAgent()) return Fail(Format("没有%s至%s的核定信息。", {SKSSQQ, SKSSQZ}));
    return Fetch(SKSSQQ, SKSSQZ);
}

int THDXXManager::Fetch(const std::string& SKSSQQ, const std::string& SKSSQZ) {
    if (!IsoDateValid(SKSSQQ) || !IsoDateValid(SKSSQZ) || SKSSQQ > SKSSQZ) return Fail("核定信息的所属期无效。");
    const std::string period = SKSSQQ + "至" + SKSSQZ;
    if (GetDKDJCompanyManager()->GetLoginState() == kLoginOffline)
        return Fail("未获取到" + period + "的核定信息，请在线登录后重试。");
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    IPtr<INetInfo> request = cloud ? cloud->NewNetInfo(assessment::kAssessmentCode) : nullptr;
    if (!request) return Fail("获取" + period + "的核定信息失败：取不到网络服务。");
    request->SetReqText(assessment::AssessmentRequest(SKSSQQ, SKSSQZ));
    if (cloud->HttpPost(request.get()) != 0)
        return Fail("获取" + period + "的核定信息失败：" + cloud->GetErrorInfo()->GetErrorMsg());
    assessment::TAssessment answer;
    std::string fault;
    switch (assessment::ReadAssessmentAnswer(request->GetRespText(), answer, fault)) {
        case assessment::TAnswer::None: return Fail("税务机关没有" + period + "的核定信息。");
        case assessment::TAnswer::Faulty: return Fail("税务机关返回的" + period + "核定信息有误，未予保存：" + fault + "。");
        case assessment::TAnswer::Assessment: break;
    }
    std::string error;
    return assessment::Keep(CurrentAgent(), SKSSQQ, SKSSQZ, std::move(answer), true, error) ? 0 : Fail(error);
}

int THDXXManager::DownloadHDXX(const std::string& SKSSQQ, const std::string& SKSSQZ, int KJYWRID) {
    try {
        error_->Clear();
        if (KJYWRID != CurrentAgent()) return Fail("只能获取当前扣缴义务人的核定信息。");
        return Fetch(SKSSQQ, SKSSQZ);
    } catch (const std::exception& e) {
        return Fail(std::string("获取核定信息失败：") + e.what());
    }
}

int THDXXManager::LoadHDXXQYItem(const std::string& SKSSQQ, const std::string& SKSSQZ, int KJYWRID,
                                 IPtr<IHDXXQYItem>& Item) {
    try {
        error_->Clear();
        if (Ensure(SKSSQQ, SKSSQZ, KJYWRID) != 0) return -1;
        IPtr<TItems> rows = New<TItems>();
        if (!LoadInto<THDXXQYItem, IHDXXQYItem>(*rows,
                                                "SELECT * FROM ARU_SCJY_HDXX_QYXX WHERE " + PeriodOf(KJYWRID, SKSSQQ, SKSSQZ)))
            return Fail("查询核定信息失败。");
        if (rows->GetCount() == 0) return Fail(Format("没有%s至%s的核定信息。", {SKSSQQ, SKSSQZ}));
        Item = Supports<IHDXXQYItem>(rows->GetItem(0));
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("查询核定信息失败：") + e.what());
    }
}

int THDXXManager::LoadHDXXTZZItems(const std::string& SKSSQQ, const std::string& SKSSQZ, int KJYWRID, int,
                                   IPtr<IHDXXTZZItems>& Items) {
    try {
        error_->Clear();
        if (Ensure(SKSSQQ, SKSSQZ, KJYWRID) != 0) return -1;
        IPtr<IHDXXTZZItems> list = NewHDXXTZZItems();
        // An investor the register did not have when the answer came is
        // looked for again.
        const std::string sql =
            "SELECT XM, ZZLX, ZZHM, FPBL, COALESCE(NULLIF(T.NSRID, ''), (SELECT N.NSRID FROM ARU_NSRJCXXZB N WHERE "
            "N.KJYWRID=T.KJYWRID AND N.ZZLX=T.ZZLX AND N.ZZHM=T.ZZHM LIMIT 1), '') AS NSRID FROM ARU_SCJY_HDXX_TZZXX "
            "T WHERE " +
            PeriodOf(KJYWRID, SKSSQQ, SKSSQZ) + " ORDER BY XH";
        if (!LoadInto<THDXXTZZItem, IHDXXTZZItem>(*list, sql)) return Fail("查询投资者核定信息失败。");
        Items = list;
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("查询投资者核定信息失败：") + e.what());
    }
}

void THDXXManager::GetDefaultSKSSQ(int KJYWRID, std::string& SKSSQQ, std::string& SKSSQZ) {
    SKSSQQ.clear();
    SKSSQZ.clear();
    try {
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        const std::string sql = FormatSQL(
            "SELECT SKSSQQ, SKSSQZ FROM ARU_SCJY_HDXX_QYXX WHERE KJYWRID=%d ORDER BY SKSSQZ DESC LIMIT 1", {KJYWRID});
        if (!query->OpenSQL(sql)) return;
        if (query->Eof()) return QuarterBefore(GetGlobalSystemBusinessInfo()->GetSDYF(), SKSSQQ, SKSSQZ);
        SKSSQQ = query->GetFields()->GetField(0)->GetAsString();
        SKSSQZ = query->GetFields()->GetField(1)->GetAsString();
    } catch (const std::exception& e) {
        LogMethodError("THDXXManager.GetDefaultSKSSQ", e);
    }
}

int THDXXManager::GetHalfLevyFlag() {
    try {
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(FormatSQL("SELECT JBZSBZ FROM ARU_SCJY_HDXX_KZ WHERE KJYWRID=%d", {CurrentAgent()})))
            return -1;
        return query->Eof() ? 0 : query->GetFields()->GetField(0)->AsInteger();
    } catch (const std::exception& e) {
        LogMethodError("THDXXManager.GetHalfLevyFlag", e);
        return -1;
    }
}

bool THDXXManager::HasValidQyxtzxx(const std::string& SKSSQZ) {
    try {
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        const std::string sql = FormatSQL(
            "SELECT 1 FROM ARU_SCJY_HDXX_QYXX WHERE KJYWRID=%d AND YXQYXTZ=1 AND SKSSQQ<=%q AND SKSSQZ>=%q",
            {CurrentAgent(), SKSSQZ, SKSSQZ});
        return query->OpenSQL(sql) && !query->Eof();
    } catch (const std::exception& e) {
        LogMethodError("THDXXManager.HasValidQyxtzxx", e);
        return false;
    }
}

int THDXXManager::SetUpHDXX(const std::string& SKSSQQ, const std::string& SKSSQZ, IHDXXQYItem* Item,
                            IHDXXTZZItems* Investors) {
    try {
        error_->Clear();
        if (!Item || !IsoDateValid(SKSSQQ) || !IsoDateValid(SKSSQZ) || SKSSQQ > SKSSQZ)
            return Fail("核定信息的所属期或内容无效。");
        assessment::TAssessment a{Item->GetJSBS(), Item->GetNSQXDM(), Item->GetQYLX(), Item->GetYSSDL(),
                                  Item->GetYYNSSDE()};
        for (int i = 0; Investors && i < Investors->GetCount(); ++i) {
            IPtr<IHDXXTZZItem> t = Investors->GetHDXXTZZItem(i);
            if (!t || t->GetNSRID().empty()) return Fail("投资者核定信息缺少纳税人ID。");
            a.Investors.push_back({t->GetNSRID(), t->GetXM(), t->GetZZLX(), t->GetZZHM(), t->GetFPBL()});
        }
        std::string error;
        return assessment::Keep(CurrentAgent(), SKSSQQ, SKSSQZ, std::move(a), false, error) ? 0 : Fail(error);
    } catch (const std::exception& e) {
        return Fail(std::string("保存核定信息失败：") + e.what());
    }
}

int THDXXManager::SetUpHalfLevyFlag(int Flag) {
    try {
        error_->Clear();
        return WriteAll({FormatSQL("INSERT OR REPLACE INTO ARU_SCJY_HDXX_KZ (KJYWRID, JBZSBZ) VALUES (%d, %d)",
                                   {CurrentAgent(), Flag})})
                   ? 0
                   : Fail("保存减半征收标志失败。");
    } catch (const std::exception& e) {
        return Fail(std::string("保存减半征收标志失败：") + e.what());
    }
}

int THDXXManager::SetUpQyxtzxx(const std::string& SKSSQQ, const std::string& SKSSQZ, bool Valid) {
    try {
        error_->Clear();
        bool kept = false;
        std::string error;
        if (!assessment::IsKept(CurrentAgent(), SKSSQQ, SKSSQZ, kept, error)) return Fail(error);
        if (!kept) return Fail(Format("没有%s至%s的核定信息。", {SKSSQQ, SKSSQZ}));
        return WriteAll({FormatSQL("UPDATE ARU_SCJY_HDXX_QYXX SET YXQYXTZ=%d WHERE ", {Valid ? 1 : 0}) +
                         PeriodOf(CurrentAgent(), SKSSQQ, SKSSQZ)})
                   ? 0
                   : Fail("保存权益性投资信息标志失败。");
    } catch (const std::exception& e) {
        return Fail(std::string("保存权益性投资信息标志失败：") + e.what());
    }
}

// ---- declaration records ------------------------------------------------------------------

KV_PUBLISH(TSCJYDecFeedManager) {}

TSCJYDecFeedManager::TSCJYDecFeedManager() : error_(NewModuleErrorInfo()) {}

TClass TSCJYDecFeedManager::ClassRef() {
    return ClassOf<TSCJYDecFeedManager, ISCJYDecFeedManager>("TSCJYDecFeedManager");
}

int TSCJYDecFeedManager::Fail(const std::string& text) {
    error_->SetError(1, text);
    LogError("[TSCJYDecFeedManager]" + text);
    return -1;
}

int TSCJYDecFeedManager::Write(const std::vector<std::string>& statements, const std::string& failText) {
    return WriteAll(statements) ? 0 : Fail(failText);
}

IPtr<ISCJYDeclareInfo> TSCJYDecFeedManager::NewDeclareInfo() { return New<TSCJYDeclareInfo>(); }
IPtr<ISCJYDeclareQueryCondition> TSCJYDecFeedManager::NewDeclareQueryCondition() {
    return New<TSCJYDeclareQueryCondition>();
}
IPtr<ISCJYDeclareInfos> TSCJYDecFeedManager::NewDeclareInfos() { return New<TSCJYDeclareInfos>(); }

int TSCJYDecFeedManager::LoadDeclareInfos(IPtr<ISCJYDeclareInfos>& Infos, ISCJYDeclareQueryCondition* Condition,
                                          int) {
    try {
        error_->Clear();
        std::string sql = FormatSQL("SELECT * FROM ARU_SCJY_SBZB WHERE KJYWRID=%d", {CurrentAgent()});
        if (Condition && Condition->GetBBLB() != 0) sql += FormatSQL(" AND BBLB=%d", {Condition->GetBBLB()});
        if (Condition && !Condition->GetSKSSQQ().empty() && !Condition->GetSKSSQZ().empty())
            sql += FormatSQL(" AND SKSSQQ=%q AND SKSSQZ=%q", {Condition->GetSKSSQQ(), Condition->GetSKSSQZ()});
        IPtr<ISCJYDeclareInfos> list = Infos ? Infos : NewDeclareInfos();
        list->Clear();
        if (!LoadInto<TSCJYDeclareInfo, ISCJYDeclareInfo>(*list, sql + " ORDER BY rowid")) return Fail("查询申报记录失败。");
        Infos = list;
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("查询申报记录失败：") + e.what());
    }
}

int TSCJYDecFeedManager::LoadDeclaredNSRIDs(IPtr<IStringList>& NSRIDs, ISCJYDeclareQueryCondition* Condition) {
    try {
        error_->Clear();
        // A save asks who has a record among the whole period: one column,
        // the condition bound.
        const bool kind = Condition && Condition->GetBBLB() != 0;
        const bool period = Condition && !Condition->GetSKSSQQ().empty() && !Condition->GetSKSSQZ().empty();
        std::string sql = "SELECT DISTINCT NSRID FROM ARU_SCJY_SBZB WHERE KJYWRID=?";
        if (kind) sql += " AND BBLB=?";
        if (period) sql += " AND SKSSQQ=? AND SKSSQZ=?";
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        query->SetSQL(sql);
        IPtr<IDBParamList> params = query->GetParams();
        int n = 0;
        params->SetInt(++n, CurrentAgent());
        if (kind) params->SetInt(++n, Condition->GetBBLB());
        if (period) {
            params->SetText(++n, Condition->GetSKSSQQ());
            params->SetText(++n, Condition->GetSKSSQZ());
        }
        if (!query->Open()) {
            LogSQLError(sql, query->GetLastError());
            return Fail("查询申报记录失败。");
        }
        IPtr<IStringList> list = NSRIDs ? NSRIDs : GetListService()->NewStringList();
        list->Clear();
        IPtr<IDBValue> nsrid = query->GetFields()->GetField(0);
        for (; !query->Eof(); query->Next()) list->Add(nsrid->GetAsString());
        NSRIDs = list;
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("查询申报记录失败：") + e.what());
    }
}

int TSCJYDecFeedManager::InsertDeclareInfos(ISCJYDeclareInfos* Infos) {
    try {
        error_->Clear();
        const int32_t agent = CurrentAgent();
        std::vector<IPtr<ISCJYDeclareInfo>> rows;
        for (int i = 0; Infos && i < Infos->GetCount(); ++i) {
            IPtr<ISCJYDeclareInfo> d = Infos->GetDeclareInfo(i);
            if (!d || d->GetNSRID().empty()) return Fail("申报记录缺少纳税人ID。");
            rows.push_back(d);
        }
        // A return's save makes one for each of its investors: one statement
        // prepared for all, in one bracket.
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        if (!db->BeginTrans()) return Fail("保存申报记录失败。");
        IPtr<IDBCommand> command = db->NewCommand();
        command->SetSQL("INSERT INTO ARU_SCJY_SBZB (KJYWRID, NSRID, SKSSQQ, SKSSQZ, BBLB, SBLX, SBZT, SBCS, SBXH, YBLSH, "
                        "SFCF) VALUES (?, ?, ?, ?, ?, ?, 1, 1, '', '', '0')");
        IPtr<IDBParamList> params = command->GetParams();
        for (const IPtr<ISCJYDeclareInfo>& d : rows) {
            params->SetInt(1, agent);
            params->SetText(2, d->GetNSRID());
            params->SetText(3, d->GetSKSSQQ());
            params->SetText(4, d->GetSKSSQZ());
            params->SetInt(5, d->GetBBLB());
            params->SetInt(6, d->GetSBLX());
            if (!command->Execute()) {
                LogSQLError("INSERT INTO ARU_SCJY_SBZB " + d->GetNSRID(), command->GetLastError());
                db->RollbackTrans();
                return Fail("保存申报记录失败。");
            }
        }
        if (db->CommitTrans()) return 0;
        db->RollbackTrans();
        return Fail("保存申报记录失败。");
    } catch (const std::exception& e) {
        return Fail(std::string("保存申报记录失败：") + e.what());
    }
}

int TSCJYDecFeedManager::DeleteDeclareInfos(ISCJYDeclareInfos* Infos) {
    try {
        error_->Clear();
        const int32_t agent = CurrentAgent();
        std::vector<std::string> sql;
        for (int i = 0; Infos && i < Infos->GetCount(); ++i)
            if (IPtr<ISCJYDeclareInfo> d = Infos->GetDeclareInfo(i))
                sql.push_back(FormatSQL("DELETE FROM ARU_SCJY_SBZB WHERE KJYWRID=%d AND NSRID=%q AND SKSSQQ=%q AND "
                                        "SKSSQZ=%q AND BBLB=%d",
                                        {agent, d->GetNSRID(), d->GetSKSSQQ(), d->GetSKSSQZ(), d->GetBBLB()}));
        return Write(sql, "删除申报记录失败。");
    } catch (const std::exception& e) {
        return Fail(std::string("删除申报记录失败：") + e.what());
    }
}

void TSCJYDecFeedManager::GetReportKindName(int BBLB, std::string& Name) {
    Name = BBLB == 1 ? "经营所得个人所得税月（季）度申报" : BBLB == 2 ? "经营所得个人所得税年度申报" : "";
}

void TSCJYDecFeedManager::GetDeclareTypeName(int SBLX, std::string& Name) {
    Name = SBLX == 0 ? "正常申报" : SBLX == 1 ? "更正申报" : "";
}

int TSCJYDecFeedManager::SetUpDeclareState(ISCJYDeclareInfo* Info) {
    try {
        error_->Clear();
        if (!Info || Info->GetNSRID().empty()) return Fail("申报记录缺少纳税人ID。");
        const int state = Info->GetSBZT();
        if (state != 1 && state != 2 && state != 4) return Fail(Format("申报状态【%d】无效。", {state}));
        return Write({FormatSQL("INSERT OR REPLACE INTO ARU_SCJY_SBZB (KJYWRID, NSRID, SKSSQQ, SKSSQZ, BBLB, SBLX, "
                                "SBZT, SBCS, SBXH, YBLSH, SFCF) VALUES (%d, %q, %q, %q, %d, %d, %d, %d, %q, %q, %q)",
                                {CurrentAgent(), Info->GetNSRID(), Info->GetSKSSQQ(), Info->GetSKSSQZ(),
                                 Info->GetBBLB(), Info->GetSBLX(), state, std::max(Info->GetSBCS(), 1),
                                 Info->GetSBXH(), Info->GetYBLSH(), Info->GetSFCF().empty() ? "0" : Info->GetSFCF()})},
                     "保存申报记录失败。");
    } catch (const std::exception& e) {
        return Fail(std::string("保存申报记录失败：") + e.what());
    }
}

// The company is filed when every investor's return of its latest period is
// (4); else it is being filed when one of them is (2), or not yet (1); 0
// when it has none.
IPtr<ICompanyDeclareInfos> TSCJYDecFeedManager::LoadCompanyDeclareInfos(IProgressView*) {
    try {
        error_->Clear();
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        IPtr<IKjywrInfos> companies = LoadCompanies(*db);
        auto states = IPtr<TCompanyDeclareInfos>::Adopt(new TCompanyDeclareInfos);
        for (int i = 0; i < companies->GetCount(); ++i) {
            const int id = companies->GetKjywrInfo(i)->GetKJYWRID();
            IPtr<IDBQuery> q = db->NewQuery();
            if (!q->OpenSQL(FormatSQL("SELECT MIN(SBZT), SUM(SBZT = 2) FROM ARU_SCJY_SBZB WHERE KJYWRID=%d AND SKSSQZ="
                                      "(SELECT MAX(SKSSQZ) FROM ARU_SCJY_SBZB WHERE KJYWRID=%d)",
                                      {id, id})))
                throw Exception(q->GetLastError());
            const bool none = q->GetFields()->GetField(0)->IsNull();
            const int low = none ? 0 : q->GetFields()->GetField(0)->AsInteger();
            const int declaring = none ? 0 : q->GetFields()->GetField(1)->AsInteger();
            const int code = none ? 0 : low == 4 ? 4 : declaring > 0 ? 2 : 1;
            states->Add(id, code == 4 ? "申报成功" : code == 2 ? "申报中" : "未申报", code);
        }
        return IPtr<ICompanyDeclareInfos>(states.get());
    } catch (const std::exception& e) {
        Fail(std::string("读取单位申报状态失败：") + e.what());
        return nullptr;
    }
}

}  // namespace kvhost
