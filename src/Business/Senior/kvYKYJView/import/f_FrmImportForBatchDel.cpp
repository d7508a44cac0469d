#include "f_FrmImportForBatchDel.h"

#include <QMenu>
#include <QVBoxLayout>
#include <filesystem>

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_KitFont.h"
#include "f_PropValue.h"
#include "f_UIIntf.h"
#include "f_VSTPublic.h"
#include "f_VstGridView.h"
#include "f_YKYJViewPublic.h"

namespace kv {
namespace {

// A person of the imported list as its grid row shows it.
class TBatchDelCells : public TInterfacedObject, public virtual IPropValueObject {
public:
    KV_INTERFACES(TInterfacedObject, IPropValueObject)
    explicit TBatchDelCells(TImportForBatchDelLogic& logic) : logic_(logic) {}
    TVariant GetValue(IBusinessObject* item, const std::string& name) override {
        IPtr<INsrItem> person = Supports<INsrItem>(item);
        if (!person) return {};
        if (name == "XH") return TextValue(std::to_string(logic_.Imported()->IndexOf(person.get()) + 1));
        if (name == "XM") return TextValue(person->GetXM());
        if (name == "ZZLX")
            return TextValue(GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode(person->GetZZLX()).Text());
        if (name == "ZZHM") return TextValue(person->GetZZHM());
        return {};
    }
    bool TrySetValue(IBusinessObject*, const std::string&, const TVariant&, TPropError*) override { return true; }

private:
    TImportForBatchDelLogic& logic_;
};

struct TGridColumn {
    const char* Caption;
    const char* Field;
    int Width;
};
const TGridColumn kColumns[] = {{"序号", "XH", 70}, {"姓名", "XM", 180}, {"证件类型", "ZZLX", 160}, {"证件号码", "ZZHM", 200}};

}  // namespace

Tfrm_ImportForBatchDel::Tfrm_ImportForBatchDel(const std::string& sdyf, IARU_YKYJ_TaxItemManager* manager,
                                               QWidget* parent)
    : TKitDialog(parent), logic_(sdyf, manager), cells_(New<TBatchDelCells>(logic_)) {
    setObjectName("Tfrm_ImportForBatchDel");
    setWindowTitle(QStringLiteral("导入名单并批量删除收入"));
    SetTitle(QStringLiteral("批量导入删除"));
    resize(798, 560);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(30, 12, 30, 8);
    lblTitle = new QLabel(QString::fromStdString(logic_.TitleText()), ClientArea());
    lblTitle->setFont(KitFont());
    lblTitle->setStyleSheet("font-weight: bold;");
    auto* hint = new QLabel(QStringLiteral("温馨提示：\n1、请先导入需要批量删除的人员数据。\n"
                                           "2、导入成功后，勾选你要删除的数据，点击【批量删除】。"),
                            ClientArea());
    hint->setFont(KitFont());
    hint->setStyleSheet("color: #FF6600;");
    auto* head = new QHBoxLayout;
    auto* list = new QLabel(QStringLiteral("人员名单如下："), ClientArea());
    list->setFont(KitFont());
    pcImport = NewKitButton(QStringLiteral("导入"), ClientArea(), true);
    auto* menu = new QMenu(pcImport);
    menu->addAction(QStringLiteral("导入数据"), this, [this] { PopupClick("pmImportFile"); });
    menu->addAction(QStringLiteral("模板下载"), this, [this] { PopupClick("pmDownload"); });
    pcImport->setMenu(menu);
    head->addWidget(list);
    head->addStretch();
    head->addWidget(pcImport);
    auto* pnlVST = new QWidget(ClientArea());
    pnlVST->setObjectName("pnlVST");
    layout->addWidget(lblTitle);
    layout->addWidget(hint);
    layout->addLayout(head);
    layout->addWidget(pnlVST, 1);
    btnDelete = NewKitButton(QStringLiteral("批量删除"), pnl_Bottom, true);
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    btnDelete->move(590, 12);
    btnCancel->move(690, 12);
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    BuildGrid();
}

Tfrm_ImportForBatchDel::~Tfrm_ImportForBatchDel() = default;

void Tfrm_ImportForBatchDel::BuildGrid() {
    QWidget* pnlVST = ClientArea()->findChild<QWidget*>("pnlVST");
    grid_ = std::make_unique<TVSTGridViewer>(pnlVST);
    TVstUtils::InitVst(grid_.get(), true, false);
    grid_->SetPropValueObject(cells_.get());
    for (const TGridColumn& info : kColumns) {
        TVSTColumn* c = grid_->Columns().Add();
        c->Caption = info.Caption;
        c->FieldName = info.Field;
        c->Width = info.Width;
        c->Alignment = std::string(info.Field) == "XH" ? vaCenter : vaLeft;
    }
    grid_->BuildColumns();
    auto* layout = new QVBoxLayout(pnlVST);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_->Frame());
}

void Tfrm_ImportForBatchDel::PopupClick(const std::string& key) {
    if (key == "pmImportFile")
        DoImportFile();
    else
        logic_.DownloadTemplate();
}

void Tfrm_ImportForBatchDel::DoImportFile() {
    try {
        std::string file;
        if (!GetUIService()->OpenFileDialog(file, "导入Excel文件", "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx") ||
            !std::filesystem::is_regular_file(file))
            return;
        logic_.ReadExcelFile(file);
        ShowGridData();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ImportForBatchDel.DoImportFile", e);
    }
}

void Tfrm_ImportForBatchDel::ShowGridData() {
    IPtr<IProgressView> progress = GetUIService()->GetProgressView();
    try {
        INsrItems* persons = logic_.Imported();
        progress->Start("正在刷新数据...", persons->GetCount(), "进度");
        grid_->BeginUpdate();
        grid_->Items().clear();
        for (int i = 0; i < persons->GetCount(); ++i) {
            grid_->Items().push_back(persons->GetNsrItem(i).get());
            if ((i + 1) % 50 == 0) {
                progress->SetPosition(i + 1);
                progress->ProcessMessages();
            }
        }
        grid_->LoadData();
        grid_->EndUpdate();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ImportForBatchDel.ShowGridData", e);
    }
    progress->Finish();
}

void Tfrm_ImportForBatchDel::btnDeleteClick() {
    std::vector<INsrItem*> ticked;
    for (TVSTItem item : grid_->GetCheckedItems())
        if (auto* person = dynamic_cast<INsrItem*>(item)) ticked.push_back(person);
    if (logic_.DeleteTicked(ticked) || logic_.Deleted()) ShowGridData();
}

bool ShowImportForBatchDeleteFrm(const std::string& sdyf, IARU_YKYJ_TaxItemManager* manager) {
    TLogScope trace("ShowImportForBatchDeleteFrm");
    try {
        Tfrm_ImportForBatchDel dialog(sdyf, manager);
        dialog.ShowModal();
        return dialog.Logic().Deleted();
    } catch (const std::exception& e) {
        LogMethodError("ShowImportForBatchDeleteFrm", e);
        return false;
    }
}

}  // namespace kv
