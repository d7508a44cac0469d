#include "f_YLJSLogic.h"

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_FrmPayDialog.h"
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
    {"报表类型", "BBLB", 100},
    {"申报类型", "SBLX", 100},
    {"缴款状态", "JKZT", 85},
    {"缴税期限", "JKQX", 100},
    {"欠税金额", "YBTYE", 140, true},
    {"滞纳金", "ZNJ", 140, true},
};

constexpr int32_t kAwaitingFeedback = 5;

}  // namespace

std::string UnionPayResultText(int32_t jkzt, const std::string& name, const std::string& idType,
                               const std::string& idNumber) {
    const char* format = nullptr;
    switch (jkzt) {
        case 0: format = "%s[%s:%s]缴款状态为【待缴款】，请先缴款后再获取反馈。"; break;
        case 6:
            format = "%s[%s:%s]缴款状态为【缴款状态不明】，需等待系统后台处理，可隔天再重新获取反馈或与主管税务机关"
                     "确认缴款结果，尽可能避免产生滞纳金。";
            break;
        case 1: format = "%s[%s:%s]缴款状态为【缴款成功】。"; break;
        default: return {};
    }
    return Format(format, {name, idType, idNumber});
}

TYLJSLogic::TYLJSLogic()
    : TScjyPayListLogic(kColumns),
      OpenPage(OpenPageInBrowser),
      AskPaid([] { return ShowPayDialog("提示", "请根据您银联支付的情况点击下面按钮"); }) {}

TUnionPayServer TYLJSLogic::GetServerAddress() const {
    return ReadUnionPayServer(ScjyPayViewServices().CommunicationFile());
}

bool TYLJSLogic::Pay(const std::vector<int>& rows) {
    TLogScope trace("btnTaxPayClick");
    try {
        TScjyPaySequence sequence(ScjyPayKind(2), [this](ISCJYTaxPayItems* payItems) {
            TScjyPayViewServices& services = ScjyPayViewServices();
            IPtr<ISCJYTaxPayItem> record = payItems->GetCount() > 0 ? payItems->GetItems(0) : nullptr;
            if (!record) return -1;
            std::string content;
            const int result = services.PayManager()->PayTax_YL(record.get(), content, services.Progress().get());
            if (result == 0) OpenYLUrl(*record, content);
            return result;
        });
        return sequence.Run(Selected(rows).get(), items_.get());
    } catch (const std::exception& e) {
        LogMethodError("btnTaxPayClick", e);
        return false;
    }
}

void TYLJSLogic::OpenYLUrl(ISCJYTaxPayItem& record, const std::string& content) {
    TLogScope trace("TfrmYLJSView.OpenYLUrl");
    try {
        const std::string url = UnionPayPageAddress(GetServerAddress(), content);
        if (url.empty() || !OpenPage || !OpenPage(url)) return;
        if (!AskPaid || AskPaid() != 1) return;
        TScjyPayViewServices& services = ScjyPayViewServices();
        IPtr<ISCJYTaxPayManager> manager = services.PayManager();
        record.SetJKZT(kAwaitingFeedback);
        if (manager->UpdatePayState(&record, services.Progress().get()) == -1) {
            GetUIService()->ShowInfo("缴款状态更新失败。");
            return;
        }
        IPtr<INsrItem> person = services.Person(record.GetNSRID());
        if (!person) return;
        manager->QueryPayResult(&record, services.Progress().get());
        const std::string idType = GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode(person->GetZZLX()).Text();
        const std::string text = UnionPayResultText(record.GetJKZT(), record.GetXMStr(), idType, person->GetZZHM());
        if (!text.empty()) ShowPayResultText(text);
    } catch (const std::exception& e) {
        LogMethodError("TfrmYLJSView.OpenYLUrl", e);
    }
}

}  // namespace kv
