#include "f_SFXYJSLogic.h"

#include "f_BusinessIntf.h"
#include "f_ScjyPaySequence.h"
#include "f_ScjyPayViewServices.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

constexpr TScjyPayColumn kColumns[] = {
    {"姓名", "XM", 90},
    {"证件类型", "ZZLX", 100},
    {"证件号码", "ZZHM", 180},
    {"税款所属期起", "SKSSQQ", 85},
    {"税款所属期止", "SKSSQZ", 85},
    {"报表类型", "BBLB", 85, false, 100},
    {"申报类型", "SBLX", 85},
    {"缴款状态", "JKZT", 85},
    {"缴税期限", "JKQX", 100},
    {"欠税金额", "YBTYE", 145, true},
    {"滞纳金", "ZNJ", 130, true},
    {"个人三方协议账户", "SFXYDJUUID", 175, false, 140},
};

// The cell of a row without a matching agreement keeps the column's width
// of blanks, so the drop-down button has room.
const std::string kNoAgreement(39, ' ');

std::string AgreementText(ISCJYSFXYItem& agreement) { return agreement.GetYHHBMC() + "-" + agreement.GetJKZH(); }

}  // namespace

TSFXYJSLogic::TSFXYJSLogic() : TScjyPayListLogic(kColumns) {}

int TSFXYJSLogic::AgreementColumn() { return int(std::size(kColumns)) - 1; }

std::string TSFXYJSLogic::OwnCellText(ISCJYTaxPayItem& item, const std::string& key) const {
    if (key != "SFXYDJUUID") return {};
    IPtr<ISCJYSFXYItems> agreements = item.GetSCJYSFXYItems();
    IPtr<ISCJYSFXYItem> chosen = agreements && !item.GetSFXYDJUUID().empty()
                                     ? agreements->FindItem(item.GetSFXYDJUUID())
                                     : nullptr;
    return chosen ? AgreementText(*chosen) : kNoAgreement;
}

std::vector<std::string> TSFXYJSLogic::AgreementTexts(int row) const {
    std::vector<std::string> texts;
    IPtr<ISCJYTaxPayItem> item = Row(row);
    IPtr<ISCJYSFXYItems> agreements = item ? item->GetSCJYSFXYItems() : nullptr;
    for (int i = 0; agreements && i < agreements->GetCount(); ++i)
        if (IPtr<ISCJYSFXYItem> a = agreements->GetItems(i)) texts.push_back(AgreementText(*a));
    return texts;
}

int TSFXYJSLogic::ChosenAgreement(int row) const {
    IPtr<ISCJYTaxPayItem> item = Row(row);
    IPtr<ISCJYSFXYItems> agreements = item ? item->GetSCJYSFXYItems() : nullptr;
    for (int i = 0; agreements && i < agreements->GetCount(); ++i)
        if (IPtr<ISCJYSFXYItem> a = agreements->GetItems(i); a && SameText(a->GetSFXYDJUUID(), item->GetSFXYDJUUID()))
            return i;
    return -1;
}

void TSFXYJSLogic::ChooseAgreement(int row, int index) {
    IPtr<ISCJYTaxPayItem> item = Row(row);
    if (!item || item->GetJKZT() == jkztPaid || index < 0) return;
    IPtr<ISCJYSFXYItems> agreements = item->GetSCJYSFXYItems();
    if (!agreements || index >= agreements->GetCount()) return;
    item->SetSFXYDJUUID(agreements->GetItems(index)->GetSFXYDJUUID());
}

// The agreements come down by themselves once per withholding agent, also
// when that first download failed; later ones are the user's refreshes.
void TSFXYJSLogic::DownloadSFXY() {
    if (!items_ || items_->GetCount() == 0) return;
    TScjyPayViewServices& services = ScjyPayViewServices();
    const std::string key = "DownloadXY" + IntToStr(services.KJYWRID());
    if (services.UserValue("SCJY", key, "0") != "0") return;
    IPtr<ISCJYTaxPayManager> manager = services.PayManager();
    if (manager->DownloadSFXY(items_.get(), services.Progress().get()) != 0)
        ShowPayResultText(LastErrorText(manager.get()));
    services.SetUserValue("SCJY", key, "1");
}

void TSFXYJSLogic::UpdateAgreements(const std::vector<int>& rows) {
    TLogScope trace("btnGXSFXYClick");
    try {
        if (rows.empty()) {
            GetUIService()->ShowInfo("请选择列表中需要更新三方协议的记录！");
            return;
        }
        TScjyPayViewServices& services = ScjyPayViewServices();
        IPtr<ISCJYTaxPayManager> manager = services.PayManager();
        if (manager->DownloadSFXY(Selected(rows).get(), services.Progress().get()) != 0)
            ShowPayResultText(LastErrorText(manager.get()));
        else
            GetUIService()->ShowInfo("三方协议更新成功！");
    } catch (const std::exception& e) {
        LogMethodError("btnGXSFXYClick", e);
    }
}

bool TSFXYJSLogic::Pay(const std::vector<int>& rows) {
    TLogScope trace("btnTaxPayClick");
    try {
        TScjyPaySequence sequence(ScjyPayKind(1), [](ISCJYTaxPayItems* payItems) {
            TScjyPayViewServices& services = ScjyPayViewServices();
            return services.PayManager()->PayTax_SFXY(payItems, services.Progress().get());
        });
        return sequence.Run(Selected(rows).get(), items_.get());
    } catch (const std::exception& e) {
        LogMethodError("btnTaxPayClick", e);
        return false;
    }
}

}  // namespace kv
