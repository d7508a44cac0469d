// The residence-address tree.
#include "CodeDictTestUtil.h"
#include "f_JZDZCodeDictImpl.h"

namespace kv::test {
namespace {

class JZDZCodeDict : public CodeDictTest {
protected:
    IPtr<TJZDZCodeDict> Loaded() {
        auto d = New<TJZDZCodeDict>();
        EXPECT_EQ(d->UpdateDict(0), 0);
        d->WaitForReload();
        return d;
    }
};

TEST_F(JZDZCodeDict, TheShippedTree) {
    InstallShippedData();
    auto d = Loaded();
    const std::string regions = d->GetRegionsCodeList();
    EXPECT_EQ(regions.substr(regions.size() - 40), "440300\r\n210200\r\n370200\r\n330200\r\n350200\r\n");
    EXPECT_EQ(d->GetRegionName("330200"), "宁波市");
    EXPECT_EQ(d->GetRegionCode("厦门市"), "350200");
    // Hong Kong, Macao and Taiwan: one city and one county, each the
    // province itself; absent from the lists without them.
    for (const char* code : {"810000", "820000", "710000"}) {
        SCOPED_TRACE(code);
        const std::string name = d->GetProvinceName(code);
        EXPECT_EQ(d->GetCitiesCodeList(name), std::string(code) + "\r\n");
        EXPECT_EQ(d->GetCountiesCodeList(name, name), std::string(code) + "\r\n");
        EXPECT_EQ(d->GetCountyName(code, code, code), name);
        EXPECT_EQ(d->GetProvincesCodeListWithoutGAT().find(code), std::string::npos);
        EXPECT_NE(d->GetProvincesCodeList().find(code), std::string::npos);
    }
    EXPECT_EQ(d->GetCityCode("浙江省", "宁波市"), "330200");
    EXPECT_EQ(d->GetCountiesNameList("浙江省", "宁波市"), "海曙区\r\n鄞州区\r\n");
    EXPECT_EQ(d->GetStreetsNameList("北京市", "市辖区", "东城区"), "东华门街道\r\n景山街道\r\n");
    EXPECT_EQ(d->GetStreetName("110000", "110100", "110101", "110101002"), "景山街道");
    EXPECT_EQ(d->GetStreetCode("浙江省", "宁波市", "鄞州区", "钟公庙街道"), "330212001");
    // A county directly under a province goes under a city repeating it.
    EXPECT_EQ(d->GetCountyCode("海南省", "海南省", "五指山市"), "469001");
    EXPECT_EQ(d->GetStreetsCodeList("海南省", "海南省", "五指山市"), "469001100\r\n");
    // A city without counties offers itself as its county, with its streets.
    EXPECT_EQ(d->GetCountiesCodeList("广东省", "东莞市"), "441900\r\n");
    EXPECT_EQ(d->GetStreetsNameList("广东省", "东莞市", "东莞市"), "东城街道\r\n南城街道\r\n");
    EXPECT_EQ(d->GetCityName("440000", "441999"), "");
    EXPECT_EQ(d->GetCitiesCodeList("不存在省"), "");
}

TEST_F(JZDZCodeDict, AddressCodesThatExist) {
    InstallShippedData();
    auto d = Loaded();
    struct Case {
        const char* code;
        bool exists;
    };
    for (const Case& c : {Case{"110000", true}, Case{"330212", true}, Case{"469001", true}, Case{"110101001", true},
                          Case{"11010", false}, Case{"110199", false}, Case{"110101999", false}, Case{"", false}})
        EXPECT_EQ(d->AddressCodeExist(c.code), c.exists) << c.code;
}

TEST_F(JZDZCodeDict, RowsWithoutCodeOrNameAndMissingTables) {
    WriteConfig("jzdzGz.dat", R"({"gzLb":[{"jc":"1","dm":"110000","mc":""},{"jc":"1","dm":"","mc":"无代码"},)"
                              R"({"jc":"1","dm":"120000","mc":"天津市","xybz":"N"}]})");
    // No street table: the tree stays as the main table built it.
    auto d = Loaded();
    EXPECT_EQ(d->GetProvincesCodeList(), "120000\r\n");
    EXPECT_FALSE(d->AddressCodeExist("110000"));
    std::filesystem::remove(ConfigFile("jzdzGz.dat"));
    auto empty = New<TJZDZCodeDict>();
    EXPECT_EQ(empty->UpdateDict(0), 0);  // the failure shows in the log only
    empty->WaitForReload();
    EXPECT_EQ(empty->GetProvincesCodeList(), "");
    EXPECT_EQ(empty->GetRegionsCodeList(), "");
}

TEST_F(JZDZCodeDict, ClearEmptiesTheTree) {
    InstallShippedData();
    auto d = Loaded();
    std::shared_ptr<const TJZDZTree> held = d->Tree();
    d->Clear();
    EXPECT_EQ(d->GetProvincesCodeList(), "");
    // A reader holding the old tree still walks it.
    EXPECT_EQ(held->ProvinceByCode("330000")->Name, "浙江省");
}

}  // namespace
}  // namespace kv::test
