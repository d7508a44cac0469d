#include "f_frmInvitationConfirmation.h"

#include <algorithm>

#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_KitFont.h"
#include "f_SystemBusinessInfoIntf.h"
#include "f_VSTPublic.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

std::string Prop(TVSTItem item, const char* name) { return item ? item->GetPropAsTextByName(name) : std::string(); }

std::string NameOf(IBaseCodeDict* dict, const std::string& code) {
    return dict ? dict->GetNameByCode(code).Text() : code;
}

}  // namespace

namespace {

TVSTItemList RecordsOf(INsrItems* staff) {
    TVSTItemList out;
    for (int i = 0; staff && i < staff->GetCount(); ++i)
        if (IPtr<INsrItem> p = staff->GetNsrItem(i)) out.push_back(p.get());
    return out;
}

}  // namespace

TInvitationLogic::TInvitationLogic(std::string reportCode, INsrItems* staff, std::string time)
    : TInvitationLogic(std::move(reportCode), RecordsOf(staff), std::move(time)) {
    staff_ = staff;
}

TInvitationLogic::TInvitationLogic(std::string reportCode, TVSTItemList staff, std::string time)
    : reportCode_(std::move(reportCode)), time_(std::move(time)), rows_(std::move(staff)) {
    std::stable_sort(rows_.begin(), rows_.end(), [](TVSTItem a, TVSTItem b) {
        const std::string sa = Prop(a, "YQQRZT"), sb = Prop(b, "YQQRZT");
        return sa != sb ? sa < sb : Prop(a, "XM") < Prop(b, "XM");
    });
}

std::string TInvitationLogic::NoticeText() const {
    return Format("以下%d位纳税人需要同意您发起的确认邀请后才能申报，您可以发起确认邀请，并通知纳税人在PellqorAPP或"
                  "MarqueneWEB确认同意后再申报；无需申报的，请删除纳税人的申报信息后再申报。",
                  {int(rows_.size())});
}

std::string TInvitationLogic::CellText(TVSTItem item, int column) const {
    try {
        IPtr<ICodeDictService> dicts = GetCodeDictService();
        switch (column) {
            case 1: return Prop(item, "XM");
            case 2: return NameOf(dicts->GetZZLXCodeDict().get(), Prop(item, "ZZLX"));
            case 3: return Prop(item, "ZZHM");
            case 4: return NameOf(dicts->GetGJDQCodeDict().get(), Prop(item, "GJ"));
            case 5: return NameOf(dicts->GetYQQRZTCodeDict().get(), Prop(item, "YQQRZT"));
            default: return {};
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmInvitationConfirmation.VSTGetTextEvent]") + e.what());
        return {};
    }
}

bool TInvitationLogic::Send(const TVSTItemList& selected, INoticeManager* notices) {
    TLogScope trace("TfrmInvitationConfirmation.btnSendClick");
    if (selected.empty()) {
        GetUIService()->ShowInfo("请选择需要发起确认邀请的纳税人。");
        return false;
    }
    try {
        if (!notices) throw Exception("创建消息中心管理接口失败！");
        IPtr<IYQQRZTCodeDict> states = GetCodeDictService()->GetYQQRZTCodeDict();
        const std::string waiting = states ? states->GetPendingCode() : "2";
        IPtr<IStringList> list = notices->NewNsrList();
        for (TVSTItem item : selected) {
            if (!item) throw Exception("表格数据的关联对象为nil！");
            if (Prop(item, "YQQRZT") != waiting) list->Add(Prop(item, "NSRID"));
        }
        IPtr<ISystemBusinessInfo> months = GetGlobalSystemBusinessInfo();
        const int result = notices->SendInvitations(reportCode_, months ? months->GetSDYF() : std::string(), list.get(),
                                                    time_, GetUIService()->GetProgressView().get());
        IPtr<IErrorInfo> outcome = NewModuleErrorInfo();
        outcome->SetError(result == 0 ? 0 : -1, notices->GetLastError());
        ShowErrorInfo("提示", outcome.get(), "关闭");
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmInvitationConfirmation.btnSendClick]") + e.what());
        return false;
    }
}

TfrmInvitationConfirmation::TfrmInvitationConfirmation(const std::string& reportCode, INsrItems* staff,
                                                       const std::string& time, QWidget* parent)
    : TKitDialog(parent), logic_(reportCode, staff, time) {
    Build();
}

TfrmInvitationConfirmation::TfrmInvitationConfirmation(const std::string& reportCode, TVSTItemList staff,
                                                       const std::string& time, QWidget* parent)
    : TKitDialog(parent), logic_(reportCode, std::move(staff), time) {
    Build();
}

void TfrmInvitationConfirmation::Build() {
    SetTitle(QStringLiteral("提示"));
    SetModuleCode("frmInvitationConfirmation");
    resize(798, 560);
    lblWXTS = new QLabel(QString::fromStdString(logic_.NoticeText()), ClientArea());
    lblWXTS->setWordWrap(true);
    lblWXTS->setFont(KitFont());
    lblWXTS->setStyleSheet("color: #333333;");
    pnlVST = new QWidget(ClientArea());
    btnSend = NewKitButton(QStringLiteral("发起确认邀请"), pnl_Bottom, true, 120);
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom, false);
    connect(btnSend, &QPushButton::clicked, this, &TfrmInvitationConfirmation::SendClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    try {
        grid_ = std::make_unique<TVSTGridViewer>(pnlVST);
        grid_->SetStyle(4);
        grid_->Events().SetOnGetText(
            [this](TVSTItem, TVSTItem item, int, int column, std::string& text) { text = logic_.CellText(item, column); });
        grid_->Options().SetShowFooter(false);
        grid_->Options().SetShowCheckBox(true);
        grid_->Options().SetShowSelectAll(true);
        grid_->Options().SetSortable(false);
        TVstUtils::InitVstStyle(grid_->vstMain(), 0);
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmInvitationConfirmation.AutoCreateVST]") + e.what());
    }
    InitVSTColumns();
    ShowGridData();
}

TfrmInvitationConfirmation::~TfrmInvitationConfirmation() = default;

void TfrmInvitationConfirmation::InitVSTColumns() {
    if (!grid_) return;
    try {
        struct {
            const char *caption, *field;
            int width;
            uint8_t alignment;
        } const columns[] = {{"", "", 30, vaLeft},           {"姓名", "XM", 100, vaLeft},
                             {"证件类型", "ZZLX", 160, vaLeft}, {"证件号码", "ZZHM", 200, vaLeft},
                             {"国籍(地区)", "GJDQ", 100, vaLeft}, {"状态", "YQQRZT", 85, vaRight}};
        grid_->Columns().Clear();
        for (const auto& c : columns) {
            TVSTColumn* column = grid_->Columns().Add();
            column->Caption = c.caption;
            column->FieldName = c.field;
            column->Width = c.width;
            column->Alignment = c.alignment;
            column->Fixed = c.width == 30;
        }
        grid_->BuildColumns();
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmInvitationConfirmation.InitVSTColumns]") + e.what());
    }
}

void TfrmInvitationConfirmation::ShowGridData() {
    if (!grid_) return;
    try {
        grid_->BeginUpdate();
        grid_->Items() = logic_.Rows();
        grid_->LoadData();
        grid_->EndUpdate();
    } catch (const std::exception& e) {
        grid_->EndUpdate();
        LogError(std::string("[TfrmInvitationConfirmation.ShowGridData]") + e.what());
    }
}

void TfrmInvitationConfirmation::SendClick() {
    if (!grid_) return;
    if (logic_.Send(grid_->GetSelectedItems(), GetNoticeManager().get())) ShowGridData();
}

void TfrmInvitationConfirmation::resizeEvent(QResizeEvent* e) {
    TKitDialog::resizeEvent(e);
    const int w = ClientArea()->width(), h = ClientArea()->height();
    lblWXTS->setGeometry(20, 10, w - 40, 48);
    pnlVST->setGeometry(20, 64, w - 40, h - 74);
    const int by = (pnl_Bottom->height() - 32) / 2;
    btnCancel->move(pnl_Bottom->width() - 20 - 88, by);
    btnSend->move(btnCancel->x() - 12 - 120, by);
}

void ShowInvitationConfirmation(const std::string& reportCode, INsrItems* staff, const std::string& time) {
    try {
        TfrmInvitationConfirmation dialog(reportCode, staff, time);
        dialog.ShowModal();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowInvitationConfirmation]") + e.what());
    }
}

void ShowInvitationConfirmation(const std::string& reportCode, TVSTItemList staff, const std::string& time) {
    try {
        TfrmInvitationConfirmation dialog(reportCode, std::move(staff), time);
        dialog.ShowModal();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowInvitationConfirmation]") + e.what());
    }
}

}  // namespace kv
