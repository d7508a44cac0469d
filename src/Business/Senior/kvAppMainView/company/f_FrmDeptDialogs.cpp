#include "f_FrmDeptDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QRadioButton>

#include "f_BusinessIntf.h"
#include "f_CompanyServices.h"
#include "f_KitFont.h"
#include "f_ShellViews.h"
#include "f_UIIntf.h"

namespace kv::appmain {
namespace {

void SetUpGrid(QTableWidget* grid, const QStringList& headers, const std::vector<int>& widths) {
    grid->setColumnCount(headers.size());
    grid->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < int(widths.size()); ++c) grid->setColumnWidth(c, widths[c]);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->setFont(KitFont(13));
    grid->setStyleSheet("QTableWidget{gridline-color:#EEEEEE;alternate-background-color:#F7F7F7;}"
                        "QHeaderView::section{background:#F5F2F0;border:none;border-right:1px solid #E8E4E3;padding:4px;}");
}

QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(Q(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

bool Windows() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

// ----- the company choice -----

TfrmSelectQYXX::TfrmSelectQYXX(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("TfrmSelectQYXX"));
    SetTitle(QStringLiteral("选择单位"));
    resize(1000, 44 + 420 + 60);
    auto* heading = Note(pnl_client, QStringLiteral("该税号对应多家单位，请选择："), 20, 12, 400, 26);
    heading->setFont(KitFont(14, true));
    Caption(pnl_client, QStringLiteral("主管科所分局："), 10, 46, 120);
    edtOffice = Edit(pnl_client, 135, 46, 220, 40);
    Caption(pnl_client, QStringLiteral("跨区涉税事项报验管理编号："), 360, 46, 200);
    edtCrossNumber = Edit(pnl_client, 565, 46, 220, 40);
    AllowOnly(edtCrossNumber, "[0-9A-Za-z().-]*");
    btnSearch = Button(pnl_client, QStringLiteral("查询"), true, 800, 45, 80);
    btnReset = Button(pnl_client, QStringLiteral("重置"), false, 890, 45, 80);
    grid = new QTableWidget(pnl_client);
    grid->setGeometry(10, 90, 980, 320);
    QStringList headers{QString()};
    for (const char* c : kChoiceCaptions) headers << QString::fromUtf8(c);
    SetUpGrid(grid, headers, {30, 170, 90, 130, 130, 0, 80, 100, 130, 90});
    grid->setColumnHidden(1 + ccKind, true);
    btnOK = Button(pnl_bottom, QStringLiteral("确定"), true, width() - 130, 12);
    connect(btnSearch, &QPushButton::clicked, this, &TfrmSelectQYXX::DoSearch);
    connect(btnReset, &QPushButton::clicked, this, [this] {
        edtOffice->clear();
        edtCrossNumber->clear();
        DoSearch();
    });
    connect(grid, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (auto* radio = qobject_cast<QRadioButton*>(grid->cellWidget(row, 0))) radio->setChecked(true);
    });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        int row = -1;
        for (int r = 0; r < grid->rowCount() && row < 0; ++r)
            if (auto* radio = qobject_cast<QRadioButton*>(grid->cellWidget(r, 0)); radio && radio->isChecked()) row = r;
        choice_ = logic_.Confirm(row);
        if (choice_) accept();
    });
    connect(btn_Close, &TPNGImageButton::Click, this, [this] { choice_ = nullptr; });
}

void TfrmSelectQYXX::Fill() {
    grid->setRowCount(logic_.RowCount());
    for (int r = 0; r < logic_.RowCount(); ++r) {
        grid->setCellWidget(r, 0, new QRadioButton(grid));
        for (int c = 0; c < ccColumnCount; ++c) grid->setItem(r, c + 1, Cell(logic_.Text(r, c)));
    }
}

void TfrmSelectQYXX::DoSearch() {
    if (logic_.DoSearch(Std(edtOffice), Std(edtCrossNumber))) Fill();
}

void TfrmSelectQYXX::Pick(IKjywrInfos* candidates, IPtr<IKjywrInfo>& chosen) {
    chosen = nullptr;
    choice_ = nullptr;
    try {
        logic_.Pick(candidates, GetUIService()->GetProgressView().get());
        Fill();
        ShowModal();
        chosen = choice_;
    } catch (const std::exception& e) {
        LogMethodError("TfrmSelectQYXX.Pick", e);
    }
}

// ----- the department filing settings -----

TFrmAddCompanyBMXX::TFrmAddCompanyBMXX(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("TFrmAddCompanyBMXX"));
    SetTitle(QStringLiteral("分部门申报设置"));
    resize(600, 44 + 350 + 60);
    auto* heading = Note(pnl_client,
                         QStringLiteral("本企业已进行<b style='color:#F28541'>分部门申报功能</b>备案，请根据需要进行启用："),
                         40, 20, 520, 28);
    heading->setTextFormat(Qt::RichText);
    chkEnable = new QCheckBox(QStringLiteral("启用分部门申报"), pnl_client);
    chkEnable->setFont(KitFont(14));
    chkEnable->setGeometry(40, 58, 200, 26);
    chkEnable->setChecked(true);
    chkEnable->setToolTip(QStringLiteral("适用于每月需分批次进行多次扣缴申报的单位，同一自然人（人员）请勿在同税号的不同部门中重复添加或申报。"));
    Caption(pnl_client, QStringLiteral("部门编号："), 40, 100, 100);
    edtBMBH = Edit(pnl_client, 150, 100, 360, 3, Q(kDeptNumberHint));
    AllowOnly(edtBMBH, "[0-9]*");
    Caption(pnl_client, QStringLiteral("部门名称："), 40, 150, 100);
    edtBMMC = Edit(pnl_client, 150, 150, 360, 10, Q(kDeptNameHint));
    Note(pnl_client,
         QStringLiteral("1、适用于每月需分部门（批次）进行多次申报的单位。\n"
                        "2、启用分部门申报功能进行申报后，【部门编号】将禁止修改。\n"
                        "3、同一自然人（人员）请勿在同税号的不同部门中进行重复添加或申报。"),
         40, 200, 520, 90, "#999999");
    btnSave = Button(pnl_bottom, QStringLiteral("保存"), true, width() - 240, 12);
    btnClose = Button(pnl_bottom, QStringLiteral("关闭"), false, width() - 130, 12);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(chkEnable, &QCheckBox::toggled, this, [this](bool on) {
        for (QLineEdit* e : {edtBMBH, edtBMMC}) {
            e->setEnabled(on);
            if (!on) e->clear();
        }
        btnSave->setEnabled(on);
    });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (!logic_) return;
        if (logic_->Save(chkEnable->isChecked(), Std(edtBMBH), Std(edtBMMC))) return accept();
        if (logic_->NumberRefused()) edtBMBH->setFocus();
    });
}

void TFrmAddCompanyBMXX::Prepare(IKjywrInfo* company) {
    logic_ = std::make_unique<TAddCompanyBMXXLogic>(IPtr<IKjywrInfo>(company));
    chkEnable->setChecked(true);
    edtBMBH->setText(company ? Q(company->GetBMBH()) : QString());
    edtBMMC->setText(company ? Q(company->GetBMMC()) : QString());
}

bool TFrmAddCompanyBMXX::BranchSet(IKjywrInfo* company) {
    try {
        Prepare(company);
        if (QWidget* main = QApplication::activeWindow()) CentreOn(this, main);
        return ShowModal() == QDialog::Accepted;
    } catch (const std::exception& e) {
        LogMethodError("TFrmAddCompanyBMXX.BranchSet", e);
        return false;
    }
}

// ----- the department to enter -----

Tfrm_SelectBM::Tfrm_SelectBM(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("Tfrm_SelectBM"));
    SetTitle(QStringLiteral("分部门申报"));
    resize(600, 44 + 360 + 20);
    auto* heading = Note(pnl_client, QStringLiteral("本单位已启用分部门申报功能，请选择需进入的部门："), 20, 14, 520, 26);
    heading->setFont(KitFont(14, true));
    grid = new QTableWidget(pnl_client);
    grid->setGeometry(20, 50, 560, 300);
    SetUpGrid(grid, {QStringLiteral("序号"), QStringLiteral("部门编号"), QStringLiteral("部门名称"), QStringLiteral("操作")},
              {60, 140, 240, 80});
    pnl_bottom->hide();
    connect(grid, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row < 0 || row >= int(rows_.size())) return;
        choice_ = rows_[row];
        accept();
    });
    connect(btn_Close, &TPNGImageButton::Click, this, [this] { choice_ = nullptr; });
}

void Tfrm_SelectBM::Fill(IKjywrInfos* departments) {
    rows_.clear();
    for (int i = 0; departments && i < departments->Count(); ++i) rows_.push_back(departments->GetKjywrInfo(i));
    grid->setRowCount(int(rows_.size()));
    for (int r = 0; r < int(rows_.size()); ++r) {
        grid->setItem(r, 0, Cell(std::to_string(r + 1)));
        grid->setItem(r, 1, Cell(rows_[r]->GetBMBH()));
        grid->setItem(r, 2, Cell(rows_[r]->GetBMMC()));
        QTableWidgetItem* enter = Cell("进入");
        enter->setForeground(QColor(0x41, 0x85, 0xF2));
        QFont f = enter->font();
        f.setUnderline(true);
        enter->setFont(f);
        grid->setItem(r, 3, enter);
    }
}

void Tfrm_SelectBM::Select(IKjywrInfos* departments, IPtr<IKjywrInfo>& chosen) {
    chosen = nullptr;
    choice_ = nullptr;
    try {
        Fill(departments);
        ShowModal();
        chosen = choice_;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_SelectBM.Select", e);
    }
}

// ----- the department number of the logged-in company -----

TfrmSetBMBH::TfrmSetBMBH(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("TfrmSetBMBH"));
    SetTitle(QStringLiteral("多部门编号管理"));
    btn_Close->hide();
    resize(600, 44 + 260 + 60);
    auto* tips = Note(pnl_client, QStringLiteral("温馨提示"), 40, 16, 200, 26, "#F28541");
    tips->setFont(KitFont(14, true));
    Note(pnl_client,
         QStringLiteral("1. 您已开通【多部门申报】功能，请输入当前部门的编号。\n"
                        "2. 部门编号不可重复，可从【系统设置】菜单的【单位管理】中维护。\n"
                        "3. 一个纳税人在一个税款所属期内，只能由一个部门进行综合所得申报，否则将会造成收入重复累计，"
                        "产生多算税款情况。"),
         40, 46, 520, 130);
    Caption(pnl_client, QStringLiteral("部门编号："), 40, 195, 100);
    edtBMBH = Edit(pnl_client, 150, 195, 300, 3, Q(kSetBMBHHint));
    AllowOnly(edtBMBH, "[0-9]*");
    btnOK = Button(pnl_bottom, QStringLiteral("确定"), true, width() - 130, 12);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (SaveLoggedInDeptNumber(Std(edtBMBH))) accept();
    });
}

bool ShowSetBMBH(QWidget* owner) {
    TfrmSetBMBH dialog(owner);
    CentreOn(&dialog, owner);
    return dialog.ShowModal() == QDialog::Accepted;
}

namespace {

template <class View, class Interface>
class THandle : public Interface {
protected:
    View* ViewOf() {
        if (!view_ && Windows()) view_ = new View;
        return view_;
    }
    QPointer<View> view_;
};

class TSelectCompanyHandle : public THandle<TfrmSelectQYXX, ISelectCompanyView> {
public:
    void Pick(IKjywrInfos* candidates, IPtr<IKjywrInfo>& chosen) override {
        chosen = nullptr;
        if (TfrmSelectQYXX* v = ViewOf()) v->Pick(candidates, chosen);
    }
};

class TAddDeptHandle : public THandle<TFrmAddCompanyBMXX, IAddCompanyDeptView> {
public:
    bool BranchSet(IKjywrInfo* company) override {
        TFrmAddCompanyBMXX* v = ViewOf();
        return v && v->BranchSet(company);
    }
};

class TSelectDeptHandle : public THandle<Tfrm_SelectBM, ISelectDeptView> {
public:
    void Select(IKjywrInfos* departments, IPtr<IKjywrInfo>& chosen) override {
        chosen = nullptr;
        if (Tfrm_SelectBM* v = ViewOf()) v->Select(departments, chosen);
    }
};

const bool g_registered = [] {
    ShellViewMakers().SelectCompany = []() -> ISelectCompanyView* { return new TSelectCompanyHandle; };
    ShellViewMakers().AddCompanyDept = []() -> IAddCompanyDeptView* { return new TAddDeptHandle; };
    ShellViewMakers().SelectDept = []() -> ISelectDeptView* { return new TSelectDeptHandle; };
    return true;
}();

}  // namespace

}  // namespace kv::appmain
