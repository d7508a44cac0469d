#include "f_TaxMLRowTexts.h"

#include "f_BaseFuncsIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv {

void WriteDeclareHead(TTaxMLWriter& file, int32_t sblx, const std::string& sdyf, const char* officeCode,
                      const char* officeName, bool departments) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string today = IsoDate(Now());
    file.Raw("<head>");
    file.Element("sblxDm", std::to_string(sblx));
    file.Element("kjywrlx", "2");
    file.Element("kjywrtyshxydm", agent->GetKJYWRBM());
    file.Escaped("kjywrmc", funcs->TaxMLText(agent->GetKJYWRMC()));
    file.Element("kjywrdjxh", agent->GetDJXH());
    file.Element("skssqq", IsoDate(funcs->MonthFirstDay(sdyf)));
    file.Element("skssqz", IsoDate(funcs->MonthLastDay(sdyf)));
    file.Element("tbrq1", today);
    if (departments) {
        file.Element("sffbmsb", agent->GetFBMSBSFQY() ? "Y" : "N");
        file.Element("bmbh", agent->GetBMBH());
        file.Element("bmmc", agent->GetBMMC());
    }
    file.Escaped("fddbrfzrxm", funcs->TaxMLText(agent->GetFRDB()));
    const int login = GetDKDJCompanyManager()->GetLoginState();
    if (login == kLoginIdentity || login == kLoginIdentityTicket) {
        file.Element("jbrxm", GetIdentityManager()->GetIdentityName());
    } else {
        const std::string filer = agent->GetBSRXM();
        file.Escaped("jbrxm", funcs->TaxMLText(filer.empty() ? std::string("未实名") : filer));
    }
    for (const char* empty : {"dljgr", "dljgjbrxm", "dljgjbrzyzjhm"}) file.Element(empty, "");
    file.Element("dlsbrq", today);
    file.Element(officeCode, agent->GetZGSWSKFJ_DM());
    file.Escaped(officeName, funcs->TaxMLText(agent->GetZGSWSKFJ_MC()));
    file.Element("slrDm", "99999999999");
    file.Element("slrxm", "受理人");
    file.Element("slrq", today);
    file.Element("jdxzDm", agent->GetJDXZDM());
    file.Raw("</head>");
}

std::string PersonNameText(const std::string& xm) {
    std::string trimmed = Trim(xm);
    if (trimmed.size() == xm.size()) return trimmed;
    return Utf8ToGbk(xm).find('?') == std::string::npos ? trimmed : xm;
}

namespace {

// An element whose text stays the same from row to row, made when first
// written (raising there, as writing it would).
const std::string& KeptElement(std::string& element, const char* name, const std::string& text) {
    if (element.empty()) element = TTaxMLWriter::ElementMarkup(name, text);
    return element;
}

}  // namespace

TRowTexts::TRowTexts() : FZZLX(GetZZLXCodeDict()), FGJDQ(GetGJDQCodeDict()), FSDXM(GetSDXMCodeDict()) {}

void TRowTexts::PersonBlock(TTaxMLWriter& file, INsrItem* person, const char* nameElement) {
    PersonBlock(file, person, nameElement, std::string());
}

void TRowTexts::PersonBlock(TTaxMLWriter& file, INsrItem* person, const char* nameElement,
                            const std::string& country) {
    if (!person) {
        for (const char* e : {nameElement, "sfzjlxdm", "sfzjlxmc", "sfzjhm", "gjhdqszdm", "gjhdqmc", "djxh", "zrrdah"})
            file.Element(e, "");
        return;
    }
    const std::string zzlx = person->GetZZLX(), gj = country.empty() ? person->GetGJ() : country;
    if (!FDocType || FDocType->Code != zzlx) FDocType = TDocTypeTexts{zzlx, DocTypeFilingCode(zzlx), DocTypeName(zzlx), {}};
    if (!FCountry || FCountry->Code != gj) FCountry = TCountryTexts{gj, CountryName(gj), {}};
    file.Element(nameElement, PersonNameText(person->GetXM()));
    file.Element("sfzjlxdm", FDocType->Filing);
    file.Raw(KeptElement(FDocType->NameElement, "sfzjlxmc", FDocType->Name));
    file.Element("sfzjhm", person->GetZZHM());
    file.Element("gjhdqszdm", gj);
    file.Raw(KeptElement(FCountry->NameElement, "gjhdqmc", FCountry->Name));
    file.Element("djxh", person->GetZRRDJXH());
    file.Element("zrrdah", person->GetZRRDZDAH());
}

TRowTexts::TItemTexts& TRowTexts::Item(const std::string& sdxm) {
    auto it = FItems.find(sdxm);
    if (it == FItems.end())
        it = FItems
                 .emplace(sdxm, TItemTexts{FSDXM->GetNewCodeByCode(sdxm).Text(),
                                           GetBaseFuncs()->TaxMLText(FSDXM->GetNameByCode(sdxm).Text()), {}, {}})
                 .first;
    return it->second;
}

const std::string& TRowTexts::ItemNameElement(const std::string& sdxm, const char* element) {
    TItemTexts& t = Item(sdxm);
    if (t.NameElement.empty() || t.ElementName != element) {
        t.NameElement = TTaxMLWriter::EscapedMarkup(element, t.NameMarkup);
        t.ElementName = element;
    }
    return t.NameElement;
}

const std::string& TRowTexts::ItemFilingCode(const std::string& sdxm) { return Item(sdxm).Code; }

const std::string& TRowTexts::ItemNameMarkup(const std::string& sdxm) { return Item(sdxm).NameMarkup; }

}  // namespace kv
