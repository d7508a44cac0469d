#include "f_CalcItemAccumulateLWBC.h"

#include <algorithm>

#include "f_BusinessIntf.h"

namespace kv {
namespace {

constexpr const char* kPeriodSQL =
    "SELECT SRE, MSSD, FY, NJ, SYJKBX, SYYLBX, ZYCB, YXKCDSF, QT, BQQTKCHJ, JCFY, ZYKCDJZE, JMSE FROM %s "
    "WHERE KJYWRID = %d AND SDYF = %q  AND SDXM = %q AND NSRID = %q";

Currency Field(IDBFields& fields, const char* name) {
    IPtr<IDBValue> v = fields.FieldByName(name);
    return v ? v->AsCurrency() : Currency();
}

TDetailSection GridSection(const char* title, const char* name, std::vector<std::string> captions) {
    TDetailSection s;
    s.Title = title;
    s.HasGrid = true;
    s.Grid.Name = name;
    s.Grid.Captions = std::move(captions);
    return s;
}

std::string T(Currency v) { return DetailAmountText(v); }

void SizeGrids(TCalcItemDetail& d) {
    d.Sections[1].Grid.PanelHeight = kDetailRowHeight + 76;
    for (int i : {2, 3})
        d.Sections[i].Grid.PanelHeight = kDetailRowHeight * int(d.Sections[i].Grid.Rows.size()) + 116;
}

}  // namespace

std::string TAccumulateLWBCLoader::PeriodSQL(const std::string& table, IYKYJCalcItem& r) {
    return FormatSQL(kPeriodSQL, {table, r.GetKJYWRID(), r.GetSDYF(), r.GetSDZM(), r.GetNSRID()});
}

TPeriodRead TAccumulateLWBCLoader::ReadPeriodRow(IDBQuery& query, const std::string& sql, TLWBCPeriodRow& row,
                                                 std::string& error) {
    if (!query.OpenSQL(sql)) {
        error = query.GetLastError();
        return TPeriodRead::Failed;
    }
    int count = 0;
    for (; !query.Eof() && count < 2; query.Next(), ++count) {
        if (count > 0) continue;
        IPtr<IDBFields> f = query.GetFields();
        row = {Field(*f, "SRE"),  Field(*f, "MSSD"),     Field(*f, "FY"),   Field(*f, "NJ"),
               Field(*f, "SYJKBX"), Field(*f, "SYYLBX"), Field(*f, "ZYCB"), Field(*f, "YXKCDSF"),
               Field(*f, "QT"),   Field(*f, "BQQTKCHJ"), Field(*f, "JCFY"), Field(*f, "ZYKCDJZE"),
               Field(*f, "JMSE")};
    }
    query.Close();
    return count == 1 ? TPeriodRead::Read : TPeriodRead::NotOne;
}

TCalcItemDetail TAccumulateLWBCLoader::Empty() {
    TCalcItemDetail d;
    d.Title = kTitle;
    d.Sections.push_back(DetailPersonSection());
    d.Sections.push_back(GridSection("收入及免税", "VSTMSSR",
                                     {"本期收入", "本期费用", "本期免税收入", "上期累计收入", "上期累计费用",
                                      "上期累计免税收入"}));
    d.Sections.push_back(GridSection("本期其他扣除信息", "VSTQTKC",
                                     {"商业健康保险", "税延养老保险", "展业成本", "允许扣除的税费", "其他"}));
    d.Sections.push_back(GridSection("扣除信息", "VSTOther", {"", "减除费用", "其他扣除", "减免税额"}));
    d.Sections.push_back(DetailTaxSection(true));
    d.Sections[1].Grid.Rows = {std::vector<std::string>(6)};
    d.Sections[2].Grid.Rows = {std::vector<std::string>(5)};
    SizeGrids(d);
    return d;
}

TCalcItemDetail TAccumulateLWBCLoader::Build(IYKYJCalcItem& r, const TLWBCPeriodRow* p, const TDetailPerson& person) {
    TCalcItemDetail d = Empty();
    if (person.Found) FillDetailPerson(d.Sections[0], person);
    FillDetailTaxSection(d.Sections[4], r);
    if (p) {
        d.Sections[1].Grid.Rows = {{T(p->SRE), T(p->FY), T(p->MSSD), T(r.GetSRE() - p->SRE), T(r.GetFY() - p->FY),
                                    T(r.GetMSSR() - p->MSSD)}};
        d.Sections[2].Grid.Rows = {{T(p->SYJKBX), T(p->SYYLBX), T(p->ZYCB), T(p->YXKCDSF), T(p->QT)}};
        d.Sections[3].Grid.Rows = {{"本期", T(std::min(r.GetJCFY(), p->JCFY)), T(p->BQQTKCHJ), T(p->JMSE)},
                                   {"累计", T(r.GetJCFY()), T(r.GetQTKC()), T(r.GetJMSE())}};
    }
    SizeGrids(d);
    return d;
}

}  // namespace kv
