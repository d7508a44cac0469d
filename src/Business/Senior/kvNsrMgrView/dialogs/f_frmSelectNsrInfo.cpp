#include "f_frmSelectNsrInfo.h"

#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VSTPublic.h"
#include "f_VstGridView.h"

namespace kv {

TSelectNsrInfoLogic::TSelectNsrInfoLogic(IPtr<INsrItems> items) : items_(std::move(items)) {}

std::string TSelectNsrInfoLogic::Text(INsrItem* item, int column) const {
    if (!item) return {};
    try {
        switch (column) {
            case 0: return item->GetXM();
            case 1: return GetZZLXCodeDict()->GetNameByCode(item->GetZZLX()).Text();
            case 2: return item->GetZZHM();
            case 3: return GetGJDQCodeDict()->GetNameByCode(item->GetGJ()).Text();
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmSelectNsrInfo.VSTMainGetText]") + e.what());
    }
    return {};
}

TfrmSelectNsrInfo::TfrmSelectNsrInfo(IPtr<INsrItems> items, QWidget* parent)
    : TKitDialog(parent), logic_(std::move(items)) {
    setObjectName("TfrmSelectNsrInfo");
    SetTitle(QStringLiteral("确认信息"));
    resize(760, 420);
    QWidget* client = ClientArea();
    grid_ = std::make_unique<TVSTGridViewer>(client);
    TVstUtils::InitVst(grid_.get(), false, false);
    grid_->vstFooter()->hide();
    grid_->SetFooterHeight(0);
    const std::pair<const char*, int> columns[] = {{"姓名", 150}, {"证件类型", 180}, {"证件号码", 203}, {"国籍（地区）", 180}};
    for (const auto& [caption, width] : columns) {
        TVSTColumn* c = grid_->Columns().Add();
        c->Caption = caption;
        c->Width = width;
    }
    grid_->BuildColumns();
    grid_->Events().OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        text = logic_.Text(Supports<INsrItem>(item).get(), column);
    };
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->addWidget(grid_->Frame());
    for (int i = 0; i < logic_.Count(); ++i) grid_->Items().push_back(logic_.Items()->GetNsrItem(i).get());
    grid_->LoadData();
    if (logic_.Count() > 0) grid_->vstMain()->setCurrentIndex(grid_->vstMain()->model()->index(0, 0));
    btnOK = NewKitButton(QStringLiteral("更新"), pnl_Bottom, true);
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    btnOK->move(548, 12);
    btnCancel->move(648, 12);
    btnOK->setEnabled(logic_.OkEnabled());
    connect(btnOK, &QPushButton::clicked, this, [this] {
        logic_.Choose(Supports<INsrItem>(grid_->GetFocusedItem()).get());
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSelectNsrInfo::~TfrmSelectNsrInfo() = default;

int SelectNsrInfo(INsrItems* items, IPtr<INsrItem>& chosen) {
    TLogScope trace("SelectNsrInfo");
    chosen = nullptr;
    try {
        TfrmSelectNsrInfo dialog{IPtr<INsrItems>(items)};
        if (dialog.ShowModal() == QDialog::Accepted) chosen = dialog.Logic().Chosen();
    } catch (const std::exception& e) {
        LogError(std::string("[SelectNsrInfo]") + e.what());
    }
    return 0;
}

}  // namespace kv
