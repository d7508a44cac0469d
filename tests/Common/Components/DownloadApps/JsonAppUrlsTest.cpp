// The download-list bindings: keys read and written, the "userData" list
// made on demand, lookups without regard to case, wrappers sharing one
// element, and the list operations.
#include <gtest/gtest.h>

#include "JsonAppUrls.h"

namespace kv::download {
namespace {

TEST(JsonAppUrlsTest, EntriesShareTheDocument) {
    auto doc = std::make_shared<json>(json::parse(R"({"Version":"1.2","appUrls":[
        {"id":"CEF2623","url":"http://h/cef.zip","md5":"ab"},{"id":"Other","url":"http://h/o.zip"}]})"));
    auto list = GetPredownloadUrls(doc);
    EXPECT_EQ(list->GetVersion(), "1.2");
    auto urls = list->GetAppUrls();
    ASSERT_EQ(urls->Count(), 2);
    auto cef = urls->FindItem("id", "cef2623");
    ASSERT_TRUE(cef);
    EXPECT_EQ(cef->GetUrl(), "http://h/cef.zip");
    EXPECT_EQ(cef->GetDesc(), "");
    EXPECT_FALSE((*doc)["appUrls"][0].contains("userData"));
    EXPECT_EQ(cef->GetUserData()->Count(), 0);
    EXPECT_EQ((*doc)["appUrls"][0]["userData"], json::array());

    auto a = urls->GetItem(1), b = urls->GetItem(1);
    a->SetUrl("http://h/new.zip");
    EXPECT_EQ(b->GetUrl(), "http://h/new.zip");
    EXPECT_EQ(urls->IndexOfItem(b.get()), 1);
    EXPECT_FALSE(urls->GetItem(2));

    auto added = urls->Add();
    added->SetId("Third");
    EXPECT_EQ(urls->IndexOfKey("id", "THIRD"), 2);
    EXPECT_EQ(urls->RemoveByKey("id", "other"), 1);
    EXPECT_EQ(urls->Count(), 2);
    EXPECT_EQ(urls->Last()->GetId(), "Third");
    EXPECT_EQ(urls->RemoveByKey("id", "none"), -1);
}

TEST(JsonAppUrlsTest, MissingListsAreMadeAndTextsRoundTrip) {
    TJsonPredownloadUrlsType list;
    EXPECT_EQ(list.GetAppUrls()->Count(), 0);
    EXPECT_EQ(list.GetJsonText(false, false), R"({"appUrls":[]})");
    list.SetVersion("2");
    auto e = list.GetAppUrls()->Insert(0);
    e->SetMd5("00ff");
    TJsonPredownloadUrlsType again;
    again.LoadFromText(list.GetJsonText(true, false), true);
    EXPECT_EQ(again.GetAppUrls()->First()->GetMd5(), "00ff");
    EXPECT_THROW(again.LoadFromText("{/* note */}", true), json::parse_error);
    again.ParseText("{/* note */ \"Version\": 3}");
    EXPECT_EQ(again.GetVersion(), "3");
}

}  // namespace
}  // namespace kv::download
