#include "f_BaseFuncsIntf.h"

#include <filesystem>

#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"
#include "f_SysUtils.h"

namespace kv {
namespace {
IBaseFuncs* g_baseFuncs = nullptr;  // no counted reference: the factory keeps it
}

namespace {

// The number of a cell text; false for an empty text or one that is none.
bool CellNumber(std::string text, bool asRate, double& value) {
    text = Trim(text);
    std::erase(text, ',');
    const bool percent = asRate && !text.empty() && text.back() == '%';
    if (percent) text.pop_back();
    if (text.empty() || !TryStrToFloat(text, value)) return false;
    if (percent) value /= 100;
    return true;
}

int Sign(double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

int CompareCells(const std::string& a, const std::string& b, bool asRate) {
    double x = 0, y = 0;
    const bool xn = CellNumber(a, asRate, x), yn = CellNumber(b, asRate, y);
    if (xn && yn) return Sign(x - y);
    if (xn != yn) return xn ? 1 : -1;
    return Sign(a.compare(b));
}

}  // namespace

int IBaseFuncs::CompareNumber(const std::string& a, const std::string& b) { return CompareCells(a, b, false); }
int IBaseFuncs::CompareRate(const std::string& a, const std::string& b) { return CompareCells(a, b, true); }
int IBaseFuncs::CompareText(const std::string& a, const std::string& b) { return Sign(a.compare(b)); }

IPtr<IBaseFuncs> GetBaseFuncs() { return DefaultNamedService(g_baseFuncs, "创建公共函数集组件接口失败！"); }

std::string ErrorWords(IErrorInfo& error) {
    const std::string msg = error.GetErrorMsg();
    std::error_code ec;
    if (error.GetErrorCode() != 2 || !std::filesystem::is_regular_file(msg, ec)) return msg;
    const std::string bytes = LoadStringFromFile(msg);
    return IsUtf8(bytes) ? bytes : GbkToUtf8(bytes);
}

void SetMessageFileError(IErrorInfo& error, const std::string& text) {
    const std::string file = GetBaseFuncs()->NewTempFileName(".~tmp");
    if (file.empty()) throw Exception("创建临时文件失败！");
    SaveStringToNewFile(Utf8ToGbk(text), file);
    error.SetError(2, file);
}

}  // namespace kv
