#include "TaxSimFiling.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace taxsim_test {
namespace {

std::vector<std::string> Words(const char* text) {
    std::istringstream in(text);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

const char* kHead =
    "sblxDm kjywrlx kjywrtyshxydm kjywrmc kjywrdjxh skssqq skssqz tbrq1 sffbmsb bmbh bmmc fddbrfzrxm jbrxm dljgr "
    "dljgjbrxm dljgjbrzyzjhm dlsbrq zgswjgDm zgswjgMc slrDm slrxm slrq jdxzDm";
const char* kDetail =
    "xh sfmxsb nsrxm sfzjlxdm sfzjlxmc sfzjhm gjhdqszdm gjhdqmc djxh zrrdah sdxmdm sdxmmc bqsre ljsre bqfy bqmssr "
    "ljmssr yjbjcfy ljjbjcfy jbylbxf jbyilbxf sybxf zfgjj bqzxkcHj ljzxkcHj nj syjkbx syylbx qtje bqqtkcHj ljqtkcHj "
    "znjyzc sylrzc zfdklxzc zfzjzc jxjyzc bqzxfjkcHj ljznjyzc ljsylrzc ljzfdklxzc ljzfzjzc ljjxjyzc ljzxfjkcHj "
    "bqzykcdjze ljzykcdjze ljynssde sl1 sskcs ljynse bqjmse ljjmse ljyingkjse bqyiyujse ljyiyujse ybtse bz bqsbsjbz "
    "ljfy yxkcdsf sfycxlq sfycxlqmc lqfs lqfsmc lqyy lqyymc ywsjfe qbjfe bltqtxsjnds yyezhzc ljyyezhzc";
const char* kSummary =
    "xh nsrxm sfzjlxdm sfzjlxmc sfzjhm gjhdqszdm gjhdqmc djxh zrrdah sdxmdm sdxmmc ljsre ljfy ljmssr ljjbjcfy "
    "ljzxkcHj ljqtkcHj ljzxfjkcHj ljzykcdjze ljynssde sl1 sskcs ljynse ljjmse ljyingkjse ljyiyujse ybtse";
const char* kTotals =
    "bqsre ljsre bqfy ljfy bqmssr ljmssr ljjbjcfy jbylbxf jbyilbxf sybxf zfgjj bqzxkcHj ljzxkcHj nj syjkbx syylbx "
    "yxkcdsf qtje bqqtkcHj ljqtkcHj znjyzc sylrzc zfdklxzc zfzjzc jxjyzc bqzxfjkcHj ljznjyzc ljsylrzc ljzfdklxzc "
    "ljzfzjzc ljjxjyzc ljzxfjkcHj bqzykcdjze ljzykcdjze ljynssde ljynse bqjmse ljjmse ljyingkjse bqyiyujse "
    "ljyiyujse ybtse yyezhzc ljyyezhzc";

struct TScheduleShape {
    const char* File;
    const char* Type;
    const char* Schema;
    const char* List;
    const char* Row;
    const char* Number;
    const char* Fields;  // after the identity
};

const TScheduleShape kShapes[] = {
    {"TaxMLBd_A061001054.xml", "jmssxbgbYwbw", "TaxMLBd_A061001054_v1.1.xsd", "jmsxxlb", "jmssxMx", "xh",
     "ssyhlx sdxmdm sdxmmc jmsxDm jmsxmc jmxzDm jmxzmc jmse"},
    {"TaxMLBd_BDA0610855.xml", "syjkbxYwbw", "TaxMLBd_BDA0610855_v1.1.xsd", "syjkbxmxlb", "syjkbxmx", "mxxh",
     "sysbh ndbf ydbf bdsxrq bqkcje"},
    {"TaxMLBd_A061001051.xml", "syylbxYwbw", "TaxMLBd_A061001051_v1.1.xsd", "syylbxmxlb", "syylbxmx", "mxxh",
     "syylzhbh sbkcyfq sbkcyfz bsjym ndbf ydbf bqkcje"},
    {"TaxMLBd_A061001059.xml", "gyjzkcYwbw", "TaxMLBd_A061001059_v1.1", "gyjzkcmxlb", "gyjzkcmx", "mxxh",
     "sdxmdm sdxmmc skssqq skssqz szdwszsfDm szdwszsfmc szdwnsrsbh szdwmc szdwdjxh jzpzh jzrq jzje kcbl kcje bz"},
};

const TScheduleShape& Shape(const std::string& file) {
    for (const auto& s : kShapes)
        if (file == s.File) return s;
    ADD_FAILURE() << "no schedule " << file;
    return kShapes[0];
}

std::string Root(const char* type, const char* schema) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<taxML xsi:type=\"") + type +
           "\" bbh=\"String\" xmlbh=\"String\" xmlmc=\"String\" xsi:schemaLocation=\"" + kNamespace + " " + schema +
           "\" xmlns=\"" + kNamespace + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
}

std::string Element(const std::string& name, const std::string& value) {
    return "<" + name + ">" + value + "</" + name + ">";
}

std::string Fields(const std::vector<std::string>& names, const TFields& values) {
    std::string x;
    for (const std::string& n : names) {
        const auto it = values.find(n);
        x += Element(n, it == values.end() ? std::string() : it->second);
    }
    return x;
}

TFields Identity(int n, const char* nameElement) {
    char id[32];
    std::snprintf(id, sizeof id, "11010119900101%04d", n);
    return {{nameElement, "职员" + std::to_string(n)},
            {"sfzjlxdm", "201"},
            {"sfzjlxmc", "居民身份证"},
            {"sfzjhm", id},
            {"gjhdqszdm", "156"},
            {"gjhdqmc", "中国"}};
}

long long Units(const std::string& text) { return text.empty() ? 0 : std::llround(std::stod(text) * 10000); }

std::string TotalText(long long units) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", double(units) / 10000.0);
    return buf;
}

}  // namespace

TMainForm::TMainForm(const std::string& djxh, const std::string& nsrsbh, const std::string& skssqq,
                     const std::string& skssqz) {
    Head = {{"sblxDm", "0"},          {"kjywrlx", "2"},         {"kjywrtyshxydm", nsrsbh},
            {"kjywrmc", "示例科技有限公司"}, {"kjywrdjxh", djxh},     {"skssqq", skssqq},
            {"skssqz", skssqz},       {"tbrq1", "2019-11-05"},  {"sffbmsb", "N"},
            {"fddbrfzrxm", "李四"},    {"jbrxm", "未实名"},       {"dlsbrq", "2019-11-05"},
            {"zgswjgDm", "13101000000"}, {"slrDm", "99999999999"}, {"slrxm", "受理人"},
            {"slrq", "2019-11-05"}};
}

void TMainForm::AddWage(int n, TFields amounts) {
    TFields row = Identity(n, "nsrxm");
    row["sfmxsb"] = "1";
    row["sdxmdm"] = "0100";
    row["sdxmmc"] = "正常工资薪金";
    row["sl1"] = "0.03";
    row["bqsbsjbz"] = "0";
    for (const std::string& name : Words(kDetail))
        if (!row.count(name) && name != "xh" && name != "bz" && name.compare(0, 2, "lq") != 0 &&
            name.compare(0, 7, "sfycxlq") != 0 && name != "djxh" && name != "zrrdah" && name != "bqfy")
            row[name] = "0";
    for (auto& [k, v] : amounts) row[k] = v;
    Rows.push_back(row);

    TFields sum = Identity(n, "nsrxm");
    for (const char* k : {"sdxmdm", "sdxmmc", "sl1"}) sum[k] = row[k];
    for (const std::string& name : Words(kSummary))
        if (!sum.count(name) && name != "xh" && name != "djxh" && name != "zrrdah")
            sum[name] = row.count(name) ? row[name] : "0";
    SummaryRows.push_back(sum);
}

std::string TMainForm::Total(const std::string& name) const {
    const auto it = Totals.find(name);
    if (it != Totals.end()) return it->second;
    std::string rowName = name.substr(2);
    rowName[0] = char(rowName[0] - 'A' + 'a');
    long long sum = 0;
    for (const TFields& r : Rows) {
        const auto v = r.find(rowName);
        if (v != r.end()) sum += Units(v->second);
    }
    return TotalText(sum);
}

std::string TMainForm::Xml() const {
    std::string x = Root("zhsdykyjbgbYwbw", "TaxMLBd_A061005019_v1.1.xsd");
    x += "<head>" + Fields(Words(kHead), Head) + "</head><body><zhsdykyjbgbLjMxLb>";
    const std::vector<std::string> detail = Words(kDetail), summary = Words(kSummary);
    for (size_t i = 0; i < Rows.size(); ++i) {
        TFields r = Rows[i];
        if (!r.count("xh")) r["xh"] = std::to_string(i + 1);
        x += "<zhsdykyjbgbLjMx>" + Fields(detail, r) + "</zhsdykyjbgbLjMx>";
    }
    x += "</zhsdykyjbgbLjMxLb>";
    if (WithSummary) {
        x += "<zhsdykyjbgbLjHzMxLb>";
        for (size_t i = 0; i < SummaryRows.size(); ++i) {
            TFields r = SummaryRows[i];
            if (!r.count("xh")) r["xh"] = std::to_string(i + 1);
            x += "<zhsdykyjbgbLjHzMx>" + Fields(summary, r) + "</zhsdykyjbgbLjHzMx>";
        }
        x += "</zhsdykyjbgbLjHzMxLb>";
    }
    x += "<zhsdykyjbgbLjMxHj>";
    for (const std::string& n : Words(kTotals)) {
        std::string name = "hj" + n;
        name[2] = char(name[2] - 'a' + 'A');
        x += Element(name, Total(name));
    }
    return x + "</zhsdykyjbgbLjMxHj></body><bodyAffix>text</bodyAffix></taxML>";
}

void TSchedule::AddRow(int n, TFields fields) {
    TFields row = Identity(n, "xm");
    for (auto& [k, v] : fields) row[k] = v;
    Rows.push_back(row);
}

std::string TSchedule::Xml() const {
    const TScheduleShape& s = Shape(File);
    std::vector<std::string> names{s.Number};
    for (const char* n : {"xm", "sfzjlxdm", "sfzjlxmc", "sfzjhm", "gjhdqszdm", "gjhdqmc", "djxh", "zrrdah"})
        names.emplace_back(n);
    for (const std::string& n : Words(s.Fields)) names.push_back(n);
    std::string x = Root(s.Type, s.Schema) + "<" + s.List + ">";
    for (size_t i = 0; i < Rows.size(); ++i) {
        TFields r = Rows[i];
        if (!r.count(s.Number)) r[s.Number] = std::to_string(i + 1);
        x += std::string("<") + s.Row + ">" + Fields(names, r) + "</" + s.Row + ">";
    }
    return x + "</" + s.List + "></taxML>";
}

std::string Zip(const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string path = ::testing::TempDir() + "taxsim_package_" +
                             std::to_string(reinterpret_cast<uintptr_t>(&files)) + ".zip";
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    EXPECT_TRUE(zf);
    if (!zf) return {};
    for (const auto& [name, content] : files) {
        zip_fileinfo info{};
        EXPECT_EQ(zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        zipWriteInFileInZip(zf, content.data(), unsigned(content.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

std::string Base64(const std::string& bytes) {
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned n = unsigned(uint8_t(bytes[i])) << 16 | unsigned(uint8_t(bytes[i + 1])) << 8 |
                           unsigned(uint8_t(bytes[i + 2]));
        for (int k = 18; k >= 0; k -= 6) out += a[n >> k & 63];
    }
    if (i < bytes.size()) {
        unsigned n = unsigned(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= unsigned(uint8_t(bytes[i + 1])) << 8;
        out += a[n >> 18 & 63];
        out += a[n >> 12 & 63];
        out += i + 1 < bytes.size() ? a[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "no " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace taxsim_test
