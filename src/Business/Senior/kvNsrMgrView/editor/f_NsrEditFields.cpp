#include "f_NsrEditFields.h"

#include <cstdio>

namespace kv {
namespace {

using K = TNsrInputKind;
using P = TNsrPanel;

#define KV_TEXT(N) [](INsrItem& r) { return r.Get##N(); }, [](INsrItem& r, const std::string& v) { r.Set##N(v); }
#define KV_INT(N)                                                                        \
    [](INsrItem& r) { return IntToStr(r.Get##N()); },                                    \
        [](INsrItem& r, const std::string& v) { r.Set##N(int32_t(StrToIntDef(v, -1))); }
#define KV_DATE(N)                                       \
    [](INsrItem& r) { return NsrDateText(r.Get##N()); }, \
        [](INsrItem& r, const std::string& v) { r.Set##N(NsrDateOf(v)); }
#define KV_BOOL(N)                                         \
    [](INsrItem& r) { return std::string(r.Get##N() ? "1" : "0"); }, \
        [](INsrItem& r, const std::string& v) { r.Set##N(v == "1"); }
// Amounts read as currency, 0 when the text is no number.
#define KV_AMOUNT(N, D)                                     \
    [](INsrItem& r) { return r.Get##N().ToString(D); },     \
        [](INsrItem& r, const std::string& v) {             \
            Currency c;                                     \
            r.Set##N(Currency::TryParse(Trim(v), c) ? c : Currency()); \
        }
#define KV_SHOWN(N) [](INsrItem& r) { return r.Get##N(); }, nullptr
#define KV_PICKER nullptr, nullptr

}  // namespace

const std::vector<TNsrFieldDef>& NsrEditFields() {
    static const std::vector<TNsrFieldDef> fields = {
        {"cbbEdtZZLX", K::Combo, P::Basic, "证件类型：", nullptr, 0, true, KV_TEXT(ZZLX)},
        {"edtEdtZZHM", K::Edit, P::Basic, "证件号码：", nullptr, 30, true, KV_TEXT(ZZHM)},
        {"edtEdtXM", K::Edit, P::Basic, "姓名：", "证件姓名：", 150, true, KV_TEXT(XM)},
        {"cbbEdtGJ", K::Search, P::Basic, "国籍(地区)：", nullptr, 0, true, KV_TEXT(GJ)},
        {"cbbEdtWJR_QTZZLX", K::Combo, P::Foreign, "其他证件类型：", nullptr, 0, false, KV_TEXT(WJR_QTZZLX)},
        {"edtEdtWJR_QTZZHM", K::Edit, P::Foreign, "其他证件号码：", nullptr, 0, false, KV_TEXT(WJR_QTZZHM)},
        {"edtEdtWJR_XM", K::Edit, P::Foreign, "英文名：", nullptr, 0, false, KV_TEXT(WJR_XM)},
        {"cbbEdtWJR_CSGJ", K::Search, P::Foreign, "出生国家(地区)：", nullptr, 0, false, KV_TEXT(WJR_CSGJ)},
        {"cbbEdtXB", K::Combo, P::Bottom, "性别：", nullptr, 0, true, KV_INT(XB)},
        {"dtpEdtCSNY", K::Date, P::Bottom, "出生日期：", nullptr, 0, true, KV_DATE(CSNY)},
        {"cbbEdtXL", K::Combo, P::Bottom, "学历：", nullptr, 0, false, KV_TEXT(XL)},
        {"edtEdtNSRSBH", K::Edit, P::Bottom, "纳税人识别号：", nullptr, 0, false, KV_SHOWN(NSRSBH)},
        {"chbEdtSFCJ", K::Check, P::Bottom, "残疾", nullptr, 0, false, KV_BOOL(SFCJ)},
        {"chbEdtSFLS", K::Check, P::Bottom, "烈属", nullptr, 0, false, KV_BOOL(SFLS)},
        {"chbEdtSFGL", K::Check, P::Bottom, "孤老", nullptr, 0, false, KV_BOOL(SFGL)},
        {"edtEdtCJZH", K::Edit, P::Bottom, "残疾证号：", nullptr, 22, false, KV_TEXT(CJZH)},
        {"edtEdtLSZH", K::Edit, P::Bottom, "烈属证号：", nullptr, 32, false, KV_TEXT(LSZH)},
        {"edtEdtBZ", K::Edit, P::Bottom, "备注：", nullptr, 250, false, KV_TEXT(BZ)},
        {"edtEdtLXDH", K::Edit, P::Contact, "手机号码：", nullptr, 11, false, KV_TEXT(LXDH)},
        {"edtEdtDZYX", K::Edit, P::Contact, "电子邮箱：", nullptr, 60, false, KV_TEXT(DZYX)},
        {"vlcEdtJCJZD_SHENG", K::Address, P::Contact, "经常居住地：", nullptr, 0, false, KV_PICKER, 4},
        {"edtEdtJCJZD_XXDZ", K::Edit, P::Contact, "", nullptr, 80, false, KV_TEXT(JCJZD_XXDZ)},
        {"vlcEdtLXDZ_SHENG", K::Address, P::Contact, "联系地址：", nullptr, 0, false, KV_PICKER, 4},
        {"edtEdtLXDZ_XXDZ", K::Edit, P::Contact, "", nullptr, 80, false, KV_TEXT(LXDZ_XXDZ)},
        {"cbbEdtKHYH", K::Search, P::Contact, "开户银行：", nullptr, 0, false, KV_TEXT(KHYH)},
        {"vlcEdtKHYH_SHENG", K::Address, P::Contact, "开户行省份：", nullptr, 0, false, KV_PICKER, 1},
        {"edtEdtYHZH", K::Edit, P::Contact, "银行账号：", nullptr, 30, false, KV_TEXT(YHZH)},
        {"vlcEdtHJSZD_SHENG", K::Address, P::Domicile, "户籍所在地：", nullptr, 0, false, KV_PICKER, 4},
        {"cbbEdtHJSZD_XXDZ", K::Edit, P::Domicile, "", nullptr, 80, false, KV_TEXT(HJSZD_XXDZ)},
        {"cbbEdtRZSGLX", K::Combo, P::Job, "任职受雇从业类型：", nullptr, 0, true, KV_INT(RZSGLX)},
        {"dtpEdtRZSGRQ", K::Date, P::Job, "任职受雇从业日期：", nullptr, 0, false, KV_DATE(RZSGRQ)},
        {"dtpEdtLZRQ", K::Date, P::Job, "离职日期：", nullptr, 0, false, KV_DATE(LZRQ)},
        {"edtEdtWJR_SSSY", K::Reasons, P::ForeignJob, "涉税事由：", nullptr, 0, true, KV_TEXT(WJR_SSSY)},
        {"dtpEdtWJR_SCRJSJ", K::Date, P::Entry, "首次入境时间：", nullptr, 0, false, KV_DATE(WJR_SCRJSJ)},
        {"dtpEdtWJR_YJLJSJ", K::Date, P::Entry, "预计离境时间：", nullptr, 0, false, KV_DATE(WJR_YJLJSJ)},
        {"cbbEdtSFKCJCFY", K::Combo, P::Job, "是否扣除减除费用：", nullptr, 0, false, KV_INT(SFKCJCFY)},
        {"cbbEdtRZNDJYQK", K::Combo, P::Job, "入职年度就业情形：", nullptr, 0, false, KV_TEXT(RZNDJYQK)},
        {"edtEdtGH", K::Edit, P::Job, "工号：", nullptr, 0, false, KV_TEXT(GH)},
        {"cbbEdtZW", K::Combo, P::Job, "职务：", nullptr, 0, false, KV_TEXT(ZW)},
        {"edtEdtGRTZE", K::Edit, P::Investment, "个人投资额：", nullptr, 0, false, KV_AMOUNT(GRTZE, 2)},
        {"edtEdtGRTZBL", K::Edit, P::Investment, "个人投资比例(%)：", nullptr, 0, false, KV_AMOUNT(GRTZBL, 4)},
    };
    return fields;
}

#undef KV_TEXT
#undef KV_INT
#undef KV_DATE
#undef KV_BOOL
#undef KV_AMOUNT
#undef KV_SHOWN
#undef KV_PICKER

std::string NsrFieldProp(const std::string& input) { return input.size() > 6 ? input.substr(6) : std::string(); }

std::string NsrDateText(TDateTime date) {
    if (date.Value == kEmptyDate || date.Value <= 0) return {};
    return FormatDateTime("yyyy-mm-dd", date);
}

TDate NsrDateOf(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    TDateTime date;
    if (std::sscanf(Trim(text).c_str(), "%d-%d-%d%c", &y, &m, &d, &tail) != 3 || !TryEncodeDate(y, m, d, date))
        return TDate(kEmptyDate);
    return TDate(date);
}

const std::vector<TNsrAddressProps>& NsrAddressProps() {
    static const std::vector<TNsrAddressProps> props = {
        {"vlcEdtJCJZD_SHENG", {"JCJZD_SHENG", "JCJZD_SHI", "JCJZD_QX", "JCJZD_JD"}},
        {"vlcEdtLXDZ_SHENG", {"LXDZ_SHENG", "LXDZ_SHI", "LXDZ_QX", "LXDZ_JD"}},
        {"vlcEdtKHYH_SHENG", {"KHYH_SHENG", nullptr, nullptr, nullptr}},
        {"vlcEdtHJSZD_SHENG", {"HJSZD_SHENG", "HJSZD_SHI", "HJSZD_QX", "HJSZD_JD"}},
    };
    return props;
}

}  // namespace kv
