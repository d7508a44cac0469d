#include "f_FloatFormat.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace kv {
namespace {

// The sections of a pattern, split at ";" outside quotes.
std::vector<std::string> Sections(std::string_view pattern) {
    std::vector<std::string> out(1);
    char quote = 0;
    for (char c : pattern) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

struct TParsed {
    std::string Prefix, Suffix;
    bool HasDigits = false, Grouping = false;
    int IntZeros = 0, DecZeros = 0, DecHashes = 0;
};

// Literal text with its quotes removed.
void AppendLiteral(std::string& to, std::string_view s) {
    char quote = 0;
    for (char c : s) {
        if (quote) {
            if (c == quote) quote = 0;
            else to += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else {
            to += c;
        }
    }
}

TParsed Parse(std::string_view s) {
    TParsed p;
    size_t first = std::string_view::npos, last = 0;
    char quote = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c == '0' || c == '#') {
            if (first == std::string_view::npos) first = i;
            last = i;
        }
    }
    if (first == std::string_view::npos) {
        AppendLiteral(p.Prefix, s);
        return p;
    }
    p.HasDigits = true;
    // Grouping commas and a point just before the first placeholder belong to it.
    while (first > 0 && (s[first - 1] == ',' || s[first - 1] == '.')) --first;
    AppendLiteral(p.Prefix, s.substr(0, first));
    AppendLiteral(p.Suffix, s.substr(last + 1));
    bool decimals = false;
    for (char c : s.substr(first, last + 1 - first)) {
        if (c == '.') decimals = true;
        else if (c == ',') p.Grouping = true;
        else if (c == '0') (decimals ? p.DecZeros : p.IntZeros)++;
        else if (c == '#' && decimals) p.DecHashes++;
    }
    return p;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string Number(const TParsed& p, double v) {
    const int decimals = p.DecZeros + p.DecHashes;
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(v * scale);  // half away from zero, v >= 0 here
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", rounded);
    std::string all = buf;
    if (int(all.size()) <= decimals) all.insert(0, size_t(decimals + 1 - int(all.size())), '0');
    std::string intPart = all.substr(0, all.size() - size_t(decimals));
    std::string decPart = all.substr(all.size() - size_t(decimals));
    while (int(decPart.size()) > p.DecZeros && decPart.back() == '0') decPart.pop_back();
    if (intPart == "0" && p.IntZeros == 0) intPart.clear();
    while (int(intPart.size()) < p.IntZeros) intPart.insert(0, "0");
    if (p.Grouping) intPart = Grouped(intPart);
    return decPart.empty() ? intPart : intPart + "." + decPart;
}

}  // namespace

std::string FormatFloat(std::string_view pattern, double value) {
    const std::vector<std::string> sections = Sections(pattern);
    std::string section = sections[0];
    bool negativeSign = value < 0;
    if (value < 0 && sections.size() > 1 && !sections[1].empty()) {
        section = sections[1];
        negativeSign = false;
    } else if (value == 0 && sections.size() > 2 && !sections[2].empty()) {
        section = sections[2];
    }
    const TParsed p = Parse(section);
    if (!p.HasDigits) return p.Prefix;
    std::string number = Number(p, std::fabs(value));
    if (negativeSign && number.find_first_not_of("0.,") != std::string::npos) number.insert(0, "-");
    return p.Prefix + number + p.Suffix;
}

}  // namespace kv
