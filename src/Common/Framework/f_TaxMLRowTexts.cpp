#include "f_TaxMLRowTexts.h"

#include "f_BaseFuncsIntf.h"
#include "f_SysUtils.h"

namespace kv {

std::string PersonNameText(const std::string& xm) {
    return Utf8ToGbk(xm).find('?') == std::string::npos ? Trim(xm) : xm;
}

TRowTexts::TRowTexts() : FZZLX(GetZZLXCodeDict()), FGJDQ(GetGJDQCodeDict()), FSDXM(GetSDXMCodeDict()) {}

void TRowTexts::PersonBlock(TTaxMLWriter& file, INsrItem* person, const char* nameElement) {
    if (!person) {
        for (const char* e : {nameElement, "sfzjlxdm", "sfzjlxmc", "sfzjhm", "gjhdqszdm", "gjhdqmc", "djxh", "zrrdah"})
            file.Element(e, "");
        return;
    }
    const std::string zzlx = person->GetZZLX(), gj = person->GetGJ();
    file.Element(nameElement, PersonNameText(person->GetXM()));
    file.Element("sfzjlxdm", FZZLX->GetNewCodeByCode(zzlx).Text());
    file.Element("sfzjlxmc", FZZLX->GetNameByCode(zzlx).Text());
    file.Element("sfzjhm", person->GetZZHM());
    file.Element("gjhdqszdm", gj);
    file.Element("gjhdqmc", FGJDQ->GetNameByCode(gj).Text());
    file.Element("djxh", person->GetZRRDJXH());
    file.Element("zrrdah", person->GetZRRDZDAH());
}

const TRowTexts::TItemTexts& TRowTexts::Item(const std::string& sdxm) {
    auto it = FItems.find(sdxm);
    if (it == FItems.end())
        it = FItems
                 .emplace(sdxm, TItemTexts{FSDXM->GetNewCodeByCode(sdxm).Text(),
                                           GetBaseFuncs()->TaxMLText(FSDXM->GetNameByCode(sdxm).Text())})
                 .first;
    return it->second;
}

const std::string& TRowTexts::ItemFilingCode(const std::string& sdxm) { return Item(sdxm).Code; }

const std::string& TRowTexts::ItemNameMarkup(const std::string& sdxm) { return Item(sdxm).NameMarkup; }

}  // namespace kv
