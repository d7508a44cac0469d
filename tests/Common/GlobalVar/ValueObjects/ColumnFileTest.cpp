// Column lists read from a column definition file.
#include <gtest/gtest.h>

#include <filesystem>

#include "HostApi.h"
#include "f_CommonImpl.h"

using namespace kv;

namespace {

namespace fs = std::filesystem;

// Stands in for the host's cipher: the "sealed" file is the plain XML.
bool CopyOpen(const std::string& source, const std::string& target) {
    std::error_code ec;
    return fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
}

class ColumnFile : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::ServiceFactory();
        SetColumnFileDecipher(&CopyOpen);
        file_ = (fs::temp_directory_path() / ("kv_columns_" + TGUID::NewGUID().ToString() + ".cfg")).string();
    }
    void TearDown() override {
        SetColumnFileDecipher(nullptr);
        fs::remove(file_);
    }
    std::string file_;
};

TEST_F(ColumnFile, EveryElementIsOneColumn) {
    SaveStringToFile(R"(<?xml version="1.0" encoding="UTF-8"?>
<Columns>
  <Column Caption=" 工号 " PropName="GH" FieldName="GH" Width="80" Visible="True" Fix="1" IsImport="true"
          Enable="TRUE" FieldWidth="30" FieldKey="-1" ColumnType="2" FieldDef="0" Tag=" t " Editable="False"/>
  <Anything Caption="姓名" PropName="XM" Visible="yes" Width="wide" Editable="1"/>
  <!-- a comment is not a column -->
  <Last Caption="所得项目"/>
</Columns>)",
                     file_);
    auto columns = New<TColumnInfos>();
    ASSERT_TRUE(columns->Init(file_));
    ASSERT_EQ(columns->Count(), 3);

    auto gh = columns->GetItem(0);
    EXPECT_EQ(gh->GetCaption(), "工号");
    EXPECT_EQ(gh->GetWidth(), 80);
    EXPECT_TRUE(gh->GetVisible());
    EXPECT_TRUE(gh->GetFix());
    EXPECT_TRUE(gh->GetIsImport());
    EXPECT_FALSE(gh->GetIsExport());
    EXPECT_TRUE(gh->GetEnable());
    EXPECT_TRUE(gh->GetFieldKey());
    EXPECT_EQ(gh->GetFieldWidth(), 30);
    EXPECT_EQ(gh->GetColumnType(), 2);
    EXPECT_EQ(gh->GetFieldDef().ToText(), "0");
    EXPECT_EQ(gh->GetTag(), " t ");
    EXPECT_FALSE(gh->GetEditable());

    auto xm = columns->GetItem(1);
    EXPECT_FALSE(xm->GetVisible()) << "not a true text";
    EXPECT_EQ(xm->GetWidth(), 0) << "unreadable";
    EXPECT_FALSE(xm->GetEnable()) << "missing";
    EXPECT_TRUE(xm->GetEditable());
    EXPECT_EQ(columns->PropNameByCaption("姓名"), "XM");
    EXPECT_EQ(columns->IndexOfCaption("所得项目"), 2);
}

TEST_F(ColumnFile, UnreadableFilesGiveFalse) {
    SaveStringToFile("<Columns><Column Caption='a'/>", file_);
    auto columns = New<TColumnInfos>();
    EXPECT_FALSE(columns->Init(file_));
    EXPECT_EQ(columns->Count(), 0);

    SetColumnFileDecipher(nullptr);
    SaveStringToFile("<Columns><Column Caption='a'/></Columns>", file_);
    EXPECT_FALSE(columns->Init(file_)) << "no cipher yet";
}

}  // namespace
