// The five schedules of the return form workbooks (sheets 1 to 5). A list
// longer than the template's area gets rows inserted inside the area, a
// shorter one has the area's unused rows removed, so the template's row
// after the area always stands directly under the list.
#include <string>

#include "f_ARU_SCJY_FormExport.h"
#include "f_CodeDictIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv::scjy {

namespace {

constexpr const char* kAmountUnit = "                    金额单位：人民币元（列至角分）";

// A list area: its first and last row (0-based).
struct TListArea {
    int First, Last;
};
constexpr TListArea kPensionArea{10, 28}, kHealthArea{7, 25}, kReliefArea{3, 21};
// Donations: five entry rows from row 9; more entries are inserted at 13.
constexpr int kDonationFirst = 9, kDonationRows = 5, kDonationInsertAt = 13;

// Rows inside the area for a list longer than it (formatted as the area's
// rows), the area's unused rows removed for a shorter one.
void FitArea(IExcelCells& sheet, const TListArea& area, int count) {
    const int rows = area.Last - area.First + 1;
    if (count > rows) {
        if (!sheet.InsertRows(area.Last, count - rows)) throw Exception("明细数据的行数超过了Excel工作表的最大行数，无法导出。");
    } else if (count < rows) {
        sheet.DeleteRows(area.First + count, area.Last);
    }
}

std::string Serial(int index) { return std::to_string(index + 1); }

std::string IdTypeName(INsrItem& person) { return *GetZZLXCodeDict()->GetNameByCode(person.GetZZLX()); }

// The period text of the enterprise record, on sheets 1 and 2.
void WritePeriodHeader(const TFormSource& s, IExcelCells& sheet) {
    sheet.SetCellText(0, 1, PeriodText(s.QYSKSSQQ, s.QYSKSSQZ) + kAmountUnit);
}

// The four enterprise-type options of the pension schedule, by QYLX; the
// first goes to D4, the others to D5.
void WriteEnterpriseType(IExcelCells& sheet, int32_t QYLX) {
    switch (QYLX) {
    case 1: sheet.SetCellText(3, 3, "□ 扣缴义务人                ■ 个体工商户和承包承租经营者"); break;
    case 2: sheet.SetCellText(3, 4, "■ 个人独资企业投资者        □ 合伙企业自然人合伙人       □ 其他"); break;
    case 3: sheet.SetCellText(3, 4, "□ 个人独资企业投资者        ■ 合伙企业自然人合伙人       □ 其他"); break;
    default: sheet.SetCellText(3, 4, "□ 个人独资企业投资者        □ 合伙企业自然人合伙人       ■ 其他"); break;
    }
}

void WritePerson(IExcelCells& sheet, int row, int index, INsrItem& person) {
    sheet.SetCellText(0, row, Serial(index));
    sheet.SetCellText(1, row, person.GetXM());
    sheet.SetCellText(2, row, IdTypeName(person));
    sheet.SetCellText(4, row, person.GetZZHM());
}

void FillPension(const TFormSource& s, IExcelCells& sheet, INsrItem& person, IKjywrInfo& agent) {
    WritePeriodHeader(s, sheet);
    WriteEnterpriseType(sheet, s.QYLX);
    sheet.SetCellText(3, 5, agent.GetKJYWRMC());
    sheet.SetCellText(10, 5, agent.GetKJYWRBM());
    const int count = s.Pension->GetCount();
    FitArea(sheet, kPensionArea, count);
    for (int i = 0; i < count; ++i) {
        IPtr<ISYYLBXItem> r = s.Pension->GetSYYLBXItem(i);
        const int row = kPensionArea.First + i;
        WritePerson(sheet, row, i, person);
        sheet.SetCellText(5, row, r->GetSYYLZHBH());
        sheet.SetCellText(8, row, r->GetSBKCYF_Q() + "-" + r->GetSBKCYF_Z());
        sheet.SetCellText(9, row, r->GetBSJYM());
        sheet.SetCellCurrency(10, row, r->GetNDBF());
        sheet.SetCellCurrency(11, row, r->GetYDBF());
        sheet.SetCellCurrency(12, row, r->GetBQKCJE());
    }
}

void FillHealth(const TFormSource& s, IExcelCells& sheet, INsrItem& person, IKjywrInfo& agent) {
    WritePeriodHeader(s, sheet);
    sheet.SetCellText(1, 3, agent.GetKJYWRMC());
    sheet.SetCellText(s.Form == TReturnForm::A ? 8 : 7, 3, agent.GetKJYWRBM());
    const int count = s.Health->GetCount();
    FitArea(sheet, kHealthArea, count);
    for (int i = 0; i < count; ++i) {
        IPtr<ISYJKBXItem> r = s.Health->GetSYJKBXItem(i);
        const int row = kHealthArea.First + i;
        WritePerson(sheet, row, i, person);
        sheet.SetCellText(6, row, r->GetSYSBM());
        sheet.SetCellText(8, row, FormDateText(r->GetBDSXRQ()));
        sheet.SetCellCurrency(10, row, r->GetNDBF());
        sheet.SetCellCurrency(11, row, r->GetYDBF());
        sheet.SetCellCurrency(12, row, r->GetJZBQKCJE());
    }
}

// The relief schedule's columns: income item, item, nature, amount, note.
struct TReliefColumns {
    int Serial, Income, Item, Nature, Amount, Note;
};
constexpr TReliefColumns kReliefA{0, 2, 4, 6, 7, 8}, kReliefB{0, 1, 3, 5, 6, 7};

void FillReliefs(const TFormSource& s, IExcelCells& sheet) {
    const TReliefColumns& c = s.Form == TReturnForm::A ? kReliefA : kReliefB;
    IPtr<ISDXMCodeDict> incomeItems = GetSDXMCodeDict();
    IPtr<IJMXXYHCodeDict> reliefs = GetJMXXYHCodeDict();
    const std::string incomeCode = incomeItems->GetDM0200(), incomeName = incomeItems->GetMC0200();
    const int count = s.Reliefs->GetCount();
    FitArea(sheet, kReliefArea, count);
    Currency total;
    for (int i = 0; i < count; ++i) {
        IPtr<IJMSXItem> r = s.Reliefs->GetJMSXItem(i);
        const int row = kReliefArea.First + i;
        sheet.SetCellText(c.Serial, row, Serial(i));
        sheet.SetCellText(c.Income, row, incomeName);
        sheet.SetCellText(c.Item, row, reliefs->GetJMSXMCByDM(r->GetJMSXDM()));
        sheet.SetCellText(c.Nature, row, reliefs->GetJMXZMCByDM(0, incomeCode, r->GetJMSXDM(), r->GetJMXZDM()));
        sheet.SetCellCurrency(c.Amount, row, r->GetJMSE());
        sheet.SetCellText(c.Note, row, "");
        total = total + r->GetJMSE();
    }
    sheet.SetCellCurrency(c.Amount, kReliefArea.First + count, total);
}

std::string YesNoText(const std::string& code) {
    IPtr<ISIFUCodeDict> yesNo = GetSIFUCodeDict();
    return code == "Y" || code == "1" ? yesNo->GetYesText() : yesNo->GetNoText();
}

void FillTreaty(const TFormSource& s, IExcelCells& sheet) {
    ISSXDItem& t = *s.Treaty;
    IPtr<INsrItem> person = t.GetNsrItem();
    sheet.SetCellText(1, 3, person ? person->GetWJR_XM() : std::string());
    sheet.SetCellText(4, 3, person ? person->GetNSRSBH() : std::string());
    sheet.SetCellText(1, 4, t.GetJMG_MC());
    sheet.SetCellText(4, 4, t.GetJMG_NSRSBH());
    sheet.SetCellText(1, 5, t.GetLXDZ_XXDZ() + ";\r\n" + t.GetYZBM());
    sheet.SetCellText(4, 5, t.GetLXDH());
    sheet.SetCellText(1, 6, t.GetJMG_LXDZ() + ";\r\n" + t.GetJMG_YZBM());
    sheet.SetCellText(4, 6, t.GetJMG_LXDH());
    sheet.SetCellText(1, 7, *GetGJDQCodeDict()->GetNameByCode(t.GetXDGJDM()));
    sheet.SetCellText(4, 7, t.GetDZYX());
    sheet.SetCellText(1, 8, t.GetSSXDMCJTK());
    sheet.SetCellText(4, 8, GetJMXXCodeDict()->GetXDNRMCByDM(t.GetXDNR()));
    if (!t.GetSFQDZM().empty()) sheet.SetCellText(4, 9, YesNoText(t.GetSFQDZM()));
    sheet.SetCellCurrency(1, 10, t.GetSRE());
    sheet.SetCellCurrency(4, 10, t.GetJMSE());
    sheet.SetCellText(4, 11, t.GetZCBH().empty() ? t.GetSM() : t.GetZCBH() + ";\r\n" + t.GetSM());
}

void FillDonations(const TFormSource& s, IExcelCells& sheet, IKjywrInfo& agent) {
    IPtr<INsrItem> donor = s.Donations->GetNsrItem();
    const std::string name = donor ? donor->GetXM() : std::string();
    const std::string nsrsbh = donor ? donor->GetNSRSBH() : std::string();
    sheet.SetCellText(2, 1, s.SKSSQZ.substr(0, 4) + "年");
    sheet.SetCellText(2, 2, name);
    sheet.SetCellText(2, 3, nsrsbh);
    sheet.SetCellText(2, 4, agent.GetKJYWRMC());
    sheet.SetCellText(3, 5, agent.GetKJYWRBM());
    IPtr<IARU_ZYKCDJZZCItems> entries = s.Donations->GetItems();
    const int count = entries ? entries->GetCount() : 0;
    if (count > kDonationRows && !sheet.InsertRows(kDonationInsertAt, count - kDonationRows))
        throw Exception("明细数据的行数超过了Excel工作表的最大行数，无法导出。");
    IPtr<IKCBLCodeDict> ratios = GetKCBLCodeDict();
    const std::string incomeName = GetSDXMCodeDict()->GetMC0200();
    for (int i = 0; i < count; ++i) {
        IPtr<IARU_ZYKCDJZZCItem> d = entries->GetDonation(i);
        const int row = kDonationFirst + i;
        sheet.SetCellText(0, row, Serial(i));
        sheet.SetCellText(1, row, name);
        sheet.SetCellText(2, row, nsrsbh);
        sheet.SetCellText(3, row, d->GetSZDWMC());
        sheet.SetCellText(4, row, d->GetSZDWNSRSBH());
        sheet.SetCellText(5, row, d->GetJZPZH());
        sheet.SetCellText(6, row, d->GetJZRQ());
        sheet.SetCellText(7, row, AmountText(d->GetJZJE()));
        sheet.SetCellText(8, row, *ratios->GetNameByCode(std::to_string(d->GetKCBL())));
        sheet.SetCellText(9, row, incomeName);
        sheet.SetCellText(10, row, d->GetSKSSQQ() + "至" + d->GetSKSSQZ());
        sheet.SetCellText(11, row, AmountText(d->GetKCJE()));
        sheet.SetCellText(12, row, d->GetBZ());
    }
}

IPtr<IExcelCells> Sheet(IExcelWorkbook& book, int index) {
    IPtr<IExcelCells> sheet = book.GetSheet(index);
    if (!sheet) throw Exception("模板文件中第" + std::to_string(index + 1) + "个工作表不存在。");
    return sheet;
}

}  // namespace

void FillSchedules(const TFormSource& s, IExcelWorkbook& book, INsrItem& person) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (s.Pension && s.Pension->GetCount() > 0) FillPension(s, *Sheet(book, 1), person, *agent);
    if (s.Health && s.Health->GetCount() > 0) FillHealth(s, *Sheet(book, 2), person, *agent);
    if (s.Reliefs && s.Reliefs->GetCount() > 0) FillReliefs(s, *Sheet(book, 3));
    if (s.Treaty && s.Treaty->GetJMSE() > Currency()) FillTreaty(s, *Sheet(book, 4));
    if (s.Donations && s.ZYKCDGRJZZC > Currency()) FillDonations(s, *Sheet(book, 5), *agent);
}

}  // namespace kv::scjy
