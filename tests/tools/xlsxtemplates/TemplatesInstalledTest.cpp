// Every Excel template the code names is installed: each workbook name or
// template path written in the sources is the target of a manifest line, and
// that line's source is there (made by the template tool for a built line).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Workbooks the code writes that are no templates.
const std::map<std::string, std::string> kNoTemplates = {
    {"员工花名册.xlsx", "the clerk's own staff workbook the screenshots import"},
};

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The string literals of a C++ text, comments left out.
std::vector<std::string> Literals(const std::string& t) {
    std::vector<std::string> out;
    for (size_t i = 0; i < t.size();) {
        if (t.compare(i, 2, "//") == 0) {
            i = t.find('\n', i);
            if (i == std::string::npos) break;
        } else if (t.compare(i, 2, "/*") == 0) {
            const size_t end = t.find("*/", i + 2);
            i = end == std::string::npos ? t.size() : end + 2;
        } else if (t[i] == 'R' && i + 1 < t.size() && t[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(t[i - 1])) || t[i - 1] == '_'))) {
            const size_t open = t.find('(', i + 2);
            const std::string close = ")" + t.substr(i + 2, open - i - 2) + "\"";
            const size_t end = t.find(close, open);
            out.push_back(t.substr(open + 1, end - open - 1));
            i = end + close.size();
        } else if (t[i] == '"' || t[i] == '\'') {
            const char quote = t[i];
            std::string s;
            size_t j = i + 1;
            for (; j < t.size() && t[j] != quote; ++j) {
                if (t[j] == '\\') s += t[j++];
                s += t[j];
            }
            if (quote == '"') out.push_back(s);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// A workbook name or template path of the code: no pattern of a made name
// (format fields, placeholders, a suffix), no bare extension or filter.
bool NamesATemplate(const std::string& s) {
    static const std::regex pattern(R"([%<*|]|【)");
    if (s.size() <= 5 || s.compare(s.size() - 5, 5, ".xlsx") != 0 || std::regex_search(s, pattern)) return false;
    const std::string name = fs::path(s).filename().string();
    return name[0] != '_' && name != ".xlsx" && !kNoTemplates.count(name);
}

struct TManifestLine {
    std::string Kind, Source, Target;
};

std::vector<TManifestLine> Manifest(const fs::path& file) {
    std::vector<TManifestLine> lines;
    std::istringstream in(Read(file));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        TManifestLine m;
        if (line.empty() || line[0] == '#' || !(words >> m.Kind >> m.Source >> m.Target)) continue;
        lines.push_back(m);
    }
    return lines;
}

TEST(TemplatesInstalled, EveryTemplateTheCodeNamesIsInstalledAndMade) {
    const fs::path source = KV_SOURCE_ROOT, build = KV_BUILD_ROOT;
    const std::vector<TManifestLine> manifest = Manifest(source / "data" / "manifest");
    ASSERT_FALSE(manifest.empty());
    std::set<std::string> named;
    for (const auto& e : fs::recursive_directory_iterator(source / "src")) {
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        for (const std::string& s : Literals(Read(e.path())))
            if (NamesATemplate(s)) named.insert(s + "  (" + fs::relative(e.path(), source).string() + ")");
    }
    ASSERT_GT(named.size(), 30u) << "the scan found the code's templates";
    for (const std::string& entry : named) {
        const std::string path = entry.substr(0, entry.find("  ("));
        const TManifestLine* line = nullptr;
        for (const TManifestLine& m : manifest)
            if (m.Target == path || (m.Target.size() > path.size() &&
                                     m.Target.compare(m.Target.size() - path.size() - 1, std::string::npos, "/" + path) == 0))
                line = &m;
        if (!line) {
            ADD_FAILURE() << entry << " is installed by no manifest line";
            continue;
        }
        const fs::path file = line->Kind == "built" ? build / "data" / line->Source : source / "data" / line->Source;
        EXPECT_TRUE(fs::is_regular_file(file)) << entry << ": " << file << " is not made";
    }
}

TEST(TemplatesInstalled, TheScanTellsTemplatesFromMadeNames) {
    const std::vector<std::string> lits =
        Literals("// \"注释.xlsx\"\nf(\"Help/zy/甲.xlsx\", R\"(raw.xlsx)\", '\"', \"a\\\"b\");");
    EXPECT_EQ(lits, (std::vector<std::string>{"Help/zy/甲.xlsx", "raw.xlsx", "a\\\"b"}));
    for (const char* made : {".xlsx", "%s_限售股申报表_%s.xlsx", "<name>_<ID number>.xlsx", "【%s】_x.xlsx",
                             "_个人股东股权转让信息表.xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx", "员工花名册.xlsx"})
        EXPECT_FALSE(NamesATemplate(made)) << made;
    EXPECT_TRUE(NamesATemplate("zy/人员信息采集导入模板.xlsx"));
}

}  // namespace
