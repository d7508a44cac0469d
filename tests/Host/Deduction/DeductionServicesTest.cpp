// The host's special-deduction services on a scratch installation: each
// kind's record stored and read back, the taxpayer's rows kept out of the
// agent's reach, the checks of the rows, the children's validity, the save
// of a person all or nothing, the deletion person by person and the list
// page by page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "DeductionStore.h"
#include "PersonManager.h"
#include "QueryPlan.h"
#include "TestInstallation.h"
#include "f_ARU_ZXFJKC_CategoryMgrIntf.h"
#include "f_ARU_ZXFJKC_Intf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv::test {
namespace {

constexpr int kAgent = 7;
const std::string kEmptyDateText = "0100-01-01";

class DeductionServices : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>();
        install_->InitHub();
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        persons_ = GetZXFJKCZrrXXManager();
        ASSERT_TRUE(persons_);
    }
    void TearDown() override {
        persons_ = nullptr;
        install_.reset();
    }

    // A staff record, also in the register for the list's join.
    IPtr<INsrItem> Staff(const std::string& nsrid, const std::string& gh = "", const std::string& xm = "") {
        IPtr<INsrItem> nsr = GetTaxNsrManager()->NewNsrItem();
        nsr->SetNSRID(nsrid);
        nsr->SetGH(gh.empty() ? "G" + nsrid : gh);
        nsr->SetXM(xm.empty() ? "员工" + nsrid : xm);
        nsr->SetZZLX("201");
        nsr->SetZZHM("ID" + nsrid);
        install_->Exec(FormatSQL("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, XM, ZZLX, ZZHM) VALUES "
                                 "(%d, %q, %q, %q, '201', %q)",
                                 {kAgent, nsrid, nsr->GetGH(), nsr->GetXM(), nsr->GetZZHM()}));
        return nsr;
    }

    // Every table of the deductions as text, to see that nothing changed.
    std::string Dump() {
        std::string out;
        for (const char* table :
             {"ARU_ZXFJKC_ZNJYZB", "ARU_ZXFJKC_ZNJYMXB", "ARU_ZXFJKC_JXJYZB", "ARU_ZXFJKC_JXJYMXB",
              "ARU_ZXFJKC_ZFDKZCZB", "ARU_ZXFJKC_ZFDKZCMXB", "ARU_ZXFJKC_ZFZJZCZB", "ARU_ZXFJKC_ZFZJZCMXB",
              "ARU_ZXFJKC_SYLRZB", "ARU_ZXFJKC_SYLRMXB", "ARU_ZXFJKC_YYZHZB", "ARU_ZXFJKC_YYZHMXB",
              "ARU_ZXFJKC_JTXXB", "ARU_ZXFJKC_JTCYB", "ARU_ZXFJKC_ZRRXXB"}) {
            IPtr<IDBQuery> q = install_->DB()->NewQuery();
            EXPECT_TRUE(q->OpenSQL(std::string("SELECT * FROM ") + table + " ORDER BY 1, 2, 3"));
            out += std::string(table) + ":";
            IPtr<IDBFields> f = q->GetFields();
            for (; !q->Eof(); q->Next()) {
                for (int c = 0; c < f->Count(); ++c) out += f->GetField(c)->GetAsString() + "|";
                out += "\n";
            }
        }
        return out;
    }

    std::unique_ptr<TTestInstallation> install_;
    IPtr<IARU_ZXFJKC_ZrrXXManager> persons_;
};

// ---- filling rows -----------------------------------------------------------

// A value every check accepts for a property, distinct per row.
std::string ValueFor(IBusinessObject& row, int index, int n) {
    const std::string name = row.GetPropName(index);
    static const std::map<std::string, std::string> fixed = {
        {"ZNZZLX", "208"}, {"ZZLX", "208"},      {"ZNGJDQ", "840"}, {"GJDQ", "840"},   {"JDGJDQ", "840"},
        {"FPBL", "50"},    {"KCBL", "100"},      {"Source", "1"},   {"OpMark", "0"},   {"RowState", "0"},
        {"SBXH", ""},      {"KCND", "2023"},     {"SJYJD", "20"},   {"KCYXQQ", "2023-02-01"},
        {"KCYXQZ", "2023-11-30"}, {"JYZZRQ", ""}, {"StateText", ""}, {"GXSJ", ""},    {"MXID", ""},
        {"NsrId", "P1"}, {"CZFZZLX", "208"}, {"VerifyState", "1"}};
    if (auto it = fixed.find(name); it != fixed.end()) return it->second;
    switch (row.GetPropKind(index)) {
        case TBusinessPropKind::Date: return "2023-0" + IntToStr(n + 3) + "-1" + IntToStr(n);
        case TBusinessPropKind::Integer: return IntToStr(n + 1);
        case TBusinessPropKind::Currency: return IntToStr(100 * (n + 1));
        default: return name + "-" + IntToStr(n);
    }
}

void Fill(IBusinessObject& row, int n) {
    for (int i = 0; i < row.GetPropCount(); ++i)
        if (const std::string value = ValueFor(row, i, n); !value.empty()) row.SetPropAsText(i, value);
}

std::string Texts(IBusinessObject& row) {
    std::string out;
    for (int i = 0; i < row.GetPropCount(); ++i)
        if (row.GetPropName(i) != "GXSJ" && row.GetPropName(i) != "RowState")
            out += row.GetPropName(i) + "=" + row.GetPropAsText(i) + ";";
    return out;
}

std::string LoanTexts(IARU_ZXFJKC_DKFSItem& loan) {
    return loan.GetDKFS() + "|" + loan.GetDKHTBH() + "|" + IsoDate(loan.GetSCHKRQ()) + "|" + IntToStr(loan.GetDKQX()) +
           "|" + loan.GetJRJGMC() + "|" + IsoDate(loan.GetKCYXQQ()) + "|" + IsoDate(loan.GetKCYXQZ());
}

void FillLoan(IARU_ZXFJKC_DKFSItem& loan, const std::string& kind) {
    loan.SetDKFS(kind);
    loan.SetDKHTBH("HT" + kind);
    loan.SetSCHKRQ(TDate(EncodeDate(2018, 4, 1)));
    loan.SetDKQX(240);
    loan.SetJRJGMC("银行" + kind);
    loan.SetKCYXQQ(TDate(EncodeDate(2023, 1, 1)));
    loan.SetKCYXQZ(TDate(EncodeDate(2023, 12, 31)));
}

struct TKindCase {
    const char* Name;
    IPtr<IARU_ZXFJKC_KindManager> (*Manager)();
    // rows per section
    std::vector<int> Rows;
};

template <class M, IPtr<M> (*Get)()>
IPtr<IARU_ZXFJKC_KindManager> As() {
    return Supports<IARU_ZXFJKC_KindManager>(Get());
}

const TKindCase kKinds[] = {
    {"ZNJY", &As<IARU_ZXFJKC_ZNJYManager, &GetZXFJKCZNJYManager>, {2}},
    {"JXJY", &As<IARU_ZXFJKC_JXJYManager, &GetZXFJKCJXJYManager>, {1, 1}},
    {"ZFDK", &As<IARU_ZXFJKC_ZFDKZCManager, &GetZXFJKCZFDKZCManager>, {1}},
    {"ZFZJ", &As<IARU_ZXFJKC_ZFZJZCManager, &GetZXFJKCZFZJZCManager>, {2}},
    {"SYLR", &As<IARU_ZXFJKC_SYLRManager, &GetZXFJKCSYLRManager>, {1, 1}},
    {"YYZH", &As<IARU_ZXFJKC_YYZHManager, &GetZXFJKCYYZHManager>, {2}},
};

// The sections of a main record by kind.
std::vector<IPtr<IARU_ZXFJKC_SBMXBItems>> Sections(IARU_ZXFJKC_SBZB& zb) {
    if (IPtr<IARU_ZXFJKC_JXJYZB> j = Supports<IARU_ZXFJKC_JXJYZB>(&zb)) return {j->GetXLJYItems(), j->GetFXLJYItems()};
    if (IPtr<IARU_ZXFJKC_SYLRZB> s = Supports<IARU_ZXFJKC_SYLRZB>(&zb)) return {s->GetMXBItems(), s->GetGTSYRItems()};
    return {zb.GetMXBItems()};
}

IPtr<IARU_ZXFJKC_SBMXB> NewRow(IARU_ZXFJKC_KindManager& m, size_t section) {
    if (IPtr<IARU_ZXFJKC_JXJYManager> j = Supports<IARU_ZXFJKC_JXJYManager>(&m)) return j->NewJXJYMXB(int(section));
    if (IPtr<IARU_ZXFJKC_SYLRManager> s = Supports<IARU_ZXFJKC_SYLRManager>(&m); s && section == 1)
        return Supports<IARU_ZXFJKC_SBMXB>(s->NewGTSYR());
    return m.NewMXB();
}

IPtr<IARU_ZXFJKC_SBZB> Build(IARU_ZXFJKC_KindManager& m, const TKindCase& k, INsrItem* nsr) {
    IPtr<IARU_ZXFJKC_SBZB> zb = m.NewZB();
    zb->SetNsrItem(nsr);
    zb->SetKCND("2023");
    if (IPtr<IARU_ZXFJKC_SYLRZB> s = Supports<IARU_ZXFJKC_SYLRZB>(zb)) {
        s->SetNSRSF("20");
        s->SetFTFS("1");
        s->SetBNDYKCJE(Currency(1500));
    }
    std::vector<IPtr<IARU_ZXFJKC_SBMXBItems>> sections = Sections(*zb);
    int n = 0;
    for (size_t s = 0; s < k.Rows.size(); ++s)
        for (int r = 0; r < k.Rows[s]; ++r) {
            IPtr<IARU_ZXFJKC_SBMXB> row = NewRow(m, s);
            Fill(*row, n++);
            row->SetNsrId(nsr->GetNSRID());
            if (IPtr<IARU_ZXFJKC_ZFDKZCMXB> house = Supports<IARU_ZXFJKC_ZFDKZCMXB>(row)) {
                FillLoan(*house->GetGJJLoan(), "1");
                FillLoan(*house->GetSYDLoan(), "2");
            }
            sections[s]->Add(row.get());
        }
    return zb;
}

// The walker that tries the entry after the last one first finds what the
// map's own search finds, whatever the order of the keys asked for.
TEST(DeductionKeyWalker, FindsWhatTheMapFindsInAnyOrder) {
    std::map<std::string, int> map = {{"D01", 1}, {"D03", 3}, {"D05", 5}, {"D07", 7}};
    const std::vector<std::vector<std::string>> asked = {
        {"D01", "D03", "D05", "D07"},               // the keys' order
        {"D07", "D05", "D03", "D01"},               // backwards
        {"D00", "D01", "D02", "D03", "D08", "D05"},  // missing keys between
        {"D03", "D03", "D05", "D01", "D07", "D09"},  // repeated, then earlier
        {}};
    for (const std::vector<std::string>& keys : asked) {
        kvhost::deduction::TKeyWalker walker(map);
        for (const std::string& key : keys) EXPECT_EQ(walker.Find(key), map.find(key)) << key;
    }
    const std::map<std::string, int> empty;
    kvhost::deduction::TKeyWalker none(empty);
    EXPECT_EQ(none.Find("D01"), empty.end());
}

TEST_F(DeductionServices, EachKindReadsBackPropertyByProperty) {
    IPtr<INsrItem> nsr = Staff("P1");
    IPtr<INsrItem> other = Staff("P2");
    for (const TKindCase& k : kKinds) {
        SCOPED_TRACE(k.Name);
        IPtr<IARU_ZXFJKC_KindManager> m = k.Manager();
        ASSERT_TRUE(m);
        IPtr<IARU_ZXFJKC_SBZB> zb = Build(*m, k, nsr.get());
        ASSERT_TRUE(zb->SaveData(0)) << zb->GetLastError()->GetErrorMsg();
        // The person joins the list, to submit.
        EXPECT_EQ(install_->Value("SELECT SBBZ FROM ARU_ZXFJKC_ZRRXXB WHERE NSRID = 'P1'"), "0");

        IPtr<IARU_ZXFJKC_SBZB> back;
        ASSERT_EQ(m->LoadZB("2023", nsr.get(), 0, back), 0);
        ASSERT_TRUE(back);
        EXPECT_EQ(Texts(*back), Texts(*zb));
        std::vector<IPtr<IARU_ZXFJKC_SBMXBItems>> mine = Sections(*zb), theirs = Sections(*back);
        for (size_t s = 0; s < mine.size(); ++s) {
            ASSERT_EQ(theirs[s]->GetCount(), mine[s]->GetCount());
            for (int i = 0; i < mine[s]->GetCount(); ++i) {
                EXPECT_EQ(Texts(*theirs[s]->GetMXB(i)), Texts(*mine[s]->GetMXB(i)));
                if (IPtr<IARU_ZXFJKC_ZFDKZCMXB> house = Supports<IARU_ZXFJKC_ZFDKZCMXB>(theirs[s]->GetMXB(i))) {
                    EXPECT_EQ(LoanTexts(*house->GetGJJLoan()), "1|HT1|2018-04-01|240|银行1|2023-01-01|2023-12-31");
                    EXPECT_EQ(LoanTexts(*house->GetSYDLoan()), "2|HT2|2018-04-01|240|银行2|2023-01-01|2023-12-31");
                }
            }
        }
        if (IPtr<IARU_ZXFJKC_ZNJYMXB> child = Supports<IARU_ZXFJKC_ZNJYMXB>(back->GetMXBItems()->GetMXB(0))) {
            EXPECT_EQ(child->GetPropAsTextByName("JYZZRQ"), kEmptyDateText);
        }

        IPtr<IARU_ZXFJKC_SBZB> none = zb;
        EXPECT_EQ(m->LoadZB("2023", other.get(), 0, none), 0);
        EXPECT_FALSE(none);
        // Rent and loan never stand together: this kind goes before the next.
        for (IPtr<IARU_ZXFJKC_SBMXBItems>& section : mine) section->Clear();
        ASSERT_TRUE(zb->SaveData(0)) << zb->GetLastError()->GetErrorMsg();
        EXPECT_EQ(m->LoadZB("2023", nsr.get(), 0, back), 0);
        EXPECT_FALSE(back);
    }
}

// Every column of the person's stored rows of a table but the person, the
// row id and the time, in the rows' order.
std::string StoredColumns(TTestInstallation& install, const std::string& table, const std::string& nsrid) {
    const bool rows = table.size() > 3 && table.compare(table.size() - 3, 3, "MXB") == 0;
    IPtr<IDBQuery> q = install.DB()->NewQuery();
    EXPECT_TRUE(q->OpenSQL(FormatSQL("SELECT * FROM " + table + " WHERE NSRID = %q", {nsrid}) +
                           (rows ? " ORDER BY MXLX, XH" : "")));
    std::string out;
    IPtr<IDBFields> f = q->GetFields();
    for (; !q->Eof(); q->Next()) {
        for (int c = 0; c < f->Count(); ++c)
            if (const std::string name = UpperCase(f->FieldName(c)); name != "NSRID" && name != "MXID" && name != "GXSJ")
                out += name + "=" + f->GetField(c)->GetAsString() + "|";
        out += "\n";
    }
    return out;
}

TEST_F(DeductionServices, ARecordSavedAsVerifiedIsStoredColumnForColumnAsOneTheSaveChecks) {
    IPtr<INsrItem> checked = Staff("P1");
    IPtr<INsrItem> verified = Staff("P2");
    const char* const tables[] = {"ZNJY", "JXJY", "ZFDKZC", "ZFZJZC", "SYLR", "YYZH"};
    for (size_t k = 0; k < std::size(kKinds); ++k) {
        SCOPED_TRACE(kKinds[k].Name);
        IPtr<IARU_ZXFJKC_KindManager> m = kKinds[k].Manager();
        IPtr<IARU_ZXFJKC_SBZB> a = Build(*m, kKinds[k], checked.get()), b = Build(*m, kKinds[k], verified.get());
        ASSERT_EQ(b->VerifyProp(""), 0) << b->GetLastError()->GetErrorMsg();
        ASSERT_TRUE(a->SaveData(0)) << a->GetLastError()->GetErrorMsg();
        ASSERT_TRUE(b->SaveData(IARU_ZXFJKC_SBZB::kSaveVerified)) << b->GetLastError()->GetErrorMsg();
        for (const char* end : {"ZB", "MXB"}) {
            const std::string table = std::string("ARU_ZXFJKC_") + tables[k] + end;
            const std::string stored = StoredColumns(*install_, table, "P1");
            EXPECT_NE(stored, "") << table;
            EXPECT_EQ(StoredColumns(*install_, table, "P2"), stored) << table;
        }
        EXPECT_EQ(install_->Value("SELECT SBBZ FROM ARU_ZXFJKC_ZRRXXB WHERE NSRID = 'P2'"), "0");
        // Rent and loan never stand together: this kind goes before the next.
        for (IARU_ZXFJKC_SBZB* zb : {a.get(), b.get()}) {
            for (IPtr<IARU_ZXFJKC_SBMXBItems>& section : Sections(*zb)) section->Clear();
            ASSERT_TRUE(zb->SaveData(0)) << zb->GetLastError()->GetErrorMsg();
        }
    }
}

TEST_F(DeductionServices, ARecordFailingItsCheckIsRefusedByEverySaveNotToldItWasVerified) {
    IPtr<INsrItem> nsr = Staff("P1");
    IPtr<IARU_ZXFJKC_KindManager> m = kKinds[0].Manager();
    constexpr int kOpen = IARU_ZXFJKC_SBZB::kSaveInOpenTransaction;
    for (const int flag : {0, IARU_ZXFJKC_SBZB::kSaveAsLoaded, kOpen, kOpen | IARU_ZXFJKC_SBZB::kSaveAsLoaded,
                           kOpen | IARU_ZXFJKC_SBZB::kSaveAsLoaded | IARU_ZXFJKC_SBZB::kSavePersonStateSet}) {
        SCOPED_TRACE(flag);
        IPtr<IARU_ZXFJKC_SBZB> zb = Build(*m, kKinds[0], nsr.get());
        zb->GetMXBItems()->GetMXB(0)->SetPropAsTextByName("ZNXM", "");
        IPtr<IDBMechanism> db = install_->DB();
        const bool open = flag & kOpen;
        if (open) { ASSERT_TRUE(db->BeginTrans()); }
        EXPECT_FALSE(zb->SaveData(flag));
        EXPECT_NE(zb->GetLastError()->GetErrorMsg().find("【子女姓名】未填写"), std::string::npos)
            << zb->GetLastError()->GetErrorMsg();
        if (open) { ASSERT_TRUE(db->CommitTrans()); }
        EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYZB") + install_->Count("ARU_ZXFJKC_ZNJYMXB") +
                      install_->Count("ARU_ZXFJKC_ZRRXXB"),
                  0);
    }
}

// The person's record of the list reads every kind through the year's load
// of the kind's tables: rows of two sections in turn, the loans' columns.
TEST_F(DeductionServices, TheListsRecordOfAPersonReadsBackEachKindAsSaved) {
    using TMainOf = IPtr<IARU_ZXFJKC_SBZB> (*)(IARU_ZXFJKC_ZRRXXItem&);
    const TMainOf mains[] = {
        [](IARU_ZXFJKC_ZRRXXItem& p) { return IPtr<IARU_ZXFJKC_SBZB>(p.GetZNJYZB()); },
        [](IARU_ZXFJKC_ZRRXXItem& p) { return IPtr<IARU_ZXFJKC_SBZB>(p.GetJXJYZB()); },
        [](IARU_ZXFJKC_ZRRXXItem& p) { return IPtr<IARU_ZXFJKC_SBZB>(p.GetZFDKZB()); },
        [](IARU_ZXFJKC_ZRRXXItem& p) { return IPtr<IARU_ZXFJKC_SBZB>(p.GetZFZJZB()); },
        [](IARU_ZXFJKC_ZRRXXItem& p) { return IPtr<IARU_ZXFJKC_SBZB>(p.GetSYLRZB()); },
        [](IARU_ZXFJKC_ZRRXXItem& p) { return IPtr<IARU_ZXFJKC_SBZB>(p.GetYYZHZB()); }};
    static_assert(std::size(mains) == std::size(kKinds));
    IPtr<INsrItem> nsr = Staff("P1");
    for (size_t kind = 0; kind < std::size(kKinds); ++kind) {
        const TKindCase& k = kKinds[kind];
        SCOPED_TRACE(k.Name);
        IPtr<IARU_ZXFJKC_SBZB> zb = Build(*k.Manager(), k, nsr.get());
        ASSERT_TRUE(zb->SaveData(0)) << zb->GetLastError()->GetErrorMsg();
        IPtr<IARU_ZXFJKC_ZRRXXItem> person;
        ASSERT_EQ(persons_->LoadItem("2023", nsr.get(), person), 0) << persons_->GetLastError()->GetErrorMsg();
        IPtr<IARU_ZXFJKC_SBZB> back = mains[kind](*person);
        ASSERT_TRUE(back);
        EXPECT_EQ(Texts(*back), Texts(*zb));
        std::vector<IPtr<IARU_ZXFJKC_SBMXBItems>> mine = Sections(*zb), theirs = Sections(*back);
        for (size_t sec = 0; sec < mine.size(); ++sec) {
            ASSERT_EQ(theirs[sec]->GetCount(), mine[sec]->GetCount());
            for (int i = 0; i < mine[sec]->GetCount(); ++i) {
                EXPECT_EQ(Texts(*theirs[sec]->GetMXB(i)), Texts(*mine[sec]->GetMXB(i)));
                if (IPtr<IARU_ZXFJKC_ZFDKZCMXB> house = Supports<IARU_ZXFJKC_ZFDKZCMXB>(theirs[sec]->GetMXB(i))) {
                    EXPECT_EQ(LoanTexts(*house->GetGJJLoan()), "1|HT1|2018-04-01|240|银行1|2023-01-01|2023-12-31");
                    EXPECT_EQ(LoanTexts(*house->GetSYDLoan()), "2|HT2|2018-04-01|240|银行2|2023-01-01|2023-12-31");
                }
            }
        }
        // Rent and loan never stand together: this kind goes before the next.
        for (IPtr<IARU_ZXFJKC_SBMXBItems>& section : mine) section->Clear();
        ASSERT_TRUE(zb->SaveData(0)) << zb->GetLastError()->GetErrorMsg();
    }
}

TEST_F(DeductionServices, SeriousIllnessIsCheckedButNotStored) {
    IPtr<INsrItem> nsr = Staff("P1");
    IPtr<IARU_ZXFJKC_DBYLManager> m = GetZXFJKCDBYLManager();
    ASSERT_TRUE(m);
    IPtr<IARU_ZXFJKC_SBZB> zb = m->NewZB();
    zb->SetNsrItem(nsr.get());
    zb->SetKCND("2023");
    IPtr<IARU_ZXFJKC_SBMXB> row = m->NewMXB();
    Fill(*row, 0);
    zb->GetMXBItems()->Add(row.get());
    EXPECT_EQ(zb->VerifyProp(""), 0) << zb->GetLastError()->GetErrorMsg();
    row->SetPropAsTextByName("HZXM", "");
    EXPECT_NE(zb->VerifyProp(""), 0);
    EXPECT_NE(zb->GetLastError()->GetErrorMsg().find("患者姓名"), std::string::npos);
    row->SetPropAsTextByName("HZXM", "病人");
    EXPECT_FALSE(zb->SaveData(0));
    EXPECT_NE(zb->GetLastError()->GetErrorMsg().find("大病医疗"), std::string::npos);
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_DBYLMXB"), 0);
}

// ---- checks ----------------------------------------------------------------------

IPtr<IARU_ZXFJKC_SBMXB> ChildRow() {
    IPtr<IARU_ZXFJKC_SBMXB> row = GetZXFJKCZNJYManager()->NewMXB();
    Fill(*row, 0);
    return row;
}

TEST_F(DeductionServices, RowChecksNameTheEditorsCaptions) {
    struct TCase {
        const char* Prop;
        const char* Value;
        const char* Expected;  // "" passes
    } cases[] = {
        {"ZNXM", "", "【子女姓名】未填写"},
        {"FPBL", "30", "【本人扣除比例(%)】只能是50或100"},
        {"FPBL", "100", ""},
        {"ZNGJDQ", "156", "不匹配"},
        {"KCYXQQ", "2018-12-01", "扣除年度"},
        {"KCYXQZ", "2024-01-31", "扣除年度"},
        {"SJYRQQ", "0100-01-01", "【受教育日期起】未填写"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Prop) + "=" + c.Value);
        IPtr<IARU_ZXFJKC_SBMXB> row = ChildRow();
        row->SetPropAsTextByName(c.Prop, c.Value);
        const int result = row->VerifyProp("");
        if (std::string(c.Expected).empty()) {
            EXPECT_EQ(result, 0) << row->GetLastError()->GetErrorMsg();
        } else {
            EXPECT_NE(result, 0);
            EXPECT_NE(row->GetLastError()->GetErrorMsg().find(c.Expected), std::string::npos)
                << row->GetLastError()->GetErrorMsg();
        }
    }
    // Only the named property is checked.
    IPtr<IARU_ZXFJKC_SBMXB> row = ChildRow();
    row->SetPropAsTextByName("ZNXM", "");
    EXPECT_EQ(row->VerifyProp("VERIFY_PROP=FPBL;"), 0);
    EXPECT_NE(row->VerifyProp("VERIFY_PROP=ZNXM;"), 0);
    // A row the editor just made has no year yet: its dates are checked on saving.
    row = ChildRow();
    row->SetKCND("");
    row->SetPropAsTextByName("KCYXQQ", "2021-02-01");
    EXPECT_EQ(row->VerifyProp("VERIFY_PROP=KCYXQQ;"), 0) << row->GetLastError()->GetErrorMsg();
    row->SetPropAsTextByName("KCYXQQ", "2018-02-01");
    EXPECT_NE(row->VerifyProp("VERIFY_PROP=KCYXQQ;"), 0);
    // A pre-school child needs no start of education.
    row = ChildRow();
    row->SetPropAsTextByName("SJYJD", "10");
    row->SetPropAsTextByName("SJYRQQ", kEmptyDateText);
    EXPECT_EQ(row->VerifyProp(""), 0) << row->GetLastError()->GetErrorMsg();
}

TEST_F(DeductionServices, ARowsErrorIsOneObjectThatEachCheckSetsOrEmpties) {
    // Asked for before any check: empty, and the same object every later check writes.
    IPtr<IARU_ZXFJKC_SBMXB> row = ChildRow();
    IPtr<IErrorInfo> held = row->GetLastError();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->GetErrorCode(), 0);
    EXPECT_EQ(held->GetErrorMsg(), "");
    row->SetPropAsTextByName("ZNXM", "");
    EXPECT_NE(row->VerifyProp(""), 0);
    EXPECT_EQ(row->GetLastError().get(), held.get());
    EXPECT_NE(held->GetErrorMsg().find("【子女姓名】未填写"), std::string::npos) << held->GetErrorMsg();
    row->SetPropAsTextByName("ZNXM", "小明");
    EXPECT_EQ(row->VerifyProp(""), 0) << held->GetErrorMsg();
    EXPECT_EQ(held->GetErrorMsg(), "");
    const int clearedCode = held->GetErrorCode();

    // Never asked for until a check failed: the failure is there.
    IPtr<IARU_ZXFJKC_SBMXB> other = ChildRow();
    other->SetPropAsTextByName("FPBL", "30");
    EXPECT_NE(other->VerifyProp(""), 0);
    EXPECT_NE(other->GetLastError()->GetErrorMsg().find("只能是50或100"), std::string::npos);

    // Never asked for until after a passing check: it reads as the cleared one above.
    IPtr<IARU_ZXFJKC_SBMXB> passed = ChildRow();
    EXPECT_EQ(passed->VerifyProp(""), 0);
    EXPECT_EQ(passed->GetLastError()->GetErrorCode(), clearedCode);
    EXPECT_EQ(passed->GetLastError()->GetErrorMsg(), "");
}

TEST_F(DeductionServices, ResidentIdNumbersPassTheHostsCheck) {
    IPtr<IARU_ZXFJKC_SBMXB> row = ChildRow();
    row->SetPropAsTextByName("ZNZZLX", "201");
    row->SetPropAsTextByName("ZNGJDQ", "156");
    row->SetPropAsTextByName("ZNZZHM", "11010520190615123X");
    EXPECT_EQ(row->VerifyProp(""), 0) << row->GetLastError()->GetErrorMsg();
    row->SetPropAsTextByName("ZNZZHM", "110105201906151231");
    EXPECT_NE(row->VerifyProp(""), 0);
    EXPECT_NE(row->GetLastError()->GetErrorMsg().find("校验位"), std::string::npos);
}

TEST_F(DeductionServices, InfantCareStartsIn2022) {
    IPtr<IARU_ZXFJKC_SBMXB> row = GetZXFJKCYYZHManager()->NewMXB();
    Fill(*row, 0);
    row->SetPropAsTextByName("KCND", "2021");
    row->SetPropAsTextByName("KCYXQQ", "2021-03-01");
    row->SetPropAsTextByName("KCYXQZ", "2021-12-31");
    EXPECT_NE(row->VerifyProp(""), 0);
    EXPECT_NE(row->GetLastError()->GetErrorMsg().find("2022年1月"), std::string::npos)
        << row->GetLastError()->GetErrorMsg();
}

TEST_F(DeductionServices, RentAndLoanNeverStandInOneYear) {
    IPtr<INsrItem> nsr = Staff("P1");
    IPtr<IARU_ZXFJKC_KindManager> rent = kKinds[3].Manager(), loan = kKinds[2].Manager();
    IPtr<IARU_ZXFJKC_SBZB> rentZB = Build(*rent, kKinds[3], nsr.get());
    ASSERT_TRUE(rentZB->SaveData(0)) << rentZB->GetLastError()->GetErrorMsg();
    const std::string before = Dump();
    IPtr<IARU_ZXFJKC_SBZB> loanZB = Build(*loan, kKinds[2], nsr.get());
    EXPECT_FALSE(loanZB->SaveData(0));
    EXPECT_EQ(loanZB->GetLastError()->GetErrorMsg(), "纳税人已经采集了住房租金扣除信息，不能再采集住房贷款扣除信息。");
    EXPECT_EQ(Dump(), before);

    IPtr<IARU_ZXFJKC_ZRRXXItem> person;
    ASSERT_EQ(persons_->LoadItem("2023", nsr.get(), person), 0);
    person->SetZFDKZB(Supports<IARU_ZXFJKC_ZFDKZCZB>(loanZB).get());
    std::string params;
    EXPECT_EQ(persons_->VerifyItem(person.get(), params), -1);
    EXPECT_EQ(persons_->SaveItem(person.get(), "SAVETYPE=UPDATE;"), -1);
    EXPECT_EQ(Dump(), before);
}

TEST_F(DeductionServices, KindRulesOfTheirOwn) {
    // The accounting qualification: the years of the setting, 2019 by default.
    IPtr<IARU_ZXFJKC_JXJYManager> jxjy = GetZXFJKCJXJYManager();
    EXPECT_TRUE(jxjy->IsAccountingQualificationAllowed("2019"));
    EXPECT_FALSE(jxjy->IsAccountingQualificationAllowed("2020"));
    ASSERT_TRUE(GetGlobalSubAppInfo()->WriteSysConfigValue("ZXFJKC", "KJCYZGND", "2019,2020"));
    EXPECT_TRUE(jxjy->IsAccountingQualificationAllowed("2020"));

    IPtr<IARU_ZXFJKC_ZFDKZCManager> loan = GetZXFJKCZFDKZCManager();
    EXPECT_EQ(loan->CheckSpouse("201", "110105198503151230"), 0);
    EXPECT_EQ(loan->CheckSpouse("201", "110105198503151231"), -1);
    EXPECT_NE(loan->GetLastError()->GetErrorMsg().find("校验位"), std::string::npos);
    EXPECT_EQ(loan->CheckSpouse("208", ""), -1);
    EXPECT_EQ(loan->CheckSpouse("208", "E1234567"), 0);

    // The host works out the validity of a house from its loans.
    IPtr<IARU_ZXFJKC_ZFDKZCMXB> house = Supports<IARU_ZXFJKC_ZFDKZCMXB>(loan->NewMXB());
    ASSERT_TRUE(house);
    house->SetKCND("2023");
    house->GetGJJLoan()->SetSCHKRQ(TDate(EncodeDate(2021, 6, 20)));
    house->GetGJJLoan()->SetDKQX(24);
    house->GetSYDLoan()->SetSCHKRQ(TDate(EncodeDate(2023, 3, 5)));
    house->GetSYDLoan()->SetDKQX(3);
    house->VerifyProp("VERIFY_PROP=GJJ_SCHKRQ;");
    EXPECT_EQ(IsoDate(house->GetGJJLoan()->GetKCYXQQ()) + " " + IsoDate(house->GetGJJLoan()->GetKCYXQZ()),
              "2023-01-01 2023-05-31");
    EXPECT_EQ(IsoDate(house->GetSYDLoan()->GetKCYXQQ()) + " " + IsoDate(house->GetSYDLoan()->GetKCYXQZ()),
              "2023-03-01 2023-05-31");
    EXPECT_EQ(IsoDate(house->GetKCYXQQ()) + " " + IsoDate(house->GetKCYXQZ()), "2023-01-01 2023-05-31");

    IPtr<IARU_ZXFJKC_GTSYR> sibling = GetZXFJKCSYLRManager()->NewGTSYR();
    ASSERT_TRUE(sibling);
    Fill(*sibling, 0);
    EXPECT_EQ(sibling->VerifyProp(""), 0) << sibling->GetGTLastError();
    sibling->SetXM("");
    EXPECT_NE(sibling->VerifyProp(""), 0);
    EXPECT_NE(sibling->GetGTLastError().find("【姓名】"), std::string::npos);
}

// The time limits of continuing education and housing loans on both sides:
// a degree's 48 months from the month of admission, a qualification in the
// year of its certificate, a loan's 240 months from the first repayment
// whatever its term; a row inside its limit is deducted for the months the
// limit leaves in the year, one past it is refused with the reason.
TEST_F(DeductionServices, ContinuingEducationAndLoansKeepTheirTimeLimits) {
    struct TCase {
        const char* Name;
        int Section;  // 0 degree, 1 qualification, 2 loan
        const char* Date;
        const char* Validity;  // from..to in 2024, or the refusal
    } cases[] = {
        {"degree ends in August", 0, "2020-09-01", "2024-01-01..2024-08-31"},
        {"degree ends in January", 0, "2020-02-15", "2024-01-01..2024-01-31"},
        {"degree ended last December", 0, "2020-01-01",
         "【继续教育】第1行：同一学历（学位）继续教育的扣除期限最长不能超过48个月，入学时间起为2020年1月的扣除期限已于"
         "2023年12月届满，2024年度不能再扣除"},
        {"degree admitted in the year", 0, "2024-09-01", "2024-09-01..2024-12-31"},
        {"certificate of the year", 1, "2024-12-31", "2024-01-01..2024-12-31"},
        {"certificate of last year", 1, "2023-12-31",
         "【继续教育】第1行：职业资格继续教育在取得证书的当年扣除，【发证(批准)日期】2023-12-31不在扣除年度2024年内"},
        {"loan ends in November", 2, "2004-12-20", "2024-01-01..2024-11-30"},
        {"loan ends in January", 2, "2004-02-29", "2024-01-01..2024-01-31"},
        {"loan ended last November", 2, "2003-12-20",
         "【住房贷款利息】第1行：住房贷款利息的扣除期限最长不能超过240个月，首次还款日期为2003-12-20的贷款的扣除期限已于"
         "2023年11月届满，2024年度不能再扣除"},
    };
    IPtr<INsrItem> nsr = Staff("P1");
    IPtr<IARU_ZXFJKC_JXJYManager> jxjy = GetZXFJKCJXJYManager();
    IPtr<IARU_ZXFJKC_ZFDKZCManager> zfdk = GetZXFJKCZFDKZCManager();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const bool loan = c.Section == 2;
        IPtr<IARU_ZXFJKC_SBZB> zb = loan ? zfdk->NewZB() : jxjy->NewZB();
        zb->SetNsrItem(nsr.get());
        zb->SetKCND("2024");
        IPtr<IARU_ZXFJKC_SBMXB> row = loan ? zfdk->NewMXB() : jxjy->NewJXJYMXB(c.Section);
        row->SetNsrId("P1");
        row->SetSource("1");
        const std::pair<const char*, const char*> props[3][5] = {
            {{"RXSJ", c.Date}, {"BYSJ", "2026-06-30"}, {"JYJD", "20"}},
            {{"JXJYLX", "21"}, {"ZSQDSJ", c.Date}, {"ZSMC", "10001"}, {"ZSBH", "ZS-1"}, {"FZJG", "人社局"}},
            {{"FWZSLX", "1"}, {"FWZSBH", "FZ-1"}, {"KCBL", "100"}}};
        for (const auto& [prop, value] : props[c.Section])
            if (prop) row->SetPropAsTextByName(prop, value);
        if (IPtr<IARU_ZXFJKC_ZFDKZCMXB> house = Supports<IARU_ZXFJKC_ZFDKZCMXB>(row)) {
            house->GetSYDLoan()->SetDKFS("2");
            Supports<IBusinessObject>(house->GetSYDLoan())->SetPropAsTextByName("SCHKRQ", c.Date);
            house->GetSYDLoan()->SetDKQX(360);
        }
        IPtr<IARU_ZXFJKC_JXJYZB> courses = Supports<IARU_ZXFJKC_JXJYZB>(zb);
        (courses ? (c.Section == 0 ? courses->GetXLJYItems() : courses->GetFXLJYItems()) : zb->GetMXBItems())
            ->Add(row.get());
        if (std::string(c.Validity).find("..") == std::string::npos) {
            EXPECT_NE(zb->VerifyProp(""), 0);
            EXPECT_EQ(zb->GetLastError()->GetErrorMsg(), c.Validity);
            continue;
        }
        ASSERT_EQ(zb->VerifyProp(""), 0) << zb->GetLastError()->GetErrorMsg();
        EXPECT_EQ(IsoDate(row->GetKCYXQQ()) + ".." + IsoDate(row->GetKCYXQZ()), c.Validity);
    }
}

// The support of the elderly per month: 2,000 (a sibling's share 1,000)
// up to 2022, 3,000 (1,500) from 2023.
TEST_F(DeductionServices, ElderlySupportFollowsTheYearsFigures) {
    IPtr<INsrItem> nsr = Staff("P1");
    struct {
        const char* Year;
        const char* NSRSF;
        int Amount;
        bool Accepted;
    } cases[] = {{"2022", "10", 2000, true},  {"2022", "10", 3000, false}, {"2023", "10", 3000, true},
                 {"2023", "10", 2000, false}, {"2022", "20", 1000, true},  {"2022", "20", 1500, false},
                 {"2023", "20", 1500, true},  {"2023", "20", 1600, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Year) + " " + c.NSRSF + " " + IntToStr(c.Amount));
        IPtr<IARU_ZXFJKC_SBZB> zb = Build(*kKinds[4].Manager(), kKinds[4], nsr.get());
        zb->SetKCND(c.Year);
        for (IPtr<IARU_ZXFJKC_SBMXBItems>& section : Sections(*zb))
            for (int i = 0; i < section->GetCount(); ++i) {
                section->GetMXB(i)->SetPropAsTextByName("KCYXQQ", std::string(c.Year) + "-02-01");
                section->GetMXB(i)->SetPropAsTextByName("KCYXQZ", std::string(c.Year) + "-12-31");
            }
        IPtr<IARU_ZXFJKC_SYLRZB> elderly = Supports<IARU_ZXFJKC_SYLRZB>(zb);
        elderly->SetNSRSF(c.NSRSF);
        elderly->SetBNDYKCJE(Currency(c.Amount));
        EXPECT_EQ(zb->VerifyProp("") == 0, c.Accepted) << zb->GetLastError()->GetErrorMsg();
    }
}

// ---- children's validity ---------------------------------------------------------

TEST_F(DeductionServices, CheckMXBGivesTheMonthsOfTheYear) {
    IPtr<IARU_ZXFJKC_ZNJYManager> znjy = GetZXFJKCZNJYManager();
    IPtr<IARU_ZXFJKC_SBMXB> row = znjy->NewMXB();
    row->SetPropAsTextByName("SJYJD", "10");
    row->SetPropAsTextByName("ZNCSNY", "2019-06-15");
    ASSERT_EQ(znjy->CheckMXB("2022", row), 0) << znjy->GetLastError()->GetErrorMsg();
    EXPECT_EQ(IsoDate(row->GetKCYXQQ()) + " " + IsoDate(row->GetKCYXQZ()), "2022-06-01 2022-12-31");
    // Education that ended the year before leaves nothing.
    row->SetPropAsTextByName("SJYJD", "20");
    row->SetPropAsTextByName("SJYRQQ", "2018-09-01");
    row->SetPropAsTextByName("SJYRQZ", "2021-06-30");
    EXPECT_EQ(znjy->CheckMXB("2022", row), -1);
    row->SetPropAsTextByName("SJYRQZ", "2022-07-31");
    ASSERT_EQ(znjy->CheckMXB("2022", row), 0);
    EXPECT_EQ(IsoDate(row->GetKCYXQQ()) + " " + IsoDate(row->GetKCYXQZ()), "2022-01-01 2022-07-31");

    IPtr<IARU_ZXFJKC_YYZHManager> yyzh = GetZXFJKCYYZHManager();
    IPtr<IARU_ZXFJKC_SBMXB> infant = yyzh->NewMXB();
    infant->SetPropAsTextByName("ZNCSNY", "2020-05-10");
    ASSERT_EQ(yyzh->CheckMXB("2023", infant), 0) << yyzh->GetLastError()->GetErrorMsg();
    EXPECT_EQ(IsoDate(infant->GetKCYXQQ()) + " " + IsoDate(infant->GetKCYXQZ()), "2023-01-01 2023-04-30");
    infant->SetPropAsTextByName("ZNCSNY", "2019-12-10");
    EXPECT_EQ(yyzh->CheckMXB("2023", infant), -1);
    infant->SetPropAsTextByName("ZNCSNY", "2023-08-02");
    ASSERT_EQ(yyzh->CheckMXB("2023", infant), 0);
    EXPECT_EQ(IsoDate(infant->GetKCYXQQ()) + " " + IsoDate(infant->GetKCYXQZ()), "2023-08-01 2023-12-31");
}

// The editors refresh a child's row after its ID type or number changed: a
// resident ID number gives the birth date, anything else leaves it.
TEST_F(DeductionServices, AChildsBirthDateFollowsAResidentIDNumber) {
    struct {
        const char* Type;
        const char* Number;
        const char* Birth;
    } cases[] = {{"201", "11010520190615123X", "2019-06-15"},
                 {"201", "110105190615123", "1919-06-15"},
                 {"201", "11010520191315123X", "2018-02-03"},  // no date in it: kept
                 {"208", "11010520190615123X", "2018-02-03"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Type) + " " + c.Number);
        IPtr<IARU_ZXFJKC_ZNJYMXB> child = Supports<IARU_ZXFJKC_ZNJYMXB>(GetZXFJKCZNJYManager()->NewMXB());
        IPtr<IARU_ZXFJKC_YYZHMXB> infant = Supports<IARU_ZXFJKC_YYZHMXB>(GetZXFJKCYYZHManager()->NewMXB());
        ASSERT_TRUE(child && infant);
        for (IARU_ZXFJKC_SBMXB* row : {static_cast<IARU_ZXFJKC_SBMXB*>(child.get()),
                                       static_cast<IARU_ZXFJKC_SBMXB*>(infant.get())}) {
            row->SetPropAsTextByName("ZNCSNY", "2018-02-03");
            row->SetPropAsTextByName("ZNZZLX", c.Type);
            row->SetPropAsTextByName("ZNZZHM", c.Number);
        }
        child->RefreshByID();
        infant->RefreshByID();
        EXPECT_EQ(IsoDate(child->GetZNCSNY()), c.Birth);
        EXPECT_EQ(IsoDate(infant->GetZNCSNY()), c.Birth);
    }
}

// ---- the person's save and deletion ---------------------------------------------

class PersonSaves : public DeductionServices {
protected:
    // A person with two children saved through the person manager.
    IPtr<IARU_ZXFJKC_ZRRXXItem> SavedPerson(const std::string& nsrid) {
        IPtr<INsrItem> nsr = Staff(nsrid);
        IPtr<IARU_ZXFJKC_ZRRXXItem> person;
        EXPECT_EQ(persons_->LoadItem("2023", nsr.get(), person), 0);
        IPtr<IARU_ZXFJKC_SBZB> zb = Build(*kKinds[0].Manager(), kKinds[0], nsr.get());
        person->SetZNJYZB(Supports<IARU_ZXFJKC_ZNJYZB>(zb).get());
        EXPECT_EQ(persons_->SaveItem(person.get(), "SAVETYPE=INSERT;"), 0) << persons_->GetLastError()->GetErrorMsg();
        IPtr<IARU_ZXFJKC_ZRRXXItem> back;
        EXPECT_EQ(persons_->LoadItem("2023", nsr.get(), back), 0);
        return back;
    }
    IPtr<IARU_ZXFJKC_ZRRXXItems> List(std::initializer_list<IPtr<IARU_ZXFJKC_ZRRXXItem>> persons) {
        IPtr<IARU_ZXFJKC_ZRRXXItems> list = persons_->NewItems();
        for (const auto& p : persons) list->Add(p.get());
        return list;
    }
    std::string ResultFile() {
        IPtr<IErrorInfo> e = persons_->GetLastError();
        if (e->GetErrorCode() != 2) return "code " + IntToStr(e->GetErrorCode()) + ": " + e->GetErrorMsg();
        std::ifstream in(e->GetErrorMsg());
        std::stringstream text;
        text << in.rdbuf();
        std::filesystem::remove(e->GetErrorMsg());
        return text.str();
    }
};

TEST_F(PersonSaves, TaxpayersRowsAreNeitherChangedNorDeleted) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> person = SavedPerson("P1");
    install_->Exec("UPDATE ARU_ZXFJKC_ZNJYMXB SET SJLY = '0' WHERE XH = 1");
    ASSERT_EQ(persons_->LoadItem("2023", person->GetNsrItem().get(), person), 0);
    const std::string before = Dump();

    IPtr<IARU_ZXFJKC_SBMXB> taxpayers = person->GetZNJYZB()->GetMXBItems()->GetMXB(0);
    ASSERT_EQ(taxpayers->GetSource(), "0");
    EXPECT_TRUE(person->HasTaxpayerCollected());
    taxpayers->SetPropAsTextByName("ZNXM", "改名");
    EXPECT_EQ(persons_->SaveItem(person.get(), "SAVETYPE=UPDATE;"), -1);
    EXPECT_NE(persons_->GetLastError()->GetErrorMsg().find("纳税人自行采集"), std::string::npos);
    EXPECT_EQ(Dump(), before);

    ASSERT_EQ(persons_->LoadItem("2023", person->GetNsrItem().get(), person), 0);
    person->GetZNJYZB()->GetMXBItems()->Delete(0);
    EXPECT_EQ(persons_->SaveItem(person.get(), "SAVETYPE=UPDATE;"), -1);
    EXPECT_EQ(Dump(), before);

    EXPECT_EQ(persons_->DeleteItems(List({person}).get(), "SAVETYPE=DELETE;", nullptr), -1);
    const std::string result = ResultFile();
    EXPECT_NE(result.find("员工P1"), std::string::npos) << result;
    EXPECT_NE(result.find("纳税人自行采集"), std::string::npos) << result;
    EXPECT_EQ(Dump(), before);

    // The agent's own row beside it may still change.
    ASSERT_EQ(persons_->LoadItem("2023", person->GetNsrItem().get(), person), 0);
    person->GetZNJYZB()->GetMXBItems()->GetMXB(1)->SetPropAsTextByName("JDXX", "新学校");
    EXPECT_EQ(persons_->SaveItem(person.get(), "SAVETYPE=UPDATE;"), 0) << persons_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Value("SELECT JDXX FROM ARU_ZXFJKC_ZNJYMXB WHERE SJLY = '1'"), "新学校");
    EXPECT_EQ(install_->Value("SELECT ZNXM FROM ARU_ZXFJKC_ZNJYMXB WHERE SJLY = '0'"), "ZNXM-0");
}

TEST_F(PersonSaves, SubmittedRowsStayMarkedUntilSubmitted) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> person = SavedPerson("P1");
    install_->Exec("UPDATE ARU_ZXFJKC_ZNJYMXB SET SBXH = 'S1' WHERE XH = 1");
    install_->Exec("UPDATE ARU_ZXFJKC_ZRRXXB SET SBBZ = 2");
    ASSERT_EQ(persons_->LoadItem("2023", person->GetNsrItem().get(), person), 0);
    EXPECT_EQ(person->GetSBBZ(), 2);
    EXPECT_EQ(person->GetSBBZText(), "报送成功");
    EXPECT_EQ(person->GetZNJY(), 2);
    EXPECT_EQ(person->GetZNJYZB()->GetMXBItems()->GetMXB(0)->GetSubmitKey(), "S1");
    EXPECT_EQ(person->GetZNJYZB()->GetMXBItems()->GetMXB(1)->GetSubmitKey(), "");

    // A change to the submitted row marks it modified and dates it; the
    // person is to submit again.
    install_->Exec("UPDATE ARU_ZXFJKC_ZNJYMXB SET GXSJ = '2023-01-01 08:00:00'");
    ASSERT_EQ(persons_->LoadItem("2023", person->GetNsrItem().get(), person), 0);
    person->GetZNJYZB()->GetMXBItems()->GetMXB(0)->SetPropAsTextByName("JDXX", "转学");
    ASSERT_EQ(persons_->SaveItem(person.get(), "SAVETYPE=UPDATE;"), 0) << persons_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Value("SELECT CZBZ FROM ARU_ZXFJKC_ZNJYMXB WHERE SBXH = 'S1'"), "1");
    EXPECT_NE(install_->Value("SELECT GXSJ FROM ARU_ZXFJKC_ZNJYMXB WHERE SBXH = 'S1'"), "2023-01-01 08:00:00");
    EXPECT_EQ(install_->Value("SELECT GXSJ || CZBZ FROM ARU_ZXFJKC_ZNJYMXB WHERE SBXH = ''"), "2023-01-01 08:00:000");
    EXPECT_EQ(install_->Value("SELECT SBBZ FROM ARU_ZXFJKC_ZRRXXB"), "0");

    ASSERT_EQ(persons_->DeleteItems(List({person}).get(), "SAVETYPE=DELETE;", nullptr), 0);
    EXPECT_EQ(persons_->GetLastError()->GetErrorMsg(), "成功删除1条记录。");
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYMXB"), 1);
    EXPECT_EQ(install_->Value("SELECT CZBZ || SBXH FROM ARU_ZXFJKC_ZNJYMXB"), "2S1");
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZRRXXB"), 1);

    IPtr<IARU_ZXFJKC_ZRRXXItem> never = SavedPerson("P2");
    ASSERT_EQ(persons_->DeleteItems(List({never}).get(), "SAVETYPE=DELETE;", nullptr), 0);
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYMXB", "NSRID = 'P2'"), 0);
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYZB", "NSRID = 'P2'"), 0);
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZRRXXB", "NSRID = 'P2'"), 0);
}

TEST_F(PersonSaves, DeletionGoesPersonByPerson) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> a = SavedPerson("P1"), b = SavedPerson("P2"), c = SavedPerson("P3");
    install_->Exec("UPDATE ARU_ZXFJKC_ZRRXXB SET SBBZ = 1 WHERE NSRID = 'P2'");
    ASSERT_EQ(persons_->LoadItem("2023", b->GetNsrItem().get(), b), 0);
    EXPECT_EQ(persons_->DeleteItems(List({a, b, c}).get(), "SAVETYPE=DELETE;", nullptr), 0);
    const std::string result = ResultFile();
    EXPECT_NE(result.find("成功删除2条记录"), std::string::npos) << result;
    EXPECT_NE(result.find("员工P2（IDP2）：待反馈"), std::string::npos) << result;
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYMXB", "NSRID = 'P2'"), 2);
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYMXB"), 2);
    EXPECT_EQ(persons_->DeleteItems(List({a}).get(), "SAVETYPE=INSERT;", nullptr), -1);
}

TEST_F(PersonSaves, AFailingTableLeavesEveryTableAsItWas) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> person = SavedPerson("P1");
    install_->Exec("UPDATE ARU_ZXFJKC_ZRRXXB SET SBBZ = 2");
    install_->Exec("UPDATE ARU_ZXFJKC_ZNJYZB SET SBBZ = 2");
    ASSERT_EQ(persons_->LoadItem("2023", person->GetNsrItem().get(), person), 0);
    const std::string before = Dump();

    person->GetZNJYZB()->GetMXBItems()->GetMXB(0)->SetPropAsTextByName("JDXX", "改过");
    IPtr<INsrItem> nsr = person->GetNsrItem();
    person->SetJXJYZB(Supports<IARU_ZXFJKC_JXJYZB>(Build(*kKinds[1].Manager(), kKinds[1], nsr.get())).get());
    person->SetZFDKZB(Supports<IARU_ZXFJKC_ZFDKZCZB>(Build(*kKinds[2].Manager(), kKinds[2], nsr.get())).get());
    // The third table written is the loan's.
    install_->Exec("CREATE TRIGGER FAIL_LOAN BEFORE INSERT ON ARU_ZXFJKC_ZFDKZCMXB BEGIN SELECT RAISE(ABORT, "
                   "'disk full'); END");
    EXPECT_EQ(persons_->SaveItem(person.get(), "SAVETYPE=UPDATE;"), -1);
    EXPECT_NE(persons_->GetLastError()->GetErrorMsg().find("disk full"), std::string::npos);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(install_->Value("SELECT SBBZ FROM ARU_ZXFJKC_ZRRXXB"), "2");

    install_->Exec("DROP TRIGGER FAIL_LOAN");
    ASSERT_EQ(persons_->SaveItem(person.get(), "SAVETYPE=UPDATE;"), 0) << persons_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZFDKZCMXB"), 1);
    EXPECT_EQ(install_->Value("SELECT SBBZ FROM ARU_ZXFJKC_ZNJYZB"), "0");
    EXPECT_EQ(install_->Value("SELECT SBBZ FROM ARU_ZXFJKC_ZRRXXB"), "0");
}

TEST_F(PersonSaves, TheFamilyKeepsOneSpouse) {
    IPtr<IARU_ZXFJKC_JTCYManger> family = GetZXFJKCJTCYManager();
    ASSERT_TRUE(family);
    IPtr<INsrItem> nsr = Staff("P1");
    IPtr<IARU_ZXFJKC_NsrJTItem> none;
    ASSERT_EQ(family->LoadFamilyItem("2023", nsr.get(), nullptr, none), 0);
    EXPECT_FALSE(none);

    IPtr<IARU_ZXFJKC_NsrJTItem> record = family->NewFamilyItem();
    record->SetNsrItem(nsr.get());
    record->SetKCND("2023");
    record->SetHasSpouse(true);
    IPtr<IARU_ZXFJKC_JTCYItem> spouse = family->NewSpouseItem(nsr.get());
    spouse->SetXM("配偶");
    spouse->SetZZLX("201");
    spouse->SetZZHM("110105198503151230");
    spouse->SetGJDQ("156");
    record->GetMembers()->Add(spouse.get());
    ASSERT_EQ(family->SaveFamilyItem(record.get()), 0) << family->GetLastError()->GetErrorMsg();

    IPtr<IARU_ZXFJKC_NsrJTItem> back;
    ASSERT_EQ(family->LoadFamilyItem("2023", nsr.get(), nullptr, back), 0);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->GetHasSpouse());
    IPtr<IARU_ZXFJKC_JTCYItem> found = back->GetMembers()->FindByZZ("201", "110105198503151230");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetXM() + found->GetGJDQ(), "配偶156");

    IPtr<IARU_ZXFJKC_JTCYItem> second = family->NewSpouseItem(nsr.get());
    second->Assign(spouse.get());
    second->SetZZHM("11010520190615123X");
    back->GetMembers()->Add(second.get());
    EXPECT_NE(family->SaveFamilyItem(back.get()), 0);
    EXPECT_NE(family->GetLastError()->GetErrorMsg().find("一位配偶"), std::string::npos);
    spouse->SetGJDQ("840");
    EXPECT_EQ(spouse->Verify("VERIFY_PROP=GJDQ;"), -1);
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_JTCYB"), 1);
}

// The store's statements stay prepared on the connection from save to save:
// each save binds its own person, and a closed connection prepares them anew.
TEST_F(PersonSaves, SavesBindTheirOwnPersonAndRunOnAfterTheConnectionClosed) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> first = SavedPerson("P1");
    ASSERT_TRUE(GetGlobalDBMechanism()->CloseConnection());
    IPtr<IARU_ZXFJKC_ZRRXXItem> second = SavedPerson("P2");
    ASSERT_TRUE(first && second);
    for (const char* nsrid : {"P1", "P2"}) {
        const std::string person = std::string("NSRID = '") + nsrid + "'";
        EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYMXB", person), 2) << nsrid;
        EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYZB", person), 1) << nsrid;
        EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZRRXXB", person + " AND SBBZ = 0"), 1) << nsrid;
    }

    first->GetZNJYZB()->GetMXBItems()->GetMXB(1)->SetPropAsTextByName("JDXX", "新学校");
    ASSERT_TRUE(GetGlobalDBMechanism()->CloseConnection());
    ASSERT_EQ(persons_->SaveItem(first.get(), "SAVETYPE=UPDATE;"), 0) << persons_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Value("SELECT group_concat(NSRID || ':' || JDXX, ',') FROM (SELECT NSRID, JDXX FROM "
                              "ARU_ZXFJKC_ZNJYMXB WHERE JDXX = '新学校' ORDER BY NSRID)"),
              "P1:新学校");
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYMXB"), 4);
    IPtr<IARU_ZXFJKC_ZRRXXItem> back;
    ASSERT_EQ(persons_->LoadItem("2023", second->GetNsrItem().get(), back), 0);
    EXPECT_EQ(back->GetZNJYZB()->GetMXBItems()->GetCount(), 2);
}

// The amounts the wage pre-fill reads, of the records the office holds
// only (never submitted, nothing is pre-filled): children 2,000 a month
// from 2023, 1,000 before, by the share; a work city the dictionary does
// not list takes 800.
TEST_F(PersonSaves, DeductionAmountsFollowTheRowsAndTheYear) {
    IPtr<IARU_ZXFJKC_CategoryManager> category = GetZXFJKCCategoryManager();
    IPtr<IARU_ZXFJKC_ZRRXXItem> person = SavedPerson("P1");
    IPtr<IARU_ZXFJKC_SBZB> rent = Build(*kKinds[3].Manager(), kKinds[3], person->GetNsrItem().get());
    rent->GetMXBItems()->GetMXB(0)->SetPropAsTextByName("GZCS", "110100");
    ASSERT_TRUE(rent->SaveData(0)) << rent->GetLastError()->GetErrorMsg();
    install_->Exec("INSERT INTO ARU_ZXFJKC_KCJEB (KJYWRID, NSRID, BSND, KCLX, KCJE) VALUES (7, 'P1', '2023', 'old', 9)");

    ASSERT_TRUE(category->RecalcDeductionAmounts(nullptr, "2023", nullptr)) << category->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_KCJEB"), 0) << "nothing submitted, nothing to pre-fill";
    install_->Exec("UPDATE ARU_ZXFJKC_ZNJYMXB SET SBXH = 'S-1'");
    install_->Exec("UPDATE ARU_ZXFJKC_ZFZJZCMXB SET SBXH = 'S-1'");
    install_->Exec("INSERT INTO ARU_ZXFJKC_KCJEB (KJYWRID, NSRID, BSND, KCLX, KCJE) VALUES (7, 'P1', '2023', 'old', 9)");
    ASSERT_TRUE(category->RecalcDeductionAmounts(nullptr, "2023", nullptr)) << category->GetLastError()->GetErrorMsg();
    IPtr<IZXFJKCCodeDict> codes = GetCodeDictService()->GetZXFJKCCodeDict();
    const auto amounts = [&](const std::string& code) {
        std::string out;
        IPtr<IDBQuery> q = install_->DB()->NewQuery();
        EXPECT_TRUE(q->OpenSQL(FormatSQL("SELECT KCJE, YDBZ, KCYXQQ, KCYXQZ FROM ARU_ZXFJKC_KCJEB WHERE KCLX = %q "
                                         "ORDER BY KCJE",
                                         {code})));
        for (; !q->Eof(); q->Next())
            out += Currency(q->GetFields()->GetField(0)->AsCurrency()).ToString(0) + "/" +
                   q->GetFields()->GetField(1)->GetAsString() + " " + q->GetFields()->GetField(2)->GetAsString() +
                   ".." + q->GetFields()->GetField(3)->GetAsString() + ";";
        return out;
    };
    EXPECT_EQ(amounts(codes->GetZXFJKCDM_0201()), "1000/1 2023-02-01..2023-11-30;1000/1 2023-02-01..2023-11-30;");
    EXPECT_EQ(amounts(codes->GetZXFJKCDM_0205()), "800/1 2023-02-01..2023-11-30;1500/1 2023-02-01..2023-11-30;");
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_KCJEB", "KCLX = 'old'"), 0);

    install_->Exec("UPDATE ARU_ZXFJKC_ZNJYMXB SET BSND = '2022', KCYXQQ = '2022-01-01', KCYXQZ = '2022-12-31'");
    install_->Exec("UPDATE ARU_ZXFJKC_ZFZJZCMXB SET BSND = '2022'");
    install_->Exec("UPDATE ARU_ZXFJKC_ZRRXXB SET BSND = '2022'");
    IPtr<INsrItems> only = GetTaxNsrManager()->NewNsrItems();
    only->Add(person->GetNsrItem().get());
    ASSERT_TRUE(category->RecalcDeductionAmounts(only.get(), "2022", nullptr)) << category->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_KCJEB", "BSND = '2022' AND KCLX = '" + codes->GetZXFJKCDM_0201() +
                                                      "' AND KCJE = 500"),
              2);
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_KCJEB", "BSND = '2023'"), 4);
}

// Rows kept before their kind's time limit was applied are deducted within
// it: a degree up to its 48th month, a loan up to its 240th (or its own
// shorter term), a degree or loan whose limit ended before the year and a
// qualification of another year not at all.
TEST_F(PersonSaves, TheAmountsOfStoredRowsKeepTheTimeLimits) {
    install_->Exec("INSERT INTO ARU_ZXFJKC_ZRRXXB (KJYWRID, BSND, NSRID, SBBZ) VALUES (7, '2025', 'P1', 2)");
    const char* inserts[] = {
        "INSERT INTO ARU_ZXFJKC_JXJYMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, JYJD, RXSJ, BYSJ, ZSQDSJ, KCYXQQ, "
        "KCYXQZ, SJLY, CZBZ) VALUES (7, 'P1', '2025', 'J1', 0, 1, '20', '2021-05-01', '2026-06-30', '', '2025-01-01', "
        "'2025-12-31', '1', 0), (7, 'P1', '2025', 'J2', 0, 2, '14', '2020-12-01', '2026-06-30', '', '2025-01-01', "
        "'2025-12-31', '1', 0), (7, 'P1', '2025', 'J3', 1, 1, '', '', '', '2024-11-02', '2025-01-01', '2025-12-31', "
        "'1', 0), (7, 'P1', '2025', 'J4', 1, 2, '', '', '', '2025-03-02', '2025-01-01', '2025-12-31', '1', 0)",
        "INSERT INTO ARU_ZXFJKC_ZFDKZCMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, FWZSBH, KCBL, GJJ_SCHKRQ, GJJ_DKQX, "
        "SYD_SCHKRQ, SYD_DKQX, KCYXQQ, KCYXQZ, SJLY, CZBZ) VALUES (7, 'P1', '2025', 'D1', 0, 1, 'FZ-1', 100, "
        "'2005-03-10', 300, '0100-01-01', 0, '2025-01-01', '2025-12-31', '1', 0), (7, 'P1', '2025', 'D2', 0, 2, "
        "'FZ-2', 100, '2004-12-10', 0, '2005-06-01', 0, '2025-01-01', '2025-12-31', '1', 0), (7, 'P1', '2025', 'D3', "
        "0, 3, 'FZ-3', 100, '2004-12-10', 0, '', 0, '2025-01-01', '2025-12-31', '1', 0), (7, 'P1', '2025', 'D4', 0, "
        "4, 'FZ-4', 100, '', 0, '', 0, '2025-01-01', '2025-12-31', '1', 0)",
    };
    for (const char* sql : inserts) install_->Exec(sql);
    // Submitted: only what the office holds is deducted.
    install_->Exec("UPDATE ARU_ZXFJKC_JXJYMXB SET SBXH = 'S-' || MXID");
    install_->Exec("UPDATE ARU_ZXFJKC_ZFDKZCMXB SET SBXH = 'S-' || MXID");
    ASSERT_TRUE(GetZXFJKCCategoryManager()->RecalcDeductionAmounts(nullptr, "2025", nullptr))
        << GetZXFJKCCategoryManager()->GetLastError()->GetErrorMsg();
    IPtr<IZXFJKCCodeDict> codes = GetCodeDictService()->GetZXFJKCCodeDict();
    const auto amounts = [&](const std::string& code) {
        return install_->Value(FormatSQL("SELECT GROUP_CONCAT(KCYXQQ || '..' || KCYXQZ || ' ' || YDBZ, ';') FROM "
                                         "(SELECT * FROM ARU_ZXFJKC_KCJEB WHERE KCLX = %q ORDER BY KCYXQZ, YDBZ)",
                                         {code}));
    };
    // The degree of 2021-05 to April, that of 2020-12 ended; the
    // qualification of 2025 once.
    EXPECT_EQ(amounts(codes->GetZXFJKCDM_0202()), "2025-01-01..2025-04-30 1;2025-01-01..2025-12-31 0");
    // The first loan to its 240th month; the second house by its commercial
    // loan of 2005-06; the third ended; the fourth without dates as stored.
    EXPECT_EQ(amounts(codes->GetZXFJKCDM_0204()),
              "2025-01-01..2025-02-28 1;2025-01-01..2025-05-31 1;2025-01-01..2025-12-31 1");
}

// ---- the list --------------------------------------------------------------------

TEST_F(DeductionServices, TheListIsReadAPageAtATime) {
    IPtr<IDBMechanism> db = install_->DB();
    ASSERT_TRUE(db->BeginTrans());
    for (int i = 0; i < 2500; ++i) {
        const std::string number = std::string(4 - IntToStr(i).size(), '0') + IntToStr(i), id = "P" + number;
        install_->Exec(FormatSQL("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, XM, ZZLX, ZZHM) VALUES "
                                 "(%d, %q, %q, %q, '201', %q)",
                                 {kAgent, id, number, "员工" + id, "ID" + id}));
        install_->Exec(FormatSQL("INSERT INTO ARU_ZXFJKC_ZRRXXB (KJYWRID, BSND, NSRID, SBBZ) VALUES (%d, '2023', %q, %d)",
                                 {kAgent, id, i % 10 == 0 ? 1 : 0}));
    }
    install_->Exec(FormatSQL("INSERT INTO ARU_ZXFJKC_ZNJYMXB (KJYWRID, BSND, NSRID, MXID, SJLY) VALUES "
                             "(%d, '2023', 'P0001', 'M1', '1'), (%d, '2023', 'P0001', 'M2', '1')",
                             {kAgent, kAgent}));
    ASSERT_TRUE(db->CommitTrans());

    IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> condition = persons_->NewQueryCondition();
    condition->SetKCND("2023");
    IPtr<IARU_ZXFJKC_ZRRXXItems> list;
    ASSERT_EQ(persons_->LoadData(list, condition.get(), nullptr), 0) << persons_->GetLastError()->GetErrorMsg();
    IPtr<IPageInfo> pages = persons_->GetPageInfo();
    pages->SetPageSize(1000);
    EXPECT_EQ(pages->GetRecordCount(), 2500);
    EXPECT_EQ(pages->GetPageCount(), 3);
    EXPECT_EQ(pages->GetPageIndex(), 1);
    EXPECT_EQ(persons_->GetItems().get(), list.get());
    ASSERT_EQ(list->GetCount(), 1000);
    EXPECT_EQ(list->GetZRRXX(1)->GetNsrItem()->GetXM(), "员工P0001");
    EXPECT_EQ(list->GetZRRXX(1)->GetZNJY(), 2);
    EXPECT_EQ(list->GetZRRXX(1)->GetSBBZText(), "待报送");
    EXPECT_TRUE(pages->NextPage());
    EXPECT_TRUE(pages->NextPage());
    EXPECT_EQ(list->GetCount(), 500);
    EXPECT_EQ(list->GetZRRXX(499)->GetNsrId(), "P2499");
    EXPECT_FALSE(pages->NextPage());

    condition->SetState(0, false);
    condition->SetState(2, false);
    condition->SetState(3, false);
    condition->SetState(5, false);
    ASSERT_EQ(persons_->LoadData(list, condition.get(), nullptr), 0);
    EXPECT_EQ(pages->GetRecordCount(), 250);
    for (int i = 0; i < list->GetCount(); ++i) EXPECT_EQ(list->GetZRRXX(i)->GetSBBZ(), 1);

    condition->Reset();
    condition->SetKCND("2023");
    condition->SetXM(" 员工P012 ");
    ASSERT_EQ(persons_->LoadData(list, condition.get(), nullptr), 0);
    EXPECT_EQ(pages->GetRecordCount(), 10);
    condition->SetKCND("");
    EXPECT_EQ(persons_->LoadData(list, condition.get(), nullptr), -1);
}

// Pages read after the key of the page before give the rows the whole ordered
// list gives at their places: persons without a staff number (first in the
// order), persons sharing one, walking on, back, jumping and from the end.
TEST_F(DeductionServices, PagesAfterAKeyHoldTheRowsOfTheirPlaceInTheList) {
    IPtr<IDBMechanism> db = install_->DB();
    ASSERT_TRUE(db->BeginTrans());
    for (int i = 0; i < 23; ++i) {
        const std::string id = "Q" + IntToStr(100 + i);
        // Five without a number, then pairs of persons sharing one.
        const std::string gh = i < 5 ? "NULL" : FormatSQL("%q", {"G" + IntToStr(50 - i / 2)});
        install_->Exec(FormatSQL("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, XM, ZZLX, ZZHM) VALUES "
                                 "(%d, %q, ",
                                 {kAgent, id}) +
                       gh + FormatSQL(", %q, '201', %q)", {"员工" + id, "ID" + id}));
        install_->Exec(FormatSQL("INSERT INTO ARU_ZXFJKC_ZRRXXB (KJYWRID, BSND, NSRID, SBBZ) VALUES (%d, '2023', %q, 0)",
                                 {kAgent, id}));
    }
    ASSERT_TRUE(db->CommitTrans());
    std::vector<std::string> ordered;
    IPtr<IDBQuery> q = db->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT NSRID FROM ARU_NSRJCXXZB ORDER BY GH, NSRID"));
    for (; !q->Eof(); q->Next()) ordered.push_back(q->GetFields()->FieldByName("NSRID")->GetAsString());
    q->Close();

    IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> condition = persons_->NewQueryCondition();
    condition->SetKCND("2023");
    IPtr<IARU_ZXFJKC_ZRRXXItems> list;
    ASSERT_EQ(persons_->LoadData(list, condition.get(), nullptr), 0) << persons_->GetLastError()->GetErrorMsg();
    IPtr<IPageInfo> pages = persons_->GetPageInfo();
    pages->SetPageSize(4);
    ASSERT_EQ(pages->GetPageCount(), 6);
    auto expectPage = [&](int index) {
        SCOPED_TRACE("page " + IntToStr(index));
        ASSERT_EQ(pages->GetPageIndex(), index);
        std::vector<std::string> shown, expected;
        for (int i = 0; i < list->GetCount(); ++i) shown.push_back(list->GetZRRXX(i)->GetNsrId());
        for (size_t i = (index - 1) * 4; i < ordered.size() && i < size_t(index) * 4; ++i) expected.push_back(ordered[i]);
        EXPECT_EQ(shown, expected);
    };
    expectPage(1);
    // The last pages chosen from the first: read from the end.
    for (int index : {6, 5}) {
        pages->GotoPage(index);
        expectPage(index);
    }
    ASSERT_TRUE(pages->NextPage());
    expectPage(6);
    pages->GotoPage(1);
    expectPage(1);
    for (int index = 2; index <= 6; ++index) {
        ASSERT_TRUE(pages->NextPage());
        expectPage(index);
    }
    ASSERT_TRUE(pages->PriorPage());
    expectPage(5);
    for (int index : {2, 6, 3, 1, 4}) {
        pages->GotoPage(index);
        expectPage(index);
    }
    pages->RebuildPage();
    expectPage(4);
    // A person gone before the page: the page rebuilt from its own start.
    install_->Exec(FormatSQL("DELETE FROM ARU_ZXFJKC_ZRRXXB WHERE NSRID = %q", {ordered[0]}));
    ordered.erase(ordered.begin());
    pages->GotoPage(2);
    pages->SetRecordCount(22);
    pages->GotoPage(1);
    pages->RebuildPage();
    expectPage(1);
    ASSERT_TRUE(pages->NextPage());
    expectPage(2);
}

// Every page of the list, the first, one after a key, one jumped to and one
// read from the end, finds its rows along an index in the list's order: no
// page sorts the year's persons or scans a table.
TEST_F(DeductionServices, APageOfTheListNeitherSortsNorScans) {
    IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> condition = persons_->NewQueryCondition();
    condition->SetKCND("2023");
    condition->SetXM("员工");
    kvhost::deduction::TPageStart after;
    after.After = true;
    kvhost::deduction::TPageStart jumped = after;
    jumped.Skip = 3000;
    kvhost::deduction::TPageStart fromEnd;
    fromEnd.FromEnd = true;
    fromEnd.Skip = 2000;
    for (const auto& start : {kvhost::deduction::TPageStart{}, after, jumped, fromEnd}) {
        const std::string sql = kvhost::deduction::PersonListPageSQL(kAgent, *condition, start, 1000);
        EXPECT_EQ(CostlyPlanSteps(*install_->DB(), sql), std::vector<std::string>{}) << sql;
    }
}

// ---- category manager ---------------------------------------------------------------

TEST_F(PersonSaves, TheCategoryManagerTellsTheStateOfTheDeductions) {
    IPtr<IARU_ZXFJKC_CategoryManager> category = GetZXFJKCCategoryManager();
    ASSERT_TRUE(category);
    EXPECT_TRUE(category->IsDownloadUpToDate("", 0));
    EXPECT_EQ(category->DownloadAll("QL=1;", nullptr), -1);
    EXPECT_FALSE(category->GetLastError()->GetErrorMsg().empty());
    IPtr<INsrItems> toDownload;
    // No employee the office knows: nothing to download.
    EXPECT_EQ(category->CheckBeforeDownload("", toDownload, nullptr), 2);
    EXPECT_TRUE(toDownload);
    EXPECT_FALSE(category->HasZXFJKCData(kAgent, "2023"));
    EXPECT_EQ(category->CheckBeforeDeclare("CurrYear=2023;", nullptr), 0);

    SavedPerson("P1");
    EXPECT_EQ(category->GetNsrDeclareState(), 1);
    EXPECT_TRUE(category->HasZXFJKCData(kAgent, "2023"));
    EXPECT_FALSE(category->HasZXFJKCData(kAgent, "2022"));
    EXPECT_NE(category->CheckBeforeDeclare("CurrYear=2023;", nullptr), 0);
    EXPECT_NE(category->GetLastError()->GetErrorMsg().find("员工P1（IDP1）"), std::string::npos);
    std::string result;
    int kind = 0;
    EXPECT_EQ(category->CheckBeforePrefill(kAgent, "2023", result, kind), 1);
    EXPECT_NE(result.find("员工P1"), std::string::npos);

    install_->Exec("UPDATE ARU_ZXFJKC_ZRRXXB SET SBBZ = 2");
    install_->Exec("UPDATE ARU_NSRJCXXZB SET ZRRDZDAH = 'DA1'");
    EXPECT_EQ(category->CheckBeforeDeclare("CurrYear=2023;", nullptr), 0);
    EXPECT_EQ(category->CheckBeforePrefill(kAgent, "2023", result, kind), 0);
    EXPECT_EQ(category->GetNsrDeclareState(), 0);
}

}  // namespace
}  // namespace kv::test
