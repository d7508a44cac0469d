#include "f_SMJSLogic.h"

#include <filesystem>

#include "f_BusinessIntf.h"
#include "f_FrmQRCodePreView.h"
#include "f_QRCodeCard.h"
#include "f_ScjyPaySequence.h"
#include "f_ScjyPayViewServices.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr TScjyPayColumn kColumns[] = {
    {"姓名", "XM", 100},
    {"证件类型", "ZZLX", 110},
    {"证件号码", "ZZHM", 170},
    {"税款所属期起", "SKSSQQ", 90},
    {"税款所属期止", "SKSSQZ", 90},
    {"报表类型", "BBLB", 100},
    {"申报类型", "SBLX", 100},
    {"缴款状态", "JKZT", 105},
    {"缴税期限", "JKQX", 100},
    {"欠税金额", "YBTYE", 140, true},
    {"滞纳金", "ZNJ", 125, true},
};

fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// Saves the card of a record into the folder; nothing for a card that
// shows no code.
void SaveCard(ISCJYTaxPayItem& record, const fs::path& folder) {
    IPtr<INsrItem> person = ScjyPayViewServices().Person(record.GetNSRID());
    bool drawn = false;
    const QImage card = DrawQRCard(record, person.get(), drawn);
    if (!drawn) return;
    const fs::path file = folder / PathOf(QRCardFileName(record, *person));
    if (!card.save(QString::fromStdU16String(file.u16string()), "PNG"))
        LogError("[TfrmQRCodePreView.BulidQRCode]二维码图片保存失败：" + file.string());
}

}  // namespace

TSMJSLogic::TSMJSLogic() : TScjyPayListLogic(kColumns), ShowCard(ShowQRCodeCard) {}

bool TSMJSLogic::GenerateQRCode(const std::vector<int>& rows) {
    TLogScope trace("btnSCEWMClick");
    try {
        int result = -1;
        IPtr<ISCJYTaxPayItems> vouchers;
        TScjyPaySequence sequence(ScjyPayKind(4), [&](ISCJYTaxPayItems* payItems) {
            TScjyPayViewServices& services = ScjyPayViewServices();
            vouchers = payItems;
            result = services.PayManager()->QRCodeVoucherOpening(payItems, services.Progress().get());
            return result;
        });
        const bool reload = sequence.Run(Selected(rows).get(), items_.get());
        if (result == 0 && vouchers) ShowQRCodePreView(vouchers.get());
        return reload;
    } catch (const std::exception& e) {
        LogMethodError("btnSCEWMClick", e);
        return false;
    }
}

void TSMJSLogic::ShowQRCodePreView(ISCJYTaxPayItems* items) {
    TLogScope trace("ShowQRCodePreView");
    try {
        if (items && items->GetCount() == 1) {
            IPtr<ISCJYTaxPayItem> record = items->GetItems(0);
            TScjyPayViewServices& services = ScjyPayViewServices();
            bool drawn = false;
            const QImage card = DrawQRCard(*record, services.Person(record->GetNSRID()).get(), drawn);
            if (ShowCard && ShowCard(card)) services.PayManager()->QueryPayResult(record.get(), services.Progress().get());
            return;
        }
        ExportCards(items);
    } catch (const std::exception& e) {
        LogMethodError("ShowQRCodePreView", e);
    }
}

void TSMJSLogic::ExportCards(ISCJYTaxPayItems* items) {
    IPtr<IUIService> ui = GetUIService();
    if (!ui->AskYesNo("是否需要将生成的二维码图片导出到本地?")) return;
    std::string chosen;
    if (!ui->ChooseFolder(chosen, "选择导出二维码的文件夹", "")) return;
    std::error_code error;
    if (chosen.empty() || !fs::is_directory(PathOf(chosen), error)) {
        ui->ShowInfo("选择的文件夹目录不存在！");
        return;
    }
    const TDateTime today = ScjyPayViewServices().Now();
    for (const bool prepayment : {true, false}) {
        fs::path folder;
        for (int i = 0; items && i < items->GetCount(); ++i) {
            IPtr<ISCJYTaxPayItem> record = items->GetItems(i);
            if (!record || (record->GetBBLB() == 1) != prepayment) continue;
            if (folder.empty()) {
                folder = PathOf(chosen) / PathOf(QRCardFolderName(prepayment ? 1 : 2, today));
                fs::create_directories(folder);
            }
            SaveCard(*record, folder);
        }
    }
    ui->ShowInfo("二维码图片文件导出成功！");
}

}  // namespace kv
