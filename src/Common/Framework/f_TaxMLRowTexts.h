// What the TaxML row writers of the return modules share: the person identity
// block from the staff record, and the income-item texts, looked up once
// per code for a whole run.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "f_CodeDictIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_TaxMLWriter.h"

namespace kv {

// The head of a return's main document for the current agent: the
// declaration kind, the agent, the month of sdyf, the handler (the
// identity login's name, else the filer or "未实名"), and the tax office
// under the document's own element names; departments writes the
// department filing marks, which some returns do not have.
void WriteDeclareHead(TTaxMLWriter& file, int32_t sblx, const std::string& sdyf, const char* officeCode,
                      const char* officeName, bool departments = true);

// A person's name as it goes into a row: trimmed, unless the 8-bit code page
// cannot write it (such names were always carried unchanged).
std::string PersonNameText(const std::string& xm);

class TRowTexts {
public:
    TRowTexts();
    // xm (or nameElement), sfzjlxdm, sfzjlxmc, sfzjhm, gjhdqszdm, gjhdqmc,
    // djxh, zrrdah; all eight empty without a person.
    void PersonBlock(TTaxMLWriter& file, INsrItem* person, const char* nameElement);
    // The same block with the country code given; empty takes the person's.
    void PersonBlock(TTaxMLWriter& file, INsrItem* person, const char* nameElement, const std::string& country);
    // The filing code and the name of a document type; a country's name.
    std::string DocTypeFilingCode(const std::string& zzlx) { return FZZLX->GetNewCodeByCode(zzlx).Text(); }
    std::string DocTypeName(const std::string& zzlx) { return FZZLX->GetNameByCode(zzlx).Text(); }
    std::string CountryName(const std::string& gj) { return FGJDQ->GetNameByCode(gj).Text(); }
    // The income item's filing code; empty for an unknown code.
    const std::string& ItemFilingCode(const std::string& sdxm);
    // The item's name through the host's TaxML text, ready as markup.
    const std::string& ItemNameMarkup(const std::string& sdxm);
    // The element of that markup (Escaped's), made once for the item.
    const std::string& ItemNameElement(const std::string& sdxm, const char* element);
    std::string ItemName(const std::string& sdxm) { return FSDXM->GetNameByCode(sdxm).Text(); }

private:
    struct TItemTexts {
        std::string Code, NameMarkup;
        std::string ElementName, NameElement;  // made when first written
    };
    TItemTexts& Item(const std::string& sdxm);
    // The texts of the last document type and country written: most rows
    // of a run share them.
    // The name elements are made when first written.
    struct TDocTypeTexts {
        std::string Code, Filing, Name, NameElement;
    };
    struct TCountryTexts {
        std::string Code, Name, NameElement;
    };
    std::optional<TDocTypeTexts> FDocType;
    std::optional<TCountryTexts> FCountry;
    IPtr<IZZLXCodeDict> FZZLX;
    IPtr<IGJDQCodeDict> FGJDQ;
    IPtr<ISDXMCodeDict> FSDXM;
    std::unordered_map<std::string, TItemTexts> FItems;
};

}  // namespace kv
