// multipart/form-data bodies as the client writes its forms and reads the
// acceptance service's answers.
#include <gtest/gtest.h>

#include "Multipart.h"

namespace {

using kvhost::http::TFormPart;

TEST(Multipart, WhatIsWrittenReadsBack) {
    const std::vector<TFormPart> parts{
        {"HAS_BODY", "1", "", false}, {"ZYXX", "摘要\r\n第二行", "", false}, {"DATA", std::string("\0--\r\n", 5), "d.dat", true}};
    const std::string boundary = kvhost::http::NewBoundary(parts);
    std::vector<TFormPart> back;
    ASSERT_TRUE(kvhost::http::DecodeMultipart(kvhost::http::EncodeMultipart(parts, boundary), boundary, back));
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(back[i].Name, parts[i].Name);
        EXPECT_EQ(back[i].Value, parts[i].Value);
        EXPECT_EQ(back[i].IsFile, parts[i].IsFile);
    }
    EXPECT_EQ(back[2].FileName, "d.dat");
}

TEST(Multipart, TheBoundaryComesFromTheContentType) {
    EXPECT_EQ(kvhost::http::BoundaryOf("multipart/form-data; boundary=abc"), "abc");
    EXPECT_EQ(kvhost::http::BoundaryOf("Multipart/Form-Data; charset=UTF-8; boundary=\"a b\""), "a b");
    EXPECT_EQ(kvhost::http::BoundaryOf("application/json; boundary=abc"), "");
    EXPECT_EQ(kvhost::http::BoundaryOf("multipart/form-data"), "");
    EXPECT_EQ(kvhost::http::BoundaryOf("multipart/form-data; xboundary=abc"), "");
}

TEST(Multipart, IncompleteBodiesAreRefused) {
    const std::string whole = "--b\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n--b--\r\n";
    std::vector<TFormPart> parts;
    ASSERT_TRUE(kvhost::http::DecodeMultipart(whole, "b", parts));
    EXPECT_EQ(parts.at(0).Value, "1");
    for (size_t cut : {size_t(3), size_t(20), size_t(52), whole.size() - 8})
        EXPECT_FALSE(kvhost::http::DecodeMultipart(whole.substr(0, cut), "b", parts)) << cut;
    EXPECT_FALSE(kvhost::http::DecodeMultipart("--b\r\nContent-Type: text/plain\r\n\r\n1\r\n--b--", "b", parts));
    EXPECT_FALSE(kvhost::http::DecodeMultipart(whole, "", parts));
}

}  // namespace
