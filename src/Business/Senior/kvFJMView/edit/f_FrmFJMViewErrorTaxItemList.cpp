#include "f_FrmFJMViewErrorTaxItemList.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_KitFont.h"
#include "f_ViewGridKit.h"

namespace kv {
namespace {

const TGridColumnLook kLooks[] = {{"工号", Qt::AlignLeft, 70},      {"姓名", Qt::AlignLeft, 88},
                                  {"证件类型", Qt::AlignLeft, 100},  {"证件号码", Qt::AlignLeft, 100},
                                  {"所得项目", Qt::AlignLeft, 235},  {"收入", Qt::AlignRight, 100},
                                  {"应补（退）税额", Qt::AlignRight, 115}, {"错误信息", Qt::AlignLeft, 300}};
const char* const kProps[] = {"GH", "XM", "ZZLX", "ZZHM", "SDXM", "SRE", "YBTSE", ""};
constexpr int kColumns = int(std::size(kLooks));

}  // namespace

Tfrm_FJMErrorTaxItemList::Tfrm_FJMErrorTaxItemList(const std::string& title, IARU_FJM_TaxItemManager* manager,
                                                   IARU_FJM_TaxItems* items)
    : logic_(title, manager, items), manager_(manager) {
    setObjectName("Tfrm_ErrorTaxItemList");
    SetTitle(QString::fromStdString(logic_.Title()));
    resize(1100, 560);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(20, 10, 20, 10);
    auto* head = new QLabel(QString::fromUtf8(TFJMErrorListLogic::kHeadText), ClientArea());
    head->setFont(KitFont(12));
    head->setWordWrap(true);
    layout->addWidget(head);
    TCellsModel::TCells cells;
    cells.Columns = kColumns;
    cells.Rows = [this] { return logic_.RowCount(); };
    cells.Text = [this](int r, int c) {
        IPtr<IARU_FJM_TaxItem> row = logic_.Items()->GetTaxItem(r);
        if (!row) return std::string();
        return *kProps[c] ? manager_->GetTextByPropName(row.get(), kProps[c]) : row->GetFirstErrorMsg();
    };
    cells.Header = [](int section) { return QString::fromUtf8(kLooks[section].Caption); };
    cells.Align = [](int c) { return kLooks[c].Align | Qt::AlignVCenter; };
    cells.Background = [](int) { return TColor(15850698); };
    auto* model = new TCellsModel(std::move(cells), this);
    int widths[kColumns];
    for (int c = 0; c < kColumns; ++c) widths[c] = kLooks[c].Width;
    grid = NewViewGrid(ClientArea(), "vstGrid", model, widths, kColumns, this);
    layout->addWidget(grid, 1);
    layout->addWidget(new QLabel(QString::fromStdString(logic_.Footer()), ClientArea()));
    auto* clear = NewKitButton(QStringLiteral("清除"), pnl_Bottom, true);
    auto* close = NewKitButton(QStringLiteral("关闭"), pnl_Bottom);
    clear->setObjectName("btnClear");
    close->setObjectName("btn1");
    clear->move(width() - 2 * 88 - 30, 12);
    close->move(width() - 88 - 20, 12);
    connect(clear, &QPushButton::clicked, this, [this] {
        if (logic_.Clear()) accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

int ShowErrorTaxItemList(const std::string& title, IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItems* items) {
    TLogScope trace("ShowErrorTaxItemList");
    try {
        if (!manager || !TFJMErrorListLogic::HasRows(items)) return 0;
        Tfrm_FJMErrorTaxItemList dialog(title, manager, items);
        return dialog.ShowModal() == QDialog::Accepted ? 1 : 2;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowErrorTaxItemList]") + e.what());
        return 0;
    }
}

}  // namespace kv
