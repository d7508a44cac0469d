// What the calculation detail dialogs show, without a window: the boxes,
// grids and blocks of one person's calculation of one income item, made
// from the calculation record and the detail answer of the query manager.
// The dialogs only lay these texts out.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "f_ARU_YKYJ_TaxCalcPublicIntf.h"
#include "f_Currency.h"

namespace kv {

// The members of the detail dialogs (the accumulated labour remuneration
// has a loader of its own).
enum class TCalcDetailKind { GZXJ, LWBC, QT, QNJ, JCHT, YQFZRSR, NJLQ, TQTX, GQJL, NTBC };

// One object of the detail answer: its values by column name; a missing,
// empty or unreadable value reads 0.
class TDetailAnswerRow {
public:
    std::map<std::string, std::string> Values;
    Currency Amount(const std::string& key) const;
};
// The answer text of QueryCalcItemMX, one row an object of its array;
// false when it is no JSON array.
bool ReadDetailAnswer(const std::string& json, std::vector<TDetailAnswerRow>& rows);

// One display row of the wage dialog: the 20 values of an answer object.
struct TShowRecord {
    static const std::vector<std::string>& Keys();
    std::vector<Currency> Values;  // in the order of Keys()
    explicit TShowRecord(const TDetailAnswerRow& row);
    Currency Value(const std::string& key) const;
};

// A labelled box; Name identifies it for the form and the tests.
struct TDetailBox {
    std::string Name{}, Caption{}, Text{}, Suffix{};
    bool Enabled = true;
};

// A read-only grid: column captions and the cells of its rows.
struct TDetailGrid {
    std::string Name;
    std::vector<std::string> Captions;
    std::vector<std::vector<std::string>> Rows;
    int PanelHeight = 0;
};

// A titled block: an optional grid with boxes under it.
struct TDetailSection {
    std::string Title;
    bool HasGrid = false;
    TDetailGrid Grid;
    std::vector<TDetailBox> Boxes;
};

struct TCalcItemDetail {
    std::string Title;
    std::vector<TDetailSection> Sections;
    // The internal-retirement dialog's "查看计税说明".
    bool ExplainButton = false;
    // The box of that name; nullptr when the dialog has none.
    TDetailBox* Box(const std::string& name);
    const TDetailBox* Box(const std::string& name) const;
    const TDetailGrid* Grid(const std::string& name) const;
};

// Who the record is about, as the dialogs show the person.
struct TDetailPerson {
    bool Found = false;
    std::string XM, ZZLXName, ZZHM;
};

// The texts the dialogs take from the dictionaries.
struct TDetailTexts {
    std::string WageItemName;    // the wage manager's item name, column 0 of the wage grids
    std::string ItemName;        // the record's income item, for the titles made from it
    std::string AuthorCode = "0500", RoyaltyCode = "0600";
};

inline constexpr int kDetailRowHeight = 40;

class TCalcItemDetailLoader {
public:
    // The dialog's boxes at their initial texts (what stays when the
    // person is unknown).
    static TCalcItemDetail Empty(TCalcDetailKind kind, const TDetailTexts& texts, const std::string& sdxm);
    // The filled dialog: the record's values, the answer's (the last
    // object's for the single-value members) and the person.
    static TCalcItemDetail Build(TCalcDetailKind kind, IYKYJCalcItem& record,
                                 const std::vector<TDetailAnswerRow>& answer, const TDetailPerson& person,
                                 const TDetailTexts& texts);
    static std::string Title(TCalcDetailKind kind, const TDetailTexts& texts, const std::string& sdxm);
};

// "0.00" of an amount; the rate as a whole percent ("3%").
std::string DetailAmountText(Currency value);
std::string DetailRateText(Currency percent);
// The tax block of the detail dialogs, cumulative captions or not.
TDetailSection DetailTaxSection(bool cumulative);
void FillDetailTaxSection(TDetailSection& section, IYKYJCalcItem& record);
TDetailSection DetailPersonSection();
void FillDetailPerson(TDetailSection& section, const TDetailPerson& person);

}  // namespace kv
