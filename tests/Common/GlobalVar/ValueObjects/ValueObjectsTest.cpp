// The value objects of the global-services module as another module meets
// them: created through the factory by GUID string or through the exports.
#include <gtest/gtest.h>

#include "HostApi.h"
#include "f_CommonIntf.h"

using namespace kv;

namespace {

// One load for the process: the creators hold the export's address.
kvhost::TModuleLoader& Module() {
    static kvhost::TModuleLoader* loader = [] {
        auto* l = new kvhost::TModuleLoader;
        std::string error;
        if (!l->Load(KV_GLOBALVAR_MODULE, error)) ADD_FAILURE() << error;
        l->InitAll("");
        return l;
    }();
    return *loader;
}

class ValueObjects : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::ServiceFactory();
        Module();
    }
};

IPtr<IItems> Rows(int n) {
    auto items = New<TItems>();
    for (int i = 0; i < n; ++i) items->Add(New<TQueryCondition>().get());
    return items;
}

template <class T>
T Proc(const char* name) {
    return reinterpret_cast<T>(kvhost::ServiceFactory()->GetProcByName(name));
}

TEST(ErrorInfoCreator, GivesNilUntilTheModuleIsLoaded) {
    kvhost::ServiceFactory();
    if (kvhost::CurrentLoader()) GTEST_SKIP() << "the module was loaded by an earlier test";
    EXPECT_FALSE(MakeErrorInfo());
    Module();
    auto e = MakeErrorInfo();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetErrorText(), "系统处理失败，请联系主管税务机关。错误代码[0]");
}

TEST_F(ValueObjects, ErrorTextShowsTheMessageOnlyBelowTheSystemCodes) {
    struct Case {
        int code;
        const char* msg;
        const char* text;
    };
    const Case cases[] = {
        {1, "请先选择所得月份。", "请先选择所得月份。"},
        {999999, "数据有误", "数据有误"},
        {-1, "负数代码", "负数代码"},
        {1, "", "系统处理失败，请联系主管税务机关。错误代码[1]"},
        {1000000, "内部异常", "系统处理失败，请联系主管税务机关。错误代码[1000000]"},
        {1000001, "[TX.Y]异常", "系统处理失败，请联系主管税务机关。错误代码[1000001]"},
        {2000001, "", "系统处理失败，请联系主管税务机关。错误代码[2000001]"},
    };
    for (const Case& c : cases) {
        auto e = MakeErrorInfo();
        ASSERT_TRUE(e);
        e->SetError(c.code, c.msg);
        EXPECT_EQ(e->GetErrorText(), c.text) << c.code;
    }

    auto e = MakeErrorInfo();
    e->SetError(5, "x");
    e->Clear();
    EXPECT_EQ(e->GetErrorText(), "系统处理失败，请联系主管税务机关。错误代码[1]");
    e->SetErrorFmt(1, "第%d行：%s", {3, "工号为空"});
    EXPECT_EQ(e->GetErrorMsg(), "第3行：工号为空");
    auto copy = MakeErrorInfo();
    copy->Assign(e.get());
    EXPECT_EQ(copy->GetErrorCode(), 1);
    EXPECT_EQ(copy->GetErrorText(), "第3行：工号为空");
}

// The column list carries the GUID of IItems in its class-list key only: its
// layout is not that of a record list and it must never be taken for one.
TEST_F(ValueObjects, ClassesAreRegisteredUnderTheirGuidStrings) {
    IPtr<IColumnInfos> byName;
    ASSERT_TRUE(kvhost::ServiceFactory()->CreateService("{0D9245BA-BE8E-4BD3-A675-9062D92C523F}",
                                                        IColumnInfos::IID, byName.out()));
    auto columns = CreateColumnInfos();
    ASSERT_TRUE(columns);
    EXPECT_NE(columns.get(), byName.get()) << "every call gives a new list";
    EXPECT_FALSE(Supports<IItems>(columns));
    IPtr<IItems> asItems;
    EXPECT_FALSE(kvhost::ServiceFactory()->CreateService(kColumnInfosClassName, IItems::IID, asItems.out()));

    EXPECT_TRUE(CreateColumnInfo());
    EXPECT_TRUE(CreatePageInfo());
    EXPECT_TRUE(CreateExportInfo());
    IPtr<IErrorInfo> error;
    EXPECT_TRUE(kvhost::ServiceFactory()->CreateService(kErrorInfoClassName, IErrorInfo::IID, error.out()));
    IPtr<IImportInfo> import;
    EXPECT_TRUE(kvhost::ServiceFactory()->CreateService(kImportInfoClassName, IImportInfo::IID, import.out()));

    // The print information shares the export's GUID in the text, not its layout.
    IPrintInfo* raw = nullptr;
    Proc<TNewPrintInfoProc>(kExportNewPrintInfo)(&raw);
    auto print = IPtr<IPrintInfo>::Adopt(raw);
    ASSERT_TRUE(print);
    EXPECT_FALSE(Supports<IExportInfo>(print));
    EXPECT_FALSE(Supports<IPrintInfo>(CreateExportInfo()));
}

TEST_F(ValueObjects, RegistrationsEndWithTheModuleServices) {
    Module().FinalAll();
    EXPECT_FALSE(CreateColumnInfos());
    EXPECT_FALSE(CreatePageInfo());
    Module().InitAll("");
    EXPECT_TRUE(CreateColumnInfos());
}

TEST_F(ValueObjects, NewQueryConditionIsNotSet) {
    IQueryCondition* raw = nullptr;
    Proc<TNewQueryConditionProc>(kExportNewQueryCondition)(&raw);
    auto q = IPtr<IQueryCondition>::Adopt(raw);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->GetAGE_Z(), 300);
    EXPECT_EQ(q->GetSFGDTZZ(), 255);
}

// ---- paging ---------------------------------------------------------------------

TEST_F(ValueObjects, PagesOfAThousand) {
    struct Case {
        int rows, pages, lastPageRows;
    };
    for (const Case c : {Case{2500, 3, 500}, Case{2000, 2, 1000}, Case{1, 1, 1}, Case{0, 0, 0}}) {
        auto page = CreatePageInfo();
        auto source = Rows(c.rows);
        ASSERT_EQ(page->InitNew(source.get(), page->GetPageSize()), 0);
        EXPECT_EQ(page->GetPageSize(), 1000);
        EXPECT_EQ(page->GetPageCount(), c.pages) << c.rows;
        EXPECT_EQ(page->GetRecordCount(), c.rows);
        page->GotoPage(c.pages);
        EXPECT_EQ(page->GetPageItems()->GetCount(), c.lastPageRows) << c.rows;
    }
}

TEST_F(ValueObjects, PageRowsAreTheSourcesRecords) {
    auto page = CreatePageInfo();
    auto source = Rows(2500);
    page->InitNew(source.get(), 1000);
    page->SetPageIndex(3);
    auto rows = page->GetPageItems();
    ASSERT_EQ(rows->GetCount(), 500);
    EXPECT_EQ(rows->GetItem(0).get(), source->GetItem(2000).get());
    EXPECT_EQ(rows->GetItem(499).get(), source->GetItem(2499).get());

    source->Add(New<TQueryCondition>().get());  // the page hears of it
    EXPECT_EQ(page->GetPageItems()->GetCount(), 501);
    source->Delete(0);
    EXPECT_EQ(page->GetPageItems()->GetItem(0).get(), source->GetItem(2000).get());
}

TEST_F(ValueObjects, PageIndexStaysWithinThePages) {
    auto page = CreatePageInfo();
    EXPECT_EQ(page->GetPageIndex(), 0);
    EXPECT_TRUE(page->IsFirstPage());
    page->SetPageIndex(2);
    EXPECT_EQ(page->GetPageIndex(), 0) << "no source: no pages";

    auto source = Rows(2500);
    page->InitNew(source.get(), 1000);
    EXPECT_EQ(page->GetPageIndex(), 2) << "the index set before is kept";
    page->SetPageIndex(0);
    EXPECT_EQ(page->GetPageIndex(), 1);
    page->SetPageIndex(9);
    EXPECT_EQ(page->GetPageIndex(), 3);

    page->SetPageIndex(2);
    EXPECT_FALSE(page->NextPage()) << "now on the last page";
    EXPECT_EQ(page->GetPageIndex(), 3);
    EXPECT_TRUE(page->IsLastPage());
    page->SetPageIndex(2);
    EXPECT_FALSE(page->PriorPage());
    EXPECT_EQ(page->GetPageIndex(), 1);
    page->SetPageIndex(1);
    EXPECT_TRUE(page->NextPage());

    page->SetPageSize(0);
    EXPECT_EQ(page->GetPageSize(), 1);
    EXPECT_EQ(page->GetPageCount(), 2500);
}

TEST_F(ValueObjects, AGonePageNoLongerListensToItsSource) {
    auto source = Rows(3);
    {
        auto page = CreatePageInfo();
        page->InitNew(source.get(), 2);
        EXPECT_TRUE(source->GetOnNotify());
    }
    EXPECT_FALSE(source->GetOnNotify());
    source->Add(New<TQueryCondition>().get());
    EXPECT_EQ(source->GetCount(), 4);
}

// ---- import, export and print -----------------------------------------------------

TEST_F(ValueObjects, ResetClearsTheChoices) {
    auto exp = CreateExportInfo();
    EXPECT_EQ(exp->GetExportKind(), 0);
    exp->SetFileName("a.xlsx");
    exp->Reset();
    EXPECT_EQ(exp->GetExportKind(), -1);
    EXPECT_EQ(exp->GetFileName(), "");
    EXPECT_FALSE(exp->GetItems()) << "no list is made by Reset";
    auto rows = Rows(3);
    exp->SetItems(rows.get());
    exp->Reset();
    EXPECT_EQ(exp->GetItems().get(), rows.get());
    EXPECT_EQ(rows->GetCount(), 0);

    IPrintInfo* raw = nullptr;
    Proc<TNewPrintInfoProc>(kExportNewPrintInfo)(&raw);
    auto print = IPtr<IPrintInfo>::Adopt(raw);
    print->SetMode(2);
    print->SetIndex(4);
    print->SetData(rows.get());
    print->Reset();
    EXPECT_EQ(print->GetIndex(), -1);
    EXPECT_EQ(print->GetMode(), 2);
    EXPECT_FALSE(print->GetData());
}

// ---- columns ----------------------------------------------------------------------

IPtr<IColumnInfo> Column(const char* caption, const char* prop, const char* field, int width = 80) {
    auto c = CreateColumnInfo();
    TVariant def;
    c->Init(caption, true, false, false, true, true, 0, prop, field, 1, def, width, false, width, true, "");
    return c;
}

TEST_F(ValueObjects, ColumnLookupsFollowTheList) {
    auto c = CreateColumnInfo();
    EXPECT_EQ(c->GetWidth(), 100);
    EXPECT_TRUE(c->GetEnable());

    auto columns = CreateColumnInfos();
    columns->Add(Column(" 工号 ", " GH ", "GH").get());
    columns->Add(Column("姓名", "XM", "XM").get());
    columns->Add(Column("工号", "GH2", "GH2").get());
    EXPECT_EQ(columns->IndexOfCaption("工号"), 2) << "a later column hides an earlier one";
    EXPECT_EQ(columns->IndexOfPropName("gh"), -1) << "exact letter case";
    EXPECT_EQ(columns->FieldNameByPropName("GH"), "GH");
    EXPECT_EQ(columns->CaptionByPropName("SRE"), "");

    columns->SetItem(1, Column("证照号码", "ZZHM", "ZZHM").get());
    EXPECT_EQ(columns->IndexOfCaption("证照号码"), 1);
    EXPECT_EQ(columns->IndexOfCaption("姓名"), -1);

    columns->GetItem(1)->SetCaption("改过");
    EXPECT_EQ(columns->IndexOfCaption("改过"), -1) << "a column's own change is not seen until the list changes";
    columns->Exchange(0, 1);
    EXPECT_EQ(columns->IndexOfCaption("改过"), 0);

    auto copy = CreateColumnInfos();
    copy->Assign(columns.get());
    ASSERT_EQ(copy->Count(), 3);
    EXPECT_NE(copy->GetItem(0).get(), columns->GetItem(0).get());
    EXPECT_EQ(copy->GetItem(2)->GetFieldWidth(), 80);
    EXPECT_EQ(copy->Remove(copy->First().get()), 0);
    EXPECT_EQ(copy->Count(), 2);
}

TEST_F(ValueObjects, ColumnFileThatCannotBeDecipheredGivesAnEmptyList) {
    auto columns = CreateColumnInfos();
    columns->Add(Column("工号", "GH", "GH").get());
    EXPECT_FALSE(columns->Init("/no/such/columns.cfg"));
    EXPECT_EQ(columns->Count(), 0);
}

}  // namespace
