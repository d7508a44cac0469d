// Adding a person: the search entries, the four refusals in their order,
// the question, the save and the texts of a closed channel.
#include "Jcfy6wTestUtil.h"
#include "f_CodeDictIntf.h"
#include "f_JcfyAddClerkLogic.h"

namespace kv::test {
namespace {

// Persons made in memory: the staff list loads only those still employed.
IPtr<INsrItem> MakePerson(const std::string& nsrid, const std::string& xm, const std::string& employed,
                          const std::string& left, int sfkcjcfy = 1, int rzsglx = 10) {
    IPtr<INsrItem> p = GetTaxNsrManager()->NewNsrItem();
    p->SetNSRID(nsrid);
    p->SetXM(xm);
    p->SetZZLX("201");
    p->SetZZHM("1101051990010100" + nsrid.substr(1));
    p->SetSFKCJCFY(sfkcjcfy);
    p->SetRZSGLX(rzsglx);
    TDateTime d;
    TryStrToDateTime(employed, d, TFormatSettings{});
    p->SetRZSGRQ(TDate(d));
    if (!left.empty()) {
        TryStrToDateTime(left, d, TFormatSettings{});
        p->SetLZRQ(TDate(d));
    }
    return p;
}

class JcfyAddClerk : public Jcfy6wFixture {
protected:
    IPtr<INsrItem> Person(const std::string& nsrid) {
        IPtr<ISIFUCodeDict> yesNo = GetCodeDictService()->GetSIFUCodeDict();
        const int no = yesNo->ParseYesNo(yesNo->GetNoText());
        const int other = StrToIntDef(GetCodeDictService()->GetRZSGCYLXCodeDict()->GetOtherEmploymentCode(), 29);
        if (nsrid == "H1") return MakePerson("H1", "周八", "2022-02-01", "");
        if (nsrid == "H2") return MakePerson("H2", "吴九", "2015-01-01", "2021-12-31");
        if (nsrid == "H3") return MakePerson("H3", "郑十", "2015-01-01", "2022-01-20");
        if (nsrid == "H4") return MakePerson("H4", "钱一", "2022-02-01", "2021-12-31", no);
        if (nsrid == "H5") return MakePerson("H5", "冯二", "2022-02-01", "", 1, other);
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        const int index = staff->IndexOfNSRID(nsrid);
        return index >= 0 ? staff->GetNsrItem(index) : nullptr;
    }
    std::vector<std::string> added_;
    TJcfyAddClerkLogic Logic() {
        return TJcfyAddClerkLogic(manager_.get(), [this](IARU_YKYJ_Jcfy6wItem* item) {
            added_.push_back(item->GetNSRID() + ":" + std::to_string(item->GetSFKC()));
        });
    }
};

TEST_F(JcfyAddClerk, TheSearchBoxesListEveryPersonByNameAndByDocument) {
    TJcfyAddClerkLogic add = Logic();
    add.FillEntries();
    ASSERT_FALSE(add.NameEntries().empty());
    EXPECT_EQ(add.NameEntries().size(), add.DocumentEntries().size());
    const TJcfyClerkEntry* zhang = nullptr;
    for (const TJcfyClerkEntry& e : add.NameEntries())
        if (e.Text == "张三[P1]") zhang = &e;
    ASSERT_NE(zhang, nullptr);
    EXPECT_FALSE(zhang->Pinyin.empty());
    bool document = false;
    for (const TJcfyClerkEntry& e : add.DocumentEntries()) document |= e.Text == "110105194912310001[张三]";
    EXPECT_TRUE(document);
    add.Select(zhang->Person.get());
    EXPECT_EQ(add.NameText(), "张三");
    EXPECT_EQ(add.DocumentTypeText(), "居民身份证");
    EXPECT_EQ(add.DocumentText(), "110105194912310001");
}

TEST_F(JcfyAddClerk, RefusesInTheOrderOfItsRules) {
    struct Case {
        const char* Nsrid;
        const char* Refusal;
    } cases[] = {
        {"H4", "添加失败，人员信息采集中“是否扣除减除费用”为“否”的纳税人不允许添加。"},
        {"H5", "添加失败，人员信息采集中“任职受雇从业类型”为“其他”的纳税人不允许添加。"},
        {"H1", "添加失败，人员信息采集中“任职受雇从业日期”晚于2022年1月的纳税人不允许添加。"},
        {"H2", "添加失败，人员信息采集中“离职日期”小于2022年1月的纳税人不允许添加。"},
        {"H3", ""},
        {"P1", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TJcfyAddClerkLogic::Refusal(*Person(c.Nsrid), "2022"), c.Refusal) << c.Nsrid;

    TJcfyAddClerkLogic add = Logic();
    EXPECT_FALSE(add.Confirm());
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"请先确定要新增的人员信息。"}));
    add.Select(Person("H1").get());
    EXPECT_FALSE(add.Confirm());
    EXPECT_TRUE(manager_->Saved.empty());
    EXPECT_TRUE(Shown("AskYesNo").empty()) << "a refused person is not asked about";
}

TEST_F(JcfyAddClerk, APersonWhoLeftInJanuaryIsAddedAfterTheQuestion) {
    TJcfyAddClerkLogic add = Logic();
    add.Select(Person("H3").get());
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(add.Confirm());
    EXPECT_TRUE(manager_->Saved.empty());
    kvhost::QueueUIAnswer("yes");
    EXPECT_TRUE(add.Confirm());
    EXPECT_EQ(Shown("AskYesNo"), (std::vector<std::string>(2, "是否确认【郑十】要扣除6万累计减除费用？")));
    EXPECT_EQ(manager_->Saved, (std::vector<TJcfyRows>{{{"H3", 1}}}));
    EXPECT_EQ(added_, (std::vector<std::string>{"H3:1"}));
    EXPECT_EQ(Shown("ShowInfo").back(), "添加成功。");
    EXPECT_TRUE(add.Added());
    EXPECT_EQ(add.Selected(), nullptr) << "ready for the next person";
}

TEST_F(JcfyAddClerk, AFailedSaveTellsWhyAndAddsNothing) {
    TJcfyAddClerkLogic add = Logic();
    add.Select(Person("P2").get());
    manager_->Results["SaveDatas"] = -1;
    manager_->ErrorText = "DC_BUSINESS_ERROR_ZHSDYKYJ_XSKCND_BZFWN";
    kvhost::QueueUIAnswer("yes");
    EXPECT_FALSE(add.Confirm());
    EXPECT_EQ(Shown("ShowInfo").back(),
              "该渠道不再支持添加【2022】年度需要扣除6万减除费用的纳税人，如需添加，请联系主管税务机关办理。");
    manager_->Results.clear();
    manager_->Refused = {"P2"};
    kvhost::QueueUIAnswer("yes");
    EXPECT_FALSE(add.Confirm()) << "a person the authority refused is not reported as added";
    EXPECT_TRUE(added_.empty());
    EXPECT_FALSE(add.Added());
}

}  // namespace
}  // namespace kv::test
