// The totals element of the main form. The detail rows add each amount they
// write to the total of the same name (hj and the element with a capital),
// so the totals hold exactly what the rows show, summed in four decimals.
#include "f_ARU_YKYJ_ReportFileGenerator.h"

namespace kv {

const std::array<const char*, kTaxMLTotalCount>& TReportFileGenerator::TotalNames() {
    static const std::array<const char*, kTaxMLTotalCount> names = {
        "hjBqsre",      "hjLjsre",      "hjBqfy",       "hjLjfy",       "hjBqmssr",     "hjLjmssr",
        "hjLjjbjcfy",   "hjJbylbxf",    "hjJbyilbxf",   "hjSybxf",      "hjZfgjj",      "hjBqzxkcHj",
        "hjLjzxkcHj",   "hjNj",         "hjSyjkbx",     "hjSyylbx",     "hjYxkcdsf",    "hjQtje",
        "hjBqqtkcHj",   "hjLjqtkcHj",   "hjZnjyzc",     "hjSylrzc",     "hjZfdklxzc",   "hjZfzjzc",
        "hjJxjyzc",     "hjBqzxfjkcHj", "hjLjznjyzc",   "hjLjsylrzc",   "hjLjzfdklxzc", "hjLjzfzjzc",
        "hjLjjxjyzc",   "hjLjzxfjkcHj", "hjBqzykcdjze", "hjLjzykcdjze", "hjLjynssde",   "hjLjynse",
        "hjBqjmse",     "hjLjjmse",     "hjLjyingkjse", "hjBqyiyujse",  "hjLjyiyujse",  "hjYbtse",
        "hjYyezhzc",    "hjLjyyezhzc"};
    return names;
}

bool TReportFileGenerator::DoGenerateSummary(TTaxMLWriter& file) {
    return Guarded("DoGenerateSummary", [&] {
        file.Raw("<zhsdykyjbgbLjMxHj>");
        for (size_t i = 0; i < FTotals.size(); ++i) file.Element(TotalNames()[i], FTotals[i].ToString(2));
        file.Raw("</zhsdykyjbgbLjMxHj>");
        file.Flush();
        return true;
    });
}

}  // namespace kv
