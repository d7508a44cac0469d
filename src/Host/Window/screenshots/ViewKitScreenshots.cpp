#include "ViewKitScreenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <map>
#include <memory>

#include "Screenshots.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_CommonIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_FrmColumnSet.h"
#include "f_FrmShowExcelContent.h"
#include "f_frmImportExcelRole.h"
#include "f_FrmEditCol.h"
#include "f_PropValue.h"
#include "f_TaxNsrIntf.h"
#include "f_VSTPublic.h"
#include "f_VstGridView.h"
#include "f_KitFont.h"
#include "morvPanel.h"
#include "morvPanelDock.h"

namespace kvhost {
namespace {

using kv::IPtr;

constexpr const char* kWageLayout = "ARU_YKYJ_GZXJMXB";

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

IPtr<kv::IARU_YKYJ_TaxItemManagerGZXJ> WageManager() {
    IPtr<kv::IARU_YKYJ_CategoryManager> category = kv::GetYKYJCategoryManager();
    return category ? category->GetTaxItemManagerGZXJ() : nullptr;
}

// The wage rows of the month as the wage manager loads them; none without the module.
IPtr<kv::IARU_YKYJ_TaxItems> MonthWages(kv::IARU_YKYJ_TaxItemManagerGZXJ* wages) {
    IPtr<kv::IARU_YKYJ_TaxItems> rows;
    if (!wages || wages->LoadObjects(rows, true, false, nullptr, nullptr, nullptr) != 0) return nullptr;
    return rows;
}

// A wage list as its view builds it: the layout's columns, the person's
// fields from the staff register, the texts as the managers give them, the
// row count and the income's sum below.
class TWageGrid {
public:
    TWageGrid(kv::IARU_YKYJ_TaxItemManagerGZXJ* wages, kv::IARU_YKYJ_TaxItems* rows)
        : wages_(wages), staff_(kv::GetTaxNsrManager()), rows_(rows) {
        host_.resize(1180, 560);
        grid_ = std::make_unique<kv::TVSTGridViewer>(&host_);
        kv::TVstUtils::InitVst(grid_.get(), true, true);
        reader_ = IPtr<kv::TBusinessValueObject>::Adopt(new kv::TBusinessValueObject);
        grid_->SetPropValueObject(reader_.get());
        grid_->Columns().Clear();
        kv::TVstUtils::InitVstHeaderFromFile(grid_.get(), kWageLayout);
        SetFooter();
        grid_->Events().OnGetText = [this](kv::TVSTItem, kv::TVSTItem item, int, int column, std::string& text) {
            text = CellText(item, column);
        };
        grid_->BuildColumns();
        grid_->BeginUpdate();
        for (int i = 0; rows_ && i < rows_->GetCount(); ++i) grid_->Items().push_back(rows_->GetTaxItem(i).get());
        grid_->LoadData();
        grid_->EndUpdate();
    }

    kv::TVSTGridViewer* Grid() const { return grid_.get(); }
    QImage Grab() {
        host_.show();
        Settle();
        return host_.grab().toImage();
    }

private:
    void SetFooter() {
        kv::TVSTColumns& columns = grid_->Columns();
        if (columns.Count() > 1) {
            kv::TVSTFooterColumn* first = columns.GetItem(1)->GetFooterColumn();
            first->SetSumType(kv::smCount);
            first->SetDisplayFormat("合计");
        }
        const int income = columns.IndexOfCaption("收入");
        if (income >= 0) columns.GetItem(income)->GetFooterColumn()->SetSumType(kv::smSum);
    }

    std::string CellText(kv::TVSTItem item, int column) {
        const kv::TVSTColumn* c = grid_->Columns().GetItem(column);
        if (!item || !c || c->FieldName.empty()) return {};
        static const char* const kPersonFields[] = {"GH", "XM", "ZZLX", "ZZHM"};
        for (const char* f : kPersonFields)
            if (c->FieldName == f) {
                IPtr<kv::INsrItem> person = Person(item->GetPropAsTextByName("NSRID"));
                return person ? staff_->GetTextByPropName(person.get(), f) : std::string();
            }
        IPtr<kv::IARU_YKYJ_TaxItem> row = kv::Supports<kv::IARU_YKYJ_TaxItem>(item);
        return row ? wages_->GetTextByPropName(row.get(), c->FieldName) : std::string();
    }

    IPtr<kv::INsrItem> Person(const std::string& nsrid) {
        auto found = persons_.find(nsrid);
        if (found != persons_.end()) return found->second;
        IPtr<kv::INsrItem> person = staff_ ? staff_->GetNsrItemByNsrid(nsrid) : nullptr;
        persons_[nsrid] = person;
        return person;
    }

    IPtr<kv::IARU_YKYJ_TaxItemManagerGZXJ> wages_;
    IPtr<kv::ITaxNsrManager> staff_;
    IPtr<kv::IARU_YKYJ_TaxItems> rows_;
    QWidget host_;
    std::unique_ptr<kv::TVSTGridViewer> grid_;
    IPtr<kv::TBusinessValueObject> reader_;
    std::map<std::string, IPtr<kv::INsrItem>> persons_;
};

QImage ColumnSetDialog() {
    IPtr<kv::IColumnInfos> layout = kv::CreateColumnInfos();
    if (!layout || !layout->Init(kv::TVstUtils::LayoutFileName(kWageLayout))) return {};
    kv::Tfrm_ColumnSet dialog;
    if (!dialog.Prepare(layout.get(), "正常工资薪金所得", layout.get(), true)) return {};
    return GrabDialogWithShadow(dialog);
}

QImage EditColDialog(kv::TVSTGridViewer* grid) {
    kv::TFrm_EditCol dialog;
    dialog.Prepare(grid, "批量修改", {}, {});
    return GrabDialogWithShadow(dialog);
}

// A clerk's own staff workbook: a title row, columns in another order and
// captions of their own, two rows the staff checks refuse.
std::string DemoStaffWorkbook(const std::string& folder) {
    IPtr<kv::IServiceFactory> factory = kv::GetServiceFactory();
    IPtr<kv::IExcelService> excel;
    if (!factory || !factory->CreateService(kv::IExcelService::IID.ToString(), kv::IExcelService::IID, excel.out()))
        return {};
    excel->Close();
    IPtr<kv::IExcelCells> cells = excel->GetWorkbook()->GetCells();
    const std::vector<std::vector<std::string>> rows = {
        {"2024年员工花名册"},
        {},
        {"员工编号", "员工姓名", "身份证号", "证件类型", "国籍", "入职日期", "联系电话", "任职受雇从业类型", "人员状态", "备注"},
        {"A101", "王晓明", "110105198001010016", "居民身份证", "中国", "2015-03-01", "13800000001", "雇员", "正常", ""},
        {"A102", "李静", "110105198502030023", "居民身份证", "中国", "2018-07-15", "13800000002", "雇员", "正常", ""},
        {"A103", "张伟", "310115199005120031", "居民身份证", "中国", "2020-01-06", "13800000003", "雇员", "正常", "证件号码有误"},
        {"A104", "刘芳", "440305199211300048", "居民身份证", "中国", "2021-09-01", "13800000004", "雇员", "正常", ""},
        {"A105", "陈磊", "320102198808080058", "居民身份证", "中国", "2019-05-20", "1380000", "雇员", "正常", "手机号码有误"},
        {"A106", "杨洋", "510107199503150061", "居民身份证", "中国", "2022-02-14", "13800000006", "雇员", "正常", ""},
    };
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) cells->SetCellText(int(c), int(r), rows[r][c]);
    const std::string file = (std::filesystem::path(folder) / "员工花名册.xlsx").string();
    return excel->SaveAs(file) ? file : std::string();
}

QImage ImportRoleDialog(const std::string& workbook, IPtr<kv::IExcelColumnInfoRecs>& roles) {
    IPtr<kv::ITaxNsrManager> staff = kv::GetTaxNsrManager();
    kv::TfrmImportExcelRole dialog;
    std::string error;
    if (!staff || !dialog.Logic().InitConfigForm(workbook, "NSRExcelDemo", staff->GetColunms().get(), error,
                                                 nullptr, ""))
        return {};
    dialog.Reload();
    roles = dialog.Logic().Assignment();
    return GrabDialogWithShadow(dialog);
}

QImage ImportResultViewer(const std::string& workbook, kv::IExcelColumnInfoRecs* roles) {
    IPtr<kv::ITaxNsrManager> staff = kv::GetTaxNsrManager();
    IPtr<kv::INsrItems> ok = staff->NewNsrItems(), wrong = staff->NewNsrItems();
    std::string rowIds;
    if (staff->ImportExcelObjects(workbook, ok.get(), wrong.get(), roles, rowIds, nullptr) != 0) return {};
    IPtr<kv::IColumnInfos> columns = kv::ImportResultColumns(staff->GetColunms().get(), roles);
    IPtr<kv::IBaseVSTMgr> okMgr, wrongMgr;
    kv::TBaseVSTMgrClass::CreateBaseVSTMgr(ok.get(), columns.get(), okMgr);
    kv::TBaseVSTMgrClass::CreateBaseVSTMgr(wrong.get(), columns.get(), wrongMgr);
    if (!okMgr || !wrongMgr) return {};
    QWidget host;
    host.resize(1180, 560);
    std::unique_ptr<kv::TfrmShowExcelContent> viewer(
        kv::ShowImportExcelResult(&host, workbook, okMgr.get(), wrongMgr.get(), roles, "", {}));
    host.show();
    Settle();
    return host.grab().toImage();
}

bool ExcelImportScreenshots(const std::function<bool(const QImage&, const QString&)>& save) {
    const std::string folder = QDir::tempPath().toStdString() + "/kv_import_demo";
    std::filesystem::create_directories(folder);
    const std::string workbook = DemoStaffWorkbook(folder);
    IPtr<kv::IExcelColumnInfoRecs> roles;
    const QImage dialog = workbook.empty() ? QImage() : ImportRoleDialog(workbook, roles);
    bool done = dialog.isNull() || save(dialog, "TfrmImportExcelRole.png");
    const QImage viewer = done && roles ? ImportResultViewer(workbook, roles.get()) : QImage();
    if (done && !viewer.isNull()) done = save(viewer, "TfrmShowExcelContent.png");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return done;
}

// A dock client: a kit panel with a few lines of text.
kv::TMorvPanel* NoteClient(const QString& caption, const QStringList& lines) {
    auto* panel = new kv::TMorvPanel;
    panel->setWindowTitle(caption);  // the band's caption; the panel draws none of its own
    panel->SetColor(kv::clWhite);
    panel->resize(300, 160);
    auto* text = new QLabel(lines.join('\n'));
    text->setFont(kv::KitFont(13));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(text);
    return panel;
}

// The kit's docking: a left site with the staff list (focused, its caption
// active) above a note, a top-aligned site with its bands down the left, and
// a site showing the platform's grabbers instead of captions.
QImage PanelDocking() {
    QWidget host;
    host.resize(1000, 560);
    QPalette behind = host.palette();
    behind.setColor(QPalette::Window, QColor(0xF5, 0xF5, 0xF5));
    host.setPalette(behind);
    host.setAutoFillBackground(true);
    auto site = [&host](const QRect& at, kv::TControlAlign align) {
        auto* p = new kv::TMorvPanel(&host);
        kv::SetControlAlign(p, align);
        p->setGeometry(at);
        p->SetBorderOuter(kv::fsFlat);
        p->SetColor(0xF0F0F0);
        p->SetDockSite(true);
        return p;
    };
    kv::TMorvPanel* left = site({8, 8, 430, 544}, kv::alLeft);
    auto* staff = new QListWidget;
    staff->setWindowTitle(QStringLiteral("人员信息采集"));
    staff->setFont(kv::KitFont(13));
    if (IPtr<kv::ITaxNsrManager> m = kv::GetTaxNsrManager()) {
        IPtr<kv::INsrItems> items;
        std::string failure;
        if (m->TryGetNsrItems(items, failure) && items)
            for (int i = 0; i < items->GetCount() && i < 14; ++i)
                staff->addItem(QString::fromStdString(items->GetNsrItem(i)->GetXM()));
    }
    left->DockClient(staff);
    left->DockClient(NoteClient(QStringLiteral("报送提示"), {QStringLiteral("人员信息报送后，才能进行税款计算和申报。"),
                                                           QStringLiteral("报送失败的人员请修改后重新报送。")}));
    kv::TMorvPanel* top = site({446, 8, 546, 260}, kv::alTop);
    top->DockClient(NoteClient(QStringLiteral("申报表发送"), {QStringLiteral("综合所得预扣预缴申报"),
                                                            QStringLiteral("申报状态：未申报")}));
    // A client that takes the focus but has it not: its caption inactive.
    kv::TMorvPanel* pay = NoteClient(QStringLiteral("缴款"), {QStringLiteral("应补(退)税额：0.00")});
    auto* remark = new QLineEdit;
    remark->setPlaceholderText(QStringLiteral("备注"));
    remark->setFocusPolicy(Qt::ClickFocus);
    pay->layout()->addWidget(remark);
    top->DockClient(pay);
    kv::TMorvPanel* plain = site({446, 276, 546, 276}, kv::alClient);
    plain->SetShowDockClientCaptions(false);
    plain->DockClient(NoteClient(QStringLiteral("说明"), {QStringLiteral("不显示标题栏时为平台的停靠栏。")}));
    host.show();
    host.activateWindow();
    staff->setFocus();
    Settle();
    return host.grab().toImage();
}

}  // namespace

bool WriteViewKitScreenshots(const std::function<bool(const QImage&, const QString&)>& save) {
    IPtr<kv::IARU_YKYJ_TaxItemManagerGZXJ> manager = WageManager();
    IPtr<kv::IARU_YKYJ_TaxItems> rows = MonthWages(manager.get());
    if (!save(PanelDocking(), "TMorvPanelDock.png")) return false;
    if (!rows || !kv::GetTaxNsrManager()) return true;  // no wage module loaded: nothing of the kit to show
    TWageGrid wages(manager.get(), rows.get());
    if (!save(wages.Grab(), "TVSTGridViewer_GZXJ.png")) return false;
    const QImage columnSet = ColumnSetDialog();
    if (!columnSet.isNull() && !save(columnSet, "Tfrm_ColumnSet.png")) return false;
    if (!save(EditColDialog(wages.Grid()), "TFrm_EditCol.png")) return false;
    return ExcelImportScreenshots(save);
}

}  // namespace kvhost
