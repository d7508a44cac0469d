#include "f_FrmCompanyViews.h"

#include <QHeaderView>
#include <QToolBar>
#include <QVBoxLayout>

#include "f_AppMainFuncs.h"
#include "f_BusinessIntf.h"
#include "f_CompanyDeptLogic.h"
#include "f_CompanyServices.h"
#include "f_CompanyToolSets.h"
#include "f_CompanyWidgets.h"
#include "f_FrmCompanyDialogs.h"
#include "f_KitFont.h"
#include "f_UIIntf.h"

namespace kv::appmain {
namespace {

QWidget* Page(Tfrm_Custom* view, const QString& title) {
    auto* page = new QWidget(view);
    page->setStyleSheet("background:white;");
    view->layout()->addWidget(page);
    auto* caption = Note(page, title, 20, 12, 300, 28, "#4285F4");
    caption->setFont(KitFont(15, true));
    view->UseTextToolbar();
    return page;
}

}  // namespace


// ----- the tax base information -----

Tfrm_TaxInfoMgr::Tfrm_TaxInfoMgr(QWidget* parent) : Tfrm_Custom(parent) {
    setObjectName(QStringLiteral("Tfrm_TaxInfoMgr"));
    QWidget* page = Page(this, QStringLiteral("办税信息更新"));
    QAction* import = ModuleToolbar->addAction(QStringLiteral("导入"));
    QAction* download = ModuleToolbar->addAction(QStringLiteral("下载"));
    Caption(page, QStringLiteral("请选择导入文件："), 20, 50, 140, 30, false);
    edtFile = Edit(page, 160, 50, 420, 260);
    QPushButton* choose = Button(page, QStringLiteral("选择"), false, 590, 49, 70);
    grid = new QTableWidget(0, 4, page);
    grid->setGeometry(20, 95, 580, 340);
    grid->setHorizontalHeaderLabels({"LXID", QStringLiteral("项目名称"), QStringLiteral("原更新时间"), QStringLiteral("最新更新时间")});
    grid->setColumnWidth(0, 50), grid->setColumnWidth(1, 180), grid->setColumnWidth(2, 170), grid->setColumnWidth(3, 170);
    grid->setColumnHidden(0, true);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFont(KitFont(13));
    grid->setStyleSheet("QHeaderView::section{background:#F5F2F0;border:none;border-right:1px solid #E8E4E3;padding:4px;}");
    logic_.DeptFilingLapsed = [this] { ShowCancelDepHint(this); };
    connect(choose, &QPushButton::clicked, this, [this] {
        std::string file;
        if (!GetUIService()->OpenFileDialog(file, "选择配置表信息导入文件", "ZIP文件|*.zip")) return;
        edtFile->setText(Q(file));
        logic_.SetImportFile(file);
    });
    connect(edtFile, &QLineEdit::textEdited, this, [this](const QString& t) { logic_.SetImportFile(t.toStdString()); });
    connect(import, &QAction::triggered, this, [this] {
        logic_.DoSave(true);
        Fill();
    });
    connect(download, &QAction::triggered, this, [this] {
        logic_.DoSave(false);
        Fill();
    });
}

void Tfrm_TaxInfoMgr::Fill() {
    const std::vector<TRevenueRow>& rows = logic_.Rows();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const std::string texts[] = {std::to_string(r + 1), rows[r].Name, rows[r].Before, rows[r].After};
        for (int c = 0; c < 4; ++c) grid->setItem(r, c, new QTableWidgetItem(Q(texts[c])));
    }
}

// ----- the declarer -----

Tfrm_TaxDeclarerInfoMgr::Tfrm_TaxDeclarerInfoMgr(QWidget* parent) : Tfrm_Custom(parent) {
    setObjectName(QStringLiteral("Tfrm_TaxDeclarerInfoMgr"));
    QWidget* page = Page(this, QStringLiteral("办税人员信息"));
    QAction* save = ModuleToolbar->addAction(QStringLiteral("保存"));
    Note(page, QStringLiteral("温馨提示：该信息仅用于客户端本地，不会变更税局登记的企业办税员信息。"), 20, 45, 600, 26,
         "#F28541");
    const TOperatorEdits edits = OperatorEdits(page, 20, 140, 85, 50);
    edtXM = edits.XM, edtSJ = edits.SJ, edtGDDH = edits.GDDH, edtLXDZ = edits.LXDZ;
    const TOperatorInput in = LoadOperatorInput();
    edtXM->setText(Q(in.XM)), edtSJ->setText(Q(in.SJ)), edtGDDH->setText(Q(in.GDDH)), edtLXDZ->setText(Q(in.LXDZ));
    connect(save, &QAction::triggered, this, [this] {
        TDeclarerInfoLogic logic;
        logic.Save({Std(edtXM), Std(edtSJ), Std(edtGDDH), Std(edtLXDZ)});
        if (logic.Focus() == cfName) edtXM->setFocus();
        if (logic.Focus() == cfMobile) edtSJ->setFocus();
    });
}

// ----- the company -----

Tfrm_CompanyInfo::Tfrm_CompanyInfo(QWidget* parent) : Tfrm_Custom(parent) {
    setObjectName(QStringLiteral("Tfrm_CompanyInfo"));
    QWidget* page = Page(this, QStringLiteral("基本信息"));
    QAction* save = ModuleToolbar->addAction(QStringLiteral("保存"));
    static const char* const captions[] = {"纳税人识别号", "单位名称",   "主管税务机关", "主管税务所(科、分局)",
                                           "法定代表人(或单位负责人）", "财务负责人", "行业", "企业类型",
                                           "地址", "邮政编码"};
    for (int i = 0; i < int(std::size(captions)); ++i) {
        const int x = i % 2 ? 470 : 0, y = 50 + (i / 2) * 45;
        Caption(page, QString::fromUtf8(captions[i]) + QStringLiteral("："), x + 10, y, 200);
        QLineEdit* e = Edit(page, x + 215, y, 230, 200);
        e->setReadOnly(true);
        e->setStyleSheet(e->styleSheet() + "QLineEdit{background:#F5F2F0;}");
        Fields.push_back(e);
    }
    lblBMBH = Caption(page, QStringLiteral("部门编号："), 10, 50 + 5 * 45, 200);
    edtBMBH = Edit(page, 215, 50 + 5 * 45, 230, 3);
    AllowOnly(edtBMBH, "[0-9]*");
    connect(save, &QAction::triggered, this, [this] {
        IPtr<IKjywrInfo> company = LoggedInCompany();
        if (!company) return Say("请先登录单位。");
        SaveCompanyDeptNumber(*company, DeptNumberShown(*company) ? Std(edtBMBH) : company->GetBMBH());
    });
}

void Tfrm_CompanyInfo::Fill() {
    IPtr<IKjywrInfo> company = LoggedInCompany();
    if (!company) return;
    const auto rows = CompanyInfoRows(*company);
    for (size_t i = 0; i < rows.size() && i < Fields.size(); ++i) {
        Fields[i]->setText(Q(rows[i].second));
        Fields[i]->setCursorPosition(0);
    }
    edtBMBH->setText(Q(company->GetBMBH()));
    lblBMBH->setVisible(DeptNumberShown(*company));
    edtBMBH->setVisible(DeptNumberShown(*company));
}

void Tfrm_CompanyInfo::showEvent(QShowEvent* e) {
    Tfrm_Custom::showEvent(e);
    Fill();
}

}  // namespace kv::appmain

using namespace kv::appmain;

void ShowTaxInfoMgr(intptr_t, QWidget* parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) {
    EmbedPage("ShowTaxInfoMgr", parent, [](QWidget* p) { return new Tfrm_TaxInfoMgr(p); });
}

void ShowTaxorInfo(intptr_t, QWidget* parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) {
    EmbedPage("ShowTaxorInfo", parent, [](QWidget* p) { return new Tfrm_TaxDeclarerInfoMgr(p); });
}

void ShowCompanyInfo(intptr_t, QWidget* parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) {
    EmbedPage("ShowCompanyInfo", parent, [](QWidget* p) { return new Tfrm_CompanyInfo(p); });
}
