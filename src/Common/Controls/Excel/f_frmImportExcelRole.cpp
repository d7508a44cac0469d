#include "f_frmImportExcelRole.h"

#include <QPushButton>
#include <QResizeEvent>

#include "f_ExcelRoleVstEditor.h"
#include "f_KitFont.h"
#include "f_VSTPublic.h"
#include "f_VstGridView.h"

namespace kv {

// A grid row: the position of its role record.
class TRoleGridRow : public TBusinessObject {
public:
    explicit TRoleGridRow(int row) : Row(row) {}
    const int Row;
};

namespace {

constexpr int kRowHeight = 30;
constexpr TColor kRed = 0x000000FF;
const char* const kColumnCaptions[] = {"序号", "标准模板数据列", "Excel数据列", "内容举例"};
constexpr int kColumnWidths[] = {60, 240, 240, 200};
constexpr int kExcelColumn = 2;

int RowOf(TVSTItem item) {
    auto* row = item ? static_cast<TRoleGridRow*>(item->GetObject()) : nullptr;
    return row ? row->Row : -1;
}

}  // namespace

TfrmImportExcelRole::TfrmImportExcelRole(QWidget* parent)
    : TKitDialog(parent), logic_(std::make_unique<TImportExcelRoleLogic>()) {
    SetTitle(QStringLiteral("导入规则设置"));
    SetModuleCode("frmImpConfig");
    resize(798, 560);
    QWidget* client = ClientArea();
    lblCaption = new QLabel(client);
    lblCaption->setFont(KitFont());
    lblFields = new QLabel(client);
    lblFields->setFont(KitFont());
    lblFields->setStyleSheet("color: #FF0000");
    lblFields->hide();
    gridHost_ = new QWidget(client);
    grid_ = std::make_unique<TVSTGridViewer>(gridHost_);
    TVstUtils::InitVst(grid_.get(), false, false);
    grid_->SetRowHeight(kRowHeight);
    grid_->SetEditable(true);
    grid_->Options().SetSortable(false);
    for (int c = 0; c < 4; ++c) {
        TVSTColumn* column = grid_->Columns().Add();
        column->SetCaption(kColumnCaptions[c]);
        column->SetWidth(kColumnWidths[c]);
        column->Editable = c == kExcelColumn;
        if (c == kExcelColumn) column->SetCursor(Qt::PointingHandCursor);
    }
    grid_->BuildColumns();
    TVSTEvents& events = grid_->Events();
    events.OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        text = logic_->CellText(RowOf(item), column);
        if (column == kExcelColumn) text += "  ▾";
    };
    events.OnPaintText = [this](TVSTItem item, int column, QStyleOptionViewItem& option) {
        option.font = KitFont(13);
        const int row = RowOf(item);
        if (column == 1 && row >= 0 && logic_->Roles()[size_t(row)].IsMust == 1)
            option.palette.setColor(QPalette::Text, ToQColor(kRed));
    };
    events.OnEditing = [](TVSTItem, int column, bool& allowed) { allowed = column == kExcelColumn; };
    events.OnCreateEditor = [this](TVSTItem, int column, std::unique_ptr<TVSTEditLink>& link) {
        if (column != kExcelColumn) return;
        QStringList choices;
        for (const std::string& c : logic_->Choices()) choices << QString::fromStdString(c);
        auto role = std::make_unique<TExcelRoleVstEditLink>(2, 3, choices.join('\n'), 0, 0);
        role->SetCellEdit([this](const QModelIndex& index, int col, const QString& text, int) {
            const bool taken = logic_->CellEdit(index.row(), col, text.toStdString());
            QMetaObject::invokeMethod(this, [this] { grid_->Refresh(); }, Qt::QueuedConnection);
            return taken;
        });
        link = std::move(role);
    };
    btnReSet = NewKitButton(QStringLiteral("重新设置"), pnl_Bottom);
    btnNext = NewKitButton(QStringLiteral("下一步"), pnl_Bottom, true);
    connect(btnReSet, &QPushButton::clicked, this, [this] {
        grid_->EndEdit();
        logic_->AutoMatch();
        Reload();
    });
    connect(btnNext, &QPushButton::clicked, this, [this] {
        grid_->EndEdit();
        if (logic_->Next()) return accept();
        Reload();
    });
}

TfrmImportExcelRole::~TfrmImportExcelRole() = default;

void TfrmImportExcelRole::Reload() {
    lblCaption->setText(QString::fromStdString(logic_->CaptionText()));
    lblFields->setText(QString::fromStdString(logic_->FieldsText()));
    lblFields->setVisible(logic_->FieldsVisible());
    lblCaption->adjustSize();
    lblFields->adjustSize();
    PlaceLabels();
    rows_.clear();
    grid_->BeginUpdate();
    TVSTItemList& items = grid_->Items();
    items.clear();
    for (size_t r = 0; r < logic_->Roles().size(); ++r) {
        rows_.push_back(New<TRoleGridRow>(int(r)));
        items.push_back(rows_.back().get());
    }
    grid_->LoadData();
    grid_->EndUpdate();
}

// After the grid is filled the dialog tells the host's guide its caption,
// its "下一步" ("next") and its window ("frmImpConfig", kind 4).
void TfrmImportExcelRole::FormShow() {
    TKitDialog::FormShow();
    Reload();
    if (UpdateCurrentModule()) return;  // guidance off
    LogDebug("[guide]caption=" + logic_->CaptionText());
    LogDebug("[guide]next=下一步");
    LogDebug("[guide]frmImpConfig=4,导入规则设置");
}

void TfrmImportExcelRole::PlaceLabels() {
    lblCaption->move(20, 14);
    lblFields->move(lblCaption->geometry().right() + 8, 14);
}

void TfrmImportExcelRole::resizeEvent(QResizeEvent* e) {
    TKitDialog::resizeEvent(e);
    QWidget* client = ClientArea();
    PlaceLabels();
    gridHost_->setGeometry(20, 44, client->width() - 40, client->height() - 56);
    const int bw = pnl_Bottom->width(), by = (pnl_Bottom->height() - 32) / 2;
    btnNext->move(bw - 20 - 88, by);
    btnReSet->move(btnNext->x() - 12 - 88, by);
}

bool GetExcelRoleText(const std::string& fileName, const std::string& sectionKey, IColumnInfos* columns,
                      IPtr<IExcelColumnInfoRecs>& roleList, std::string& errorMsg, IProgressView* progress,
                      const std::string& templateName) {
    KV_TRACE("GetExcelRoleText");
    roleList = NewExcelColumnInfoRecs();
    try {
        TfrmImportExcelRole dialog;
        TImportExcelRoleLogic& logic = dialog.Logic();
        if (!logic.InitConfigForm(fileName, sectionKey, columns, errorMsg, progress, templateName)) return false;
        if (!logic.TemplateMatched()) {
            dialog.Reload();
            if (dialog.ShowModal() != QDialog::Accepted) return false;
        }
        roleList = logic.Assignment();
        return true;
    } catch (const std::exception& e) {
        LogMethodError("GetExcelRoleText", e);
        errorMsg = e.what();
        return false;
    }
}

}  // namespace kv
