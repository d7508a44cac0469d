// The kind editors of continuing education, housing loan, housing rent and
// support of the elderly over the host's deduction services: what each
// page shows of a person's record, the cell and field rules, what the
// taxpayer's own rows and the browse mode leave editable, and what reaches
// the person record for the save.
#include <algorithm>

#include "ZXFJKCViewTestUtil.h"
#include "f_CodeDictIntf.h"
#include "f_VstEditor.h"
#include "f_ZXFJKCEditLogic.h"
#include "f_ZXFJKCJXJYEditLogic.h"
#include "f_ZXFJKCSYLREditLogic.h"
#include "f_ZXFJKCZFDKEditLogic.h"
#include "f_ZXFJKCZFZJEditLogic.h"

#include <chrono>
#include <thread>

namespace kv::test {
namespace {

IPtr<ICodeDictService> Dicts() { return GetCodeDictService(); }

int Column(TZXFJKCGridKindLogic& kind, const std::string& prop) {
    const auto& cols = kind.Columns();
    for (size_t i = 0; i < cols.size(); ++i)
        if (prop == cols[i].Prop) return int(i);
    ADD_FAILURE() << prop;
    return -1;
}
bool Edit(TZXFJKCGridKindLogic& kind, int row, const std::string& prop, const std::string& text) {
    return kind.EndEdit(row, Column(kind, prop), text);
}
std::string Prop(TZXFJKCGridKindLogic& kind, int row, const std::string& prop) {
    return kind.Rows()[row]->GetPropAsTextByName(prop);
}
uint8_t EditorOf(TZXFJKCGridKindLogic& kind, int row, const std::string& prop) {
    return kind.EditorOf(row, Column(kind, prop));
}
void Set(IARU_ZXFJKC_SBMXB& row, std::initializer_list<std::pair<const char*, std::string>> values) {
    for (const auto& [prop, value] : values) row.SetPropAsTextByName(prop, value);
}

class ZXFJKCKinds : public ZXFJKCViewFixture {
protected:
    // The person record of a staff member as the editor loads it.
    IPtr<IARU_ZXFJKC_ZRRXXItem> Person(const std::string& nsrid, const std::string& year = "2024") {
        IPtr<IARU_ZXFJKC_ZRRXXItem> person;
        EXPECT_EQ(persons_->LoadItem(year, Staff(nsrid).get(), person), 0);
        return person;
    }
    std::string LastInfo() const { return Infos().empty() ? std::string() : Infos().back(); }
    // The address dictionary loads on a worker; its lists are empty until
    // then, and a load still running when the installation closes spoils
    // the next one's start.
    static IPtr<IJZDZCodeDict> Addresses() {
        IPtr<IJZDZCodeDict> dict = Dicts()->GetJZDZCodeDict();
        for (int i = 0; i < 600 && dict->GetProvincesNameListWithoutGAT().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return dict;
    }
};

// ---- continuing education ------------------------------------------------------------------------

class ZXFJKCJXJY : public ZXFJKCKinds {
protected:
    // A degree row and a qualification row, of the source and submit key.
    static void AddRows(IARU_ZXFJKC_JXJYZB& zb, const std::string& source, const std::string& sbxh) {
        IPtr<IARU_ZXFJKC_JXJYManager> mgr = GetZXFJKCJXJYManager();
        IPtr<IARU_ZXFJKC_SBMXB> degree = mgr->NewJXJYMXB(0), skill = mgr->NewJXJYMXB(1);
        Set(*degree, {{"RXSJ", "2022-09-01"}, {"BYSJ", "2025-06-30"}, {"JYJD", "20"}, {"Source", source},
                      {"SBXH", sbxh}, {"KCYXQQ", "2024-01-01"}, {"KCYXQZ", "2024-12-31"}});
        Set(*skill, {{"JXJYLX", "22"}, {"ZSQDSJ", "2024-03-01"}, {"ZSMC", "13500"}, {"ZSBH", "Z1"}, {"FZJG", "人社局"},
                     {"Source", source}, {"SBXH", sbxh}, {"KCYXQQ", "2024-01-01"}, {"KCYXQZ", "2024-12-31"}});
        zb.GetXLJYItems()->Add(degree.get());
        zb.GetFXLJYItems()->Add(skill.get());
    }
    static IPtr<IARU_ZXFJKC_JXJYZB> Record(IARU_ZXFJKC_ZRRXXItem& person) {
        IPtr<IARU_ZXFJKC_JXJYZB> zb = Supports<IARU_ZXFJKC_JXJYZB>(GetZXFJKCJXJYManager()->NewZB());
        zb->SetNsrItem(person.GetNsrItem().get());
        zb->SetKCND(person.GetKCND());
        return zb;
    }
};

TEST_F(ZXFJKCJXJY, RowsOfBothGridsSurviveATabSwitchAnotherPersonReloads) {
    IPtr<INsrItem> first = Staff("P1"), second = Staff("P2");
    TZXFJKCEditLogic editor(persons_, nullptr, "2024", "2024");
    editor.FormShow();
    editor.ChoosePerson(first.get());
    ASSERT_TRUE(editor.TabClicked("btnJXJY"));
    auto* page = static_cast<TZXFJKCJXJYEditLogic*>(editor.Editor("btnJXJY"));
    ASSERT_TRUE(page);
    page->Degree().Add();
    page->Vocational().Add();
    page->Vocational().Add();
    EXPECT_TRUE(Edit(page->Degree(), 0, "RXSJ", "2023-09")) << LastInfo();
    EXPECT_TRUE(page->Changed());
    editor.TabClicked("btnZNJY");
    editor.TabClicked("btnJXJY");
    EXPECT_EQ(page, editor.Editor("btnJXJY"));
    ASSERT_EQ(page->Degree().Rows().size(), 1u);
    EXPECT_EQ(page->Vocational().Rows().size(), 2u);
    EXPECT_EQ(page->Degree().CellText(0, Column(page->Degree(), "RXSJ")), "2023-09");
    EXPECT_TRUE(editor.GetDataChange());

    editor.ChoosePerson(second.get());
    editor.TabClicked("btnJXJY");
    page = static_cast<TZXFJKCJXJYEditLogic*>(editor.Editor("btnJXJY"));
    EXPECT_TRUE(page->Degree().Rows().empty());
    EXPECT_TRUE(page->Vocational().Rows().empty());
}

TEST_F(ZXFJKCJXJY, TaxpayersRecordKeepsItsSubmittedRowsAndDropsTheOthers) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> person = Person("P1");
    IPtr<IARU_ZXFJKC_JXJYZB> zb = Record(*person);
    AddRows(*zb, "0", "X0");   // the taxpayer's own
    AddRows(*zb, "1", "X1");   // ours, submitted
    AddRows(*zb, "1", "");     // ours, never submitted
    person->SetJXJYZB(zb.get());
    TZXFJKCJXJYEditLogic page;
    page.Init(person.get(), vmModify);
    for (TZXFJKCJXJYSection* grid : {&page.Degree(), &page.Vocational()}) {
        EXPECT_FALSE(grid->AddEnabled());
        EXPECT_TRUE(grid->DeleteEnabled());
        ASSERT_EQ(grid->Rows().size(), 3u);
        for (int row : {0, 1}) EXPECT_EQ(grid->EditorOf(row, 1), kNoEditor) << row;
        EXPECT_NE(grid->EditorOf(2, 1), kNoEditor);
        kvhost::ClearUIRecords();
        grid->Delete(1);
        EXPECT_EQ(LastInfo(), "该支出信息已由纳税人自行采集过，只能由其本人通过其他渠道修改。");
        grid->Delete(0);
        EXPECT_EQ(LastInfo(), "该信息由纳税人自行采集，请通知纳税人先自行修改或删除，成功后再通过【下载更新】按钮更新。");
        grid->Delete(2);
        EXPECT_EQ(grid->Rows().size(), 2u) << "the unsubmitted row goes";
    }
    page.GetDataFromView();
    EXPECT_EQ(person->GetJXJYZB()->GetXLJYItems()->GetCount(), 2);
}

TEST_F(ZXFJKCJXJY, QualificationTypeAndCertificateRules) {
    struct TCase {
        const char* Year;
        bool Accounting;
    };
    for (const TCase& c : {TCase{"2019", true}, TCase{"2024", false}}) {
        IPtr<IARU_ZXFJKC_ZRRXXItem> person = Person(std::string("P") + c.Year, c.Year);
        TZXFJKCJXJYEditLogic page;
        page.Init(person.get(), vmAdd);
        TZXFJKCJXJYSection& skills = page.Vocational();
        skills.Add();
        const int type = Column(skills, "JXJYLX"), name = Column(skills, "ZSMC");
        const TZXFJKCChoices types = skills.ComboChoices(0, type);
        EXPECT_EQ(types.Names, (std::vector<std::string>{kPleaseChoose, "技能人员职业资格", "专业技术人员职业资格"}));
        EXPECT_TRUE(Edit(skills, 0, "JXJYLX", "专业技术人员职业资格")) << LastInfo();
        EXPECT_EQ(Prop(skills, 0, "JXJYLX"), "22");
        ASSERT_EQ(skills.EditorOf(0, name), ekSearch);
        const std::vector<std::string> names = skills.SearchState(0, name).Choices;
        EXPECT_EQ(std::count(names.begin(), names.end(), "会计从业资格"), c.Accounting ? 1 : 0) << c.Year;
        EXPECT_FALSE(Edit(skills, 0, "ZSMC", "不存在的证书")) << "a name the box does not offer";
        EXPECT_TRUE(Edit(skills, 0, "ZSMC", names.front()));
        EXPECT_EQ(skills.CellText(0, name), names.front());
        EXPECT_TRUE(Edit(skills, 0, "JXJYLX", "技能人员职业资格"));
        EXPECT_EQ(Prop(skills, 0, "ZSMC"), "") << "a new type empties the certificate";
        EXPECT_FALSE(skills.SearchState(0, name).Choices.empty());
        kvhost::ClearUIRecords();
        EXPECT_FALSE(Edit(skills, 0, "JXJYLX", kPleaseChoose)) << "the placeholder is refused by the row's check";
        EXPECT_EQ(Prop(skills, 0, "JXJYLX"), "21");
        EXPECT_EQ(LastInfo(), "【继续教育类型】未填写，请检查");
    }
}

TEST_F(ZXFJKCJXJY, DegreeCellsAndBrowseMode) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> person = Person("P1");
    IPtr<IARU_ZXFJKC_JXJYZB> zb = Record(*person);
    AddRows(*zb, "1", "");
    person->SetJXJYZB(zb.get());
    TZXFJKCJXJYEditLogic page;
    page.Init(person.get(), vmModify);
    TZXFJKCJXJYSection& degrees = page.Degree();
    EXPECT_EQ(degrees.CellText(0, Column(degrees, "JYJD")), "大学本科");
    EXPECT_EQ(degrees.ComboChoices(0, Column(degrees, "JYJD")).Names,
              (std::vector<std::string>{kPleaseChoose, "大学专科", "大学本科", "硕士研究生", "博士研究生", "其他"}));
    EXPECT_EQ(degrees.ComboChoices(0, Column(degrees, "JYJD")).Selected, 2);
    EXPECT_TRUE(Edit(degrees, 0, "BYSJ", "2026-06"));
    EXPECT_EQ(Prop(degrees, 0, "BYSJ").substr(0, 10), "2026-06-30") << "a graduation month is its last day";
    EXPECT_EQ(EditorOf(degrees, 0, "KCYXQQ"), kNoEditor);

    TZXFJKCJXJYEditLogic browse;
    browse.Init(person.get(), vmBrowse);
    for (TZXFJKCJXJYSection* grid : {&browse.Degree(), &browse.Vocational()}) {
        EXPECT_FALSE(grid->AddEnabled());
        EXPECT_FALSE(grid->DeleteEnabled());
        for (size_t c = 0; c < grid->Columns().size(); ++c) EXPECT_EQ(grid->EditorOf(0, int(c)), kNoEditor);
    }
}

// ---- housing rent -------------------------------------------------------------------------------------

class ZXFJKCZFZJ : public ZXFJKCKinds {
protected:
    static std::string First(const std::string& list) { return list.substr(0, list.find_first_of("\r\n")); }
    // A lease page of a new row for the year's person.
    std::unique_ptr<TZXFJKCZFZJEditLogic> Page(const std::string& nsrid, const std::string& year) {
        auto page = std::make_unique<TZXFJKCZFZJEditLogic>();
        page->Init(Person(nsrid, year).get(), vmAdd);
        page->Add();
        return page;
    }
};

TEST_F(ZXFJKCZFZJ, ValidityFollowsTheLeaseInsideTheYear) {
    struct TCase {
        const char* Prop;
        const char* Text;
        const char* Validity;
        const char* Expected;
    };
    const TCase cases[] = {{"ZLRQQ", "2018-05", "KCYXQQ", "2021-01-01"},
                           {"ZLRQQ", "2021-07", "KCYXQQ", "2021-07-01"},
                           {"ZLRQZ", "2023-06", "KCYXQZ", "2021-12-31"},
                           {"ZLRQZ", "2021-02", "KCYXQZ", "2021-02-28"}};
    auto page = Page("P1", "2021");
    for (const TCase& c : cases) {
        ASSERT_TRUE(Edit(*page, 0, c.Prop, c.Text)) << c.Text << " " << LastInfo();
        EXPECT_EQ(Prop(*page, 0, c.Validity).substr(0, 10), c.Expected) << c.Prop << " " << c.Text;
    }
    EXPECT_EQ(page->CellText(0, Column(*page, "ZLRQZ")), "2021-02");
    for (size_t col = 13; col <= 17; ++col) EXPECT_EQ(page->EditorOf(0, int(col)), kNoEditor) << col;
}

TEST_F(ZXFJKCZFZJ, LessorRules) {
    auto page = Page("P1", "2024");
    const int idType = Column(*page, "CZFZZLX");
    EXPECT_EQ(page->ComboChoices(0, Column(*page, "CZFLX")).Names,
              (std::vector<std::string>{kPleaseChoose, "个人", "组织"}));
    ASSERT_TRUE(Edit(*page, 0, "CZFLX", "个人")) << LastInfo();
    ASSERT_EQ(page->EditorOf(0, idType), ekComboBox);
    ASSERT_TRUE(Edit(*page, 0, "CZFZZLX", Dicts()->GetZZLXCodeDict()->GetNameByCode("201").Text()));
    EXPECT_EQ(Prop(*page, 0, "CZFZZLX"), "201");
    ASSERT_TRUE(Edit(*page, 0, "CZFLX", "组织"));
    EXPECT_EQ(Prop(*page, 0, "CZFZZLX"), "") << "an organisation has no ID type";
    EXPECT_EQ(page->EditorOf(0, idType), kNoEditor);
    // A resident number of a person lessor goes through the row's check.
    ASSERT_TRUE(Edit(*page, 0, "CZFLX", "个人"));
    ASSERT_TRUE(Edit(*page, 0, "CZFZZLX", Dicts()->GetZZLXCodeDict()->GetNameByCode("201").Text()));
    kvhost::ClearUIRecords();
    EXPECT_FALSE(Edit(*page, 0, "CZFTYSHXYDM", "123"));
    EXPECT_EQ(LastInfo().rfind("【出租方证件号码（统一社会信用代码）】不是有效的居民身份证号码", 0), 0u) << LastInfo();
    EXPECT_EQ(Prop(*page, 0, "CZFTYSHXYDM"), "") << "the row keeps its value";
    // The rent as a number with two decimals; a text that is none changes nothing.
    EXPECT_TRUE(Edit(*page, 0, "ZJJE", "1500"));
    EXPECT_EQ(page->CellText(0, Column(*page, "ZJJE")), "1500.00");
    EXPECT_FALSE(Edit(*page, 0, "ZJJE", "abc"));
    EXPECT_EQ(page->CellText(0, Column(*page, "ZJJE")), "1500.00");
    // The work city from its search box, by name.
    const int city = Column(*page, "GZCS");
    const std::vector<std::string> cities = page->SearchState(0, city).Choices;
    ASSERT_FALSE(cities.empty());
    EXPECT_TRUE(Edit(*page, 0, "GZCS", cities.front()));
    EXPECT_EQ(page->CellText(0, city), cities.front());
    EXPECT_FALSE(Edit(*page, 0, "GZCS", "不是城市"));
    EXPECT_EQ(page->CellText(0, city), cities.front());
}

TEST_F(ZXFJKCZFZJ, AddressCellAndItsEditor) {
    IPtr<IJZDZCodeDict> dict = Addresses();
    const std::string province = First(dict->GetProvincesNameListWithoutGAT());
    const std::string city = First(dict->GetCitiesNameList(province));
    const std::string county = First(dict->GetCountiesNameList(province, city));
    ASSERT_FALSE(county.empty());
    auto page = Page("P1", "2024");
    const int address = Column(*page, "FWZLDZ");
    EXPECT_EQ(page->EditorOf(0, address), kAddressEditor);
    EXPECT_EQ(page->CellText(0, address), "");
    ASSERT_TRUE(page->EndAddressEdit(0, {province, city, county, ""}));
    const TAddressLevels codes = page->AddressOf(0);
    EXPECT_EQ(codes[0], dict->GetProvinceCode(province));
    EXPECT_EQ(codes[2], dict->GetCountyCode(province, city, county));
    EXPECT_EQ(codes[3], "");
    EXPECT_EQ(page->CellText(0, address), province + city + county);
    EXPECT_EQ(AddressNames(codes), (TAddressLevels{province, city, county, ""}));
    EXPECT_FALSE(page->EndAddressEdit(0, {province, city, county, ""})) << "no change";
    // A level after an empty one is not shown.
    page->Rows()[0]->SetPropAsTextByName("ShiDm", "");
    EXPECT_EQ(page->CellText(0, address), province);
    page->Rows()[0]->SetPropAsTextByName("ShengDm", "");
    EXPECT_EQ(page->CellText(0, address), "");

    struct TCase {
        TEditorRect Cell, Expected;
    };
    for (const TCase& c : {TCase{{20, 40, 100, 70}, {20, 40, 180, 102}}, TCase{{300, 40, 420, 70}, {300, 40, 420, 102}}}) {
        const TEditorRect r = AddressEditorRect(c.Cell);
        EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}),
                  (std::vector<int>{c.Expected.Left, c.Expected.Top, c.Expected.Right, c.Expected.Bottom}));
    }
}

TEST_F(ZXFJKCZFZJ, TaxpayersLeasesAndBrowseMode) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> person = Person("P1");
    IPtr<IARU_ZXFJKC_SBZB> zb = GetZXFJKCZFZJZCManager()->NewZB();
    zb->SetNsrItem(person->GetNsrItem().get());
    zb->SetKCND("2024");
    for (const auto& [source, sbxh] : {std::pair{"0", "X0"}, std::pair{"1", "X1"}}) {
        IPtr<IARU_ZXFJKC_SBMXB> row = GetZXFJKCZFZJZCManager()->NewMXB();
        Set(*row, {{"CZFMC", "房东"}, {"Source", source}, {"SBXH", sbxh}});
        zb->GetMXBItems()->Add(row.get());
    }
    person->SetZFZJZB(Supports<IARU_ZXFJKC_ZFZJZCZB>(zb).get());
    TZXFJKCZFZJEditLogic page;
    page.Init(person.get(), vmModify);
    EXPECT_FALSE(page.AddEnabled());
    EXPECT_EQ(EditorOf(page, 1, "CZFMC"), kNoEditor);
    page.Delete(1);
    EXPECT_EQ(page.Rows().size(), 2u);
    TZXFJKCZFZJEditLogic browse;
    browse.Init(person.get(), vmBrowse);
    EXPECT_FALSE(browse.AddEnabled());
    EXPECT_FALSE(browse.DeleteEnabled());
    page.GetDataFromView();
    EXPECT_EQ(person->GetZFZJZB()->GetMXBItems()->GetCount(), 2);
}

// ---- support of the elderly ------------------------------------------------------------------------

class ZXFJKCSYLR : public ZXFJKCKinds {
protected:
    static constexpr const char* kBorn1964 = "110101196407200018";
    // A parent with a resident ID of the year, stored through the person
    // manager with the deduction from January; the stored person.
    IPtr<IARU_ZXFJKC_ZRRXXItem> StoredParent(const std::string& nsrid, const std::string& number,
                                             const std::string& year = "2024") {
        IPtr<IARU_ZXFJKC_ZRRXXItem> person = Person(nsrid, year);
        IPtr<IARU_ZXFJKC_SYLRZB> zb = Supports<IARU_ZXFJKC_SYLRZB>(GetZXFJKCSYLRManager()->NewZB());
        zb->SetNsrItem(person->GetNsrItem().get());
        zb->SetKCND(year);
        zb->SetNSRSF("10");
        zb->SetFTFS("-1");
        zb->SetBNDYKCJE(GetZXFJKCSYLRManager()->GetStandardMonthlyAmount(year));
        IPtr<IARU_ZXFJKC_SBMXB> row = GetZXFJKCSYLRManager()->NewMXB();
        Set(*row, {{"NsrId", nsrid}, {"XM", "父亲"}, {"ZZLX", "201"}, {"ZZHM", number}, {"GJDQ", "156"},
                   {"YNSRGX", "5"}, {"CSRQ", number.substr(6, 4) + "-" + number.substr(10, 2) + "-" + number.substr(12, 2)},
                   {"Source", "1"}, {"KCYXQQ", year + "-01-01"}, {"KCYXQZ", year + "-12-31"}});
        zb->GetMXBItems()->Add(row.get());
        person->SetSYLRZB(zb.get());
        EXPECT_EQ(persons_->SaveItem(person.get(), "SAVETYPE=INSERT;"), 0) << persons_->GetLastError()->GetErrorMsg();
        IPtr<IARU_ZXFJKC_ZRRXXItem> back;
        EXPECT_EQ(persons_->LoadItem(year, person->GetNsrItem().get(), back), 0);
        return back;
    }
    std::unique_ptr<TZXFJKCSYLREditLogic> Page(IARU_ZXFJKC_ZRRXXItem* person, int mode) {
        auto page = std::make_unique<TZXFJKCSYLREditLogic>();
        page->Init(person, mode);
        return page;
    }
    static std::string TypeName(const std::string& code) {
        return Dicts()->GetZZLXCodeDict()->GetZrrNameByCode(code).Text();
    }
};

TEST_F(ZXFJKCSYLR, AStartBeforeTheSixtiethBirthdayIsMovedAndSavedAtOnce) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> stored = StoredParent("P1", kBorn1964);
    install_->Exec("UPDATE ARU_ZXFJKC_ZRRXXB SET SBBZ = 2");
    kvhost::ClearUIRecords();
    auto page = Page(stored.get(), vmModify);
    ASSERT_EQ(page->Persons().Rows().size(), 1u);
    EXPECT_EQ(Prop(page->Persons(), 0, "KCYXQQ").substr(0, 10), "2024-07-01");
    EXPECT_EQ(LastInfo(), "根据相关政策，赡养老人的扣除有效期起为年满60周岁的当月，系统已对您之前采集数据中的【20240101】"
                          "进行自动调整，请确认。");
    EXPECT_FALSE(stored->GetSYLRZB()) << "the page keeps its own record";
    EXPECT_FALSE(page->Changed()) << "already saved";
    IPtr<IARU_ZXFJKC_ZRRXXItem> back;
    ASSERT_EQ(persons_->LoadItem("2024", stored->GetNsrItem().get(), back), 0);
    EXPECT_EQ(back->GetSBBZ(), 0) << "to submit again";
    ASSERT_TRUE(back->GetSYLRZB());
    EXPECT_EQ(back->GetSYLRZB()->GetMXBItems()->GetMXB(0)->GetPropAsTextByName("KCYXQQ").substr(0, 10), "2024-07-01");

    kvhost::ClearUIRecords();
    auto again = Page(back.get(), vmModify);
    EXPECT_TRUE(Infos().empty()) << "a corrected start stays";
    EXPECT_TRUE(Page(StoredParent("P2", "110101195803120023").get(), vmModify)->Persons().Rows().size() == 1);
    EXPECT_TRUE(Infos().empty()) << "a parent over 60 all year is not touched";
}

TEST_F(ZXFJKCSYLR, IdentityRulesOfTheSupportedPersons) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> person = Person("P1");
    auto page = Page(person.get(), vmAdd);
    TSYLRPersonsLogic& parents = page->Persons();
    parents.Add();
    EXPECT_EQ(Prop(parents, 0, "KCYXQZ").substr(0, 10), "2024-12-31");
    ASSERT_TRUE(Edit(parents, 0, "ZZLX", TypeName("201"))) << LastInfo();
    EXPECT_EQ(Prop(parents, 0, "GJDQ"), "156");
    ASSERT_TRUE(Edit(parents, 0, "ZZHM", kBorn1964)) << LastInfo();
    EXPECT_EQ(Prop(parents, 0, "CSRQ").substr(0, 10), "1964-07-20");
    EXPECT_EQ(Prop(parents, 0, "YNSRGX"), "5");
    EXPECT_EQ(parents.CellText(0, Column(parents, "KCYXQQ")), "2024-07");
    EXPECT_EQ(EditorOf(parents, 0, "CSRQ"), kNoEditor) << "the resident ID gives the birth date";
    EXPECT_EQ(EditorOf(parents, 0, "GJDQ"), kNoEditor);
    struct TCase {
        const char* Type;
        const char* Nationality;
    };
    for (const TCase& c : {TCase{"227", "156"}, TCase{"238", "158"}, TCase{"213", "158"}, TCase{"208", ""}}) {
        ASSERT_TRUE(Edit(parents, 0, "ZZLX", TypeName(c.Type))) << c.Type << " " << LastInfo();
        EXPECT_EQ(Prop(parents, 0, "GJDQ"), c.Nationality) << c.Type;
    }
    EXPECT_EQ(EditorOf(parents, 0, "BZ"), kNoEditor) << "a remark only for type 299";
    ASSERT_TRUE(Edit(parents, 0, "ZZLX", TypeName("299")));
    ASSERT_TRUE(Edit(parents, 0, "BZ", "其他证件"));
    ASSERT_TRUE(Edit(parents, 0, "ZZLX", TypeName("208")));
    EXPECT_EQ(Prop(parents, 0, "BZ"), "") << "another type empties the remark";
    // A birth date typed in moves the start to the sixtieth birthday.
    ASSERT_TRUE(Edit(parents, 0, "CSRQ", "1964-03-15"));
    EXPECT_EQ(Prop(parents, 0, "KCYXQQ").substr(0, 10), "2024-03-01");
    EXPECT_EQ(parents.ComboChoices(0, Column(parents, "YNSRGX")).Names,
              (std::vector<std::string>{kPleaseChoose, "父母", "祖（外祖）父母"}));

    parents.Rows()[0]->SetVerifyState(1);
    for (const char* prop : {"XM", "ZZLX", "ZZHM", "GJDQ"}) EXPECT_EQ(EditorOf(parents, 0, prop), kNoEditor) << prop;
    EXPECT_EQ(EditorOf(parents, 0, "YNSRGX"), ekComboBox);
}

TEST_F(ZXFJKCSYLR, OnlyChildAmountFollowsTheYear) {
    struct TCase {
        const char* Year;
        const char* Amount;
    };
    for (const TCase& c : {TCase{"2022", "2000.00"}, TCase{"2024", "3000.00"}}) {
        IPtr<IARU_ZXFJKC_ZRRXXItem> person = StoredParent(std::string("P") + c.Year, "110101195803120023", c.Year);
        auto page = Page(person.get(), vmModify);
        EXPECT_TRUE(page->Header().OnlyChild);
        EXPECT_EQ(page->Header().Amount, c.Amount);
        page->OnlyChildClicked(false);
        EXPECT_TRUE(page->Header().Amount.empty());
        EXPECT_TRUE(page->Header().SharingEnabled);
        EXPECT_TRUE(page->Header().SharingStar);
        page->SharingChosen(0);
        page->AmountChanged("1000");
        page->OnlyChildClicked(true);
        EXPECT_EQ(page->Header().Amount, c.Amount) << c.Year;
        EXPECT_FALSE(page->Header().SharingEnabled);
        EXPECT_EQ(page->Header().Sharing, -1);
        EXPECT_TRUE(page->Changed());
        page->GetDataFromView();
        IPtr<IARU_ZXFJKC_SYLRZB> zb = person->GetSYLRZB();
        EXPECT_EQ(zb->GetNSRSF(), "10");
        EXPECT_EQ(zb->GetFTFS(), "-1");
        EXPECT_EQ(zb->GetBNDYKCJE().ToString(2), c.Amount);
        std::string params;
        EXPECT_EQ(persons_->VerifyItem(person.get(), params), 0) << persons_->GetLastError()->GetErrorMsg();
    }
}

TEST_F(ZXFJKCSYLR, CoSupportersAndTheTaxpayersRecord) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> person = StoredParent("P1", "110101195803120023");
    auto page = Page(person.get(), vmModify);
    TSYLRCoSupportersLogic& siblings = page->CoSupporters();
    siblings.Add();
    ASSERT_TRUE(Edit(siblings, 0, "XM", "弟弟")) << LastInfo();
    ASSERT_TRUE(Edit(siblings, 0, "ZZLX", TypeName("201")));
    EXPECT_EQ(Prop(siblings, 0, "GJDQ"), "156");
    ASSERT_TRUE(Edit(siblings, 0, "ZZHM", "110101199001010031"));
    EXPECT_EQ(Prop(siblings, 0, "CSRQ").substr(0, 10), "1990-01-01");
    EXPECT_EQ(Prop(siblings, 0, "GTCode"), "7");
    kvhost::ClearUIRecords();
    EXPECT_FALSE(Edit(siblings, 0, "ZZHM", "110101199001010032"));
    EXPECT_FALSE(LastInfo().empty()) << "the co-supporter's own reason";
    EXPECT_EQ(Prop(siblings, 0, "ZZHM"), "110101199001010031");
    siblings.Rows()[0]->SetPropAsTextByName("SBXH", "X1");
    kvhost::ClearUIRecords();
    siblings.Delete(0);
    EXPECT_TRUE(siblings.Rows().empty());
    EXPECT_TRUE(Shown("AskYesNo").empty()) << "no question for a co-supporter";

    // The taxpayer's own record: no adding, no co-supporter editor, the header fixed.
    IPtr<IARU_ZXFJKC_SYLRZB> theirs = Supports<IARU_ZXFJKC_SYLRZB>(GetZXFJKCSYLRManager()->NewZB());
    theirs->Assign(person->GetSYLRZB() ? person->GetSYLRZB().get() : page->Main());
    theirs->GetMXBItems()->GetMXB(0)->SetSource("0");
    IPtr<IARU_ZXFJKC_SBMXB> sibling = IPtr<IARU_ZXFJKC_SBMXB>(GetZXFJKCSYLRManager()->NewGTSYR().get());
    Set(*sibling, {{"XM", "姐姐"}, {"Source", "1"}});
    theirs->GetGTSYRItems()->Add(sibling.get());
    IPtr<IARU_ZXFJKC_ZRRXXItem> other = Person("P2");
    theirs->SetNsrItem(other->GetNsrItem().get());
    other->SetSYLRZB(theirs.get());
    auto collected = Page(other.get(), vmModify);
    EXPECT_FALSE(collected->Persons().AddEnabled());
    EXPECT_FALSE(collected->CoSupporters().AddEnabled());
    EXPECT_EQ(EditorOf(collected->CoSupporters(), 0, "XM"), kNoEditor);
    EXPECT_FALSE(collected->Header().RadiosEnabled);
    const std::string amount = collected->Header().Amount;
    collected->OnlyChildClicked(false);
    EXPECT_EQ(collected->Header().Amount, amount) << "ignored";
}

TEST_F(ZXFJKCSYLR, AGrandparentIsConfirmedOnSave) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> stored = StoredParent("P1", "110101195803120023");
    IPtr<IARU_ZXFJKC_ZRRXXItems> items;
    IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> all = persons_->NewQueryCondition();
    all->SetKCND("2024");
    ASSERT_EQ(persons_->LoadData(items, all.get(), nullptr), 0);
    ASSERT_EQ(items->GetCount(), 1);
    TZXFJKCEditLogic editor(persons_, items->GetZRRXX(0).get(), "2024", "2024");
    editor.FormShow();
    ASSERT_TRUE(editor.TabClicked("btnSYLR"));
    auto& page = *static_cast<TZXFJKCSYLREditLogic*>(editor.Editor("btnSYLR"));
    ASSERT_TRUE(Edit(page.Persons(), 0, "YNSRGX", "祖（外祖）父母")) << LastInfo();
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(editor.DoSave());
    ASSERT_EQ(Shown("AskYesNo").size(), 1u);
    EXPECT_EQ(Shown("AskYesNo")[0], "纳税人赡养年满60岁以上且子女均已去世的祖父母、外祖父母的赡养支出，可以税前扣除。");
    kvhost::QueueUIAnswer("yes");
    EXPECT_TRUE(editor.DoSave()) << LastInfo();
}

// ---- housing loan -------------------------------------------------------------------------------------

class ZXFJKCZFDK : public ZXFJKCKinds {
protected:
    std::unique_ptr<TZXFJKCZFDKEditLogic> Page(IARU_ZXFJKC_ZRRXXItem* person, int mode) {
        Addresses();
        auto page = std::make_unique<TZXFJKCZFDKEditLogic>();
        page->Init(person, mode);
        EXPECT_TRUE(page->FillPending()) << "the form fills a moment after Init";
        page->FillTimerFired();
        return page;
    }
    // A person whose house row has a provident-fund loan, of the source and key.
    IPtr<IARU_ZXFJKC_ZRRXXItem> WithLoan(const std::string& nsrid, const std::string& source, const std::string& sbxh) {
        IPtr<IARU_ZXFJKC_ZRRXXItem> person = Person(nsrid);
        IPtr<IARU_ZXFJKC_ZFDKZCZB> zb = Supports<IARU_ZXFJKC_ZFDKZCZB>(GetZXFJKCZFDKZCManager()->NewZB());
        zb->SetNsrItem(person->GetNsrItem().get());
        zb->SetKCND("2024");
        IPtr<IARU_ZXFJKC_ZFDKZCMXB> house = Supports<IARU_ZXFJKC_ZFDKZCMXB>(GetZXFJKCZFDKZCManager()->NewMXB());
        Set(*house, {{"Source", source}, {"SBXH", sbxh}, {"FWZSLX", "1"}, {"FWZSBH", "房123"}, {"JKR", "1"},
                     {"KCBL", "100"}});
        house->GetGJJLoan()->SetDKHTBH("HT1");
        house->GetGJJLoan()->SetDKQX(240);
        zb->GetMXBItems()->Add(house.get());
        person->SetZFDKZB(zb.get());
        return person;
    }
};

TEST_F(ZXFJKCZFDK, FieldsAreCheckedAsTheyAreLeftAndTheValidityFollowsTheLoan) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> person = Person("P1");
    auto page = Page(person.get(), vmAdd);
    EXPECT_FALSE(page->Form().ReadOnly);
    EXPECT_EQ(page->Form().Source, "扣缴义务人");
    EXPECT_EQ(page->Form().CertificateNames.front(), kPleaseChoose);
    EXPECT_EQ(page->Form().Values.at("GJJ_DKQX"), "0");
    EXPECT_EQ(page->Form().Values.at("GJJ_SCHKRQ"), "") << "an empty date shows nothing";

    page->Left("FWZSBH", "  ");
    ASSERT_TRUE(page->Form().Hints.count("FWZSBH"));
    EXPECT_NE(page->Form().Hints.at("FWZSBH").find("【房屋证书号码】未填写"), std::string::npos);
    page->Left("FWZSBH", " 房123 ");
    EXPECT_FALSE(page->Form().Hints.count("FWZSBH")) << "left valid, the hint goes";
    EXPECT_EQ(page->House()->GetFWZSBH(), "房123");
    page->Left("FWZSLX", page->Form().CertificateNames[1]);
    EXPECT_FALSE(page->House()->GetFWZSLX().empty());
    EXPECT_EQ(page->Form().Certificate, 1);

    struct TCase {
        const char* Tag;
        const char* Text;
        const char* Shown;
        const char* Expected;
    };
    const TCase cases[] = {{"GJJ_SCHKRQ", "2022-03-15", "GJJ_KCYXQQ", "2024-01-01"},
                           {"GJJ_DKQX", "30", "GJJ_KCYXQZ", "2024-08-31"},
                           {"SYD_SCHKRQ", "2024-05-10", "SYD_KCYXQQ", "2024-05-01"},
                           {"SYD_DKQX", "360", "SYD_KCYXQZ", "2024-12-31"}};
    for (const TCase& c : cases) {
        page->Left(c.Tag, c.Text);
        EXPECT_EQ(page->Form().Values.at(c.Shown), c.Expected) << c.Tag;
    }
    page->Left("GJJ_DKQX", "abc");
    EXPECT_EQ(page->House()->GetGJJLoan()->GetDKQX(), 0) << "a term that is no number is 0";
    page->Left("GJJ_JRJGMC", "某银行");
    EXPECT_EQ(page->House()->GetGJJLoan()->GetJRJGMC(), "") << "the provident-fund bank is never copied";
    EXPECT_TRUE(page->Changed());
    page->GetDataFromView();
    EXPECT_TRUE(person->GetZFDKZB());
}

TEST_F(ZXFJKCZFDK, BorrowerAndPremaritalRules) {
    auto page = Page(Person("P1").get(), vmAdd);
    EXPECT_TRUE(page->Form().Borrower);
    EXPECT_FALSE(page->Form().Premarital);
    EXPECT_EQ(page->House()->GetKCBL(), Currency(100)) << "a new house as the form shows it";
    page->PremaritalClicked(true);
    EXPECT_EQ(page->House()->GetHQST(), 1);
    EXPECT_EQ(page->House()->GetKCBL(), Currency(50));
    page->BorrowerClicked(false);
    EXPECT_EQ(page->House()->GetJKR(), 0);
    EXPECT_FALSE(page->Form().Premarital);
    EXPECT_FALSE(page->Form().PremaritalYesEnabled);
    EXPECT_EQ(page->House()->GetHQST(), 0);
    EXPECT_EQ(page->House()->GetKCBL(), Currency(100));
    page->PremaritalClicked(true);
    EXPECT_EQ(page->House()->GetHQST(), 0) << "not offered to a non-borrower";
    page->BorrowerClicked(true);
    EXPECT_TRUE(page->Form().PremaritalYesEnabled);
}

TEST_F(ZXFJKCZFDK, ClearingTheLoanAndWhatReachesThePerson) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> none = Person("P1");
    auto empty = Page(none.get(), vmAdd);
    empty->ClearClicked();
    EXPECT_EQ(LastInfo(), "无住房贷款信息，无需删除。");
    empty->GetDataFromView();
    EXPECT_FALSE(none->GetZFDKZB()) << "no input passes no loan record";

    IPtr<IARU_ZXFJKC_ZRRXXItem> ours = WithLoan("P2", "1", "");
    auto page = Page(ours.get(), vmModify);
    EXPECT_EQ(page->Form().Values.at("GJJ_DKHTBH"), "HT1");
    EXPECT_EQ(page->Form().Source, "扣缴义务人");
    page->ClearClicked();
    EXPECT_FALSE(page->House()->HasLoan());
    EXPECT_EQ(page->Form().Values.at("GJJ_DKHTBH"), "");
    EXPECT_TRUE(page->Changed());

    IPtr<IARU_ZXFJKC_ZRRXXItem> submitted = WithLoan("P3", "1", "X1");
    auto sent = Page(submitted.get(), vmModify);
    kvhost::QueueUIAnswer("yes");
    sent->ClearClicked();
    ASSERT_EQ(Shown("AskYesNo").size(), 1u);
    EXPECT_EQ(Shown("AskYesNo")[0], "该信息已报送成功，删除后需要重新报送方能真正删除。");
    EXPECT_EQ(sent->House()->GetOpMark(), 2);
    sent->GetDataFromView();
    EXPECT_EQ(submitted->GetZFDKZB()->GetMXBItems()->GetMXB(0)->GetOpMark(), 2) << "kept, marked deleted";
}

TEST_F(ZXFJKCZFDK, TheTaxpayersLoanOpensReadOnlyAndATabSwitchKeepsTheInputs) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> theirs = WithLoan("P1", "0", "X0");
    auto page = Page(theirs.get(), vmModify);
    EXPECT_TRUE(page->Form().ReadOnly);
    EXPECT_EQ(page->Form().Source, "纳税人");
    page->Left("FWZSBH", "改");
    EXPECT_EQ(page->House()->GetFWZSBH(), "房123");
    page->BorrowerClicked(false);
    EXPECT_EQ(page->House()->GetJKR(), 1);

    IPtr<IARU_ZXFJKC_ZRRXXItem> ours = WithLoan("P2", "1", "");
    auto mine = Page(ours.get(), vmModify);
    mine->Left("FWZSBH", "新号");
    mine->Init(ours.get(), vmModify);
    EXPECT_FALSE(mine->FillPending()) << "the same person is not filled again";
    EXPECT_EQ(mine->Form().Values.at("FWZSBH"), "新号");
    EXPECT_EQ(mine->House()->GetFWZSBH(), "新号");
}

// ---- a clerk's lease and parent, saved ---------------------------------------------------------------

TEST_F(ZXFJKCKinds, AClerkAddsALeaseAndAParentToAnEmployeeAndSaves) {
    IPtr<INsrItem> nsr = Staff("P1", "100000000000000001", "张三");
    TZXFJKCEditLogic editor(persons_, nullptr, "2024", "2024");
    editor.FormShow();
    editor.ChoosePerson(nsr.get());
    ASSERT_TRUE(editor.TabClicked("btnZFZJ"));
    auto& rent = *static_cast<TZXFJKCZFZJEditLogic*>(editor.Editor("btnZFZJ"));
    rent.Add();
    const std::string city = rent.SearchState(0, Column(rent, "GZCS")).Choices.front();
    const std::pair<const char*, std::string> leases[] = {
        {"GZCS", city},         {"CZFLX", "个人"},    {"CZFMC", "陈房东"},
        {"CZFZZLX", Dicts()->GetZZLXCodeDict()->GetNameByCode("201").Text()},
        {"CZFTYSHXYDM", "110101195803120023"}, {"FWXXDZ", "中山西路100号"}, {"ZLRQQ", "2023-09"},
        {"ZLRQZ", "2025-08"},   {"ZJJE", "2500"}};
    for (const auto& [prop, text] : leases) EXPECT_TRUE(Edit(rent, 0, prop, text)) << prop << " " << LastInfo();
    EXPECT_EQ(rent.CellText(0, Column(rent, "KCYXQQ")), "2024-01");
    EXPECT_EQ(rent.CellText(0, Column(rent, "KCYXQZ")), "2024-12");

    ASSERT_TRUE(editor.TabClicked("btnSYLR"));
    auto& elderly = *static_cast<TZXFJKCSYLREditLogic*>(editor.Editor("btnSYLR"));
    elderly.Persons().Add();
    const std::pair<const char*, std::string> parent[] = {
        {"XM", "张父"}, {"ZZLX", Dicts()->GetZZLXCodeDict()->GetZrrNameByCode("201").Text()},
        {"ZZHM", "110101195803120023"}};
    for (const auto& [prop, text] : parent)
        EXPECT_TRUE(Edit(elderly.Persons(), 0, prop, text)) << prop << " " << LastInfo();
    elderly.OnlyChildClicked(true);
    kvhost::ClearUIRecords();
    ASSERT_TRUE(editor.DoSave()) << LastInfo();
    EXPECT_EQ(LastInfo(), "保存成功！");

    IPtr<IARU_ZXFJKC_ZRRXXItem> back;
    ASSERT_EQ(persons_->LoadItem("2024", nsr.get(), back), 0);
    ASSERT_TRUE(back->GetZFZJZB());
    ASSERT_EQ(back->GetZFZJZB()->GetMXBItems()->GetCount(), 1);
    EXPECT_EQ(back->GetZFZJZB()->GetMXBItems()->GetMXB(0)->GetPropAsTextByName("CZFMC"), "陈房东");
    ASSERT_TRUE(back->GetSYLRZB());
    EXPECT_EQ(back->GetSYLRZB()->GetNSRSF(), "10");
    EXPECT_EQ(back->GetSYLRZB()->GetBNDYKCJE(), Currency(3000));
    EXPECT_EQ(back->GetSYLRZB()->GetMXBItems()->GetMXB(0)->GetPropAsTextByName("YNSRGX"), "5");
    EXPECT_FALSE(back->GetZFDKZB()) << "the loan page was never opened";
    EXPECT_EQ(back->GetSBBZ(), 0) << "to submit";
}

}  // namespace
}  // namespace kv::test
