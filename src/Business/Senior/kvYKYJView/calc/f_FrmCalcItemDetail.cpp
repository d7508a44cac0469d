#include "f_FrmCalcItemDetail.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>

#include "f_BusinessIntf.h"
#include "f_CalcDetailServices.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_UIIntf.h"
#include "f_VSTPublic.h"

namespace kv {
namespace {

QLabel* SectionTitle(const std::string& title, QWidget* parent) {
    auto* label = new QLabel(Q(title), parent);
    label->setFont(KitFont(kDesignFontPixels, true));
    label->setStyleSheet("color: #333333; border-left: 3px solid #4185F2; padding-left: 8px;");
    label->setFixedHeight(28);
    return label;
}

void ShowInfo(const std::string& text) {
    if (IPtr<IUIService> ui = GetUIService()) ui->ShowInfo(text);
}

}  // namespace

// ---- the common dialog

TCalcItemDetailDlg::TCalcItemDetailDlg(const char* className, TCalcItemDetail layout, QWidget* parent)
    : TKitDialog(parent), className_(className) {
    setObjectName(className);
    SetTitle(Q(layout.Title));
    resize(900, 680);
    pnlMain = new QScrollArea(ClientArea());
    pnlMain->setObjectName("pnlMain");
    pnlMain->setWidgetResizable(true);
    pnlMain->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pnlMain);
    Render(layout);
    pnlMain->verticalScrollBar()->setValue(0);
    pnl_Bottom->hide();  // read-only: the title bar's close button closes it
}

void TCalcItemDetailDlg::Render(const TCalcItemDetail& layout) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 12, 24, 12);
    column->setSpacing(10);
    for (const TDetailSection& s : layout.Sections) {
        column->addWidget(SectionTitle(s.Title, body));
        QVBoxLayout* fill = nullptr;  // a grid's panel holds the boxes under it
        if (s.HasGrid) {
            auto* panel = new QWidget(body);
            panel->setObjectName(Q("pnl" + s.Grid.Name.substr(3)));
            auto* tree = new QTreeWidget(panel);
            tree->setObjectName(Q(s.Grid.Name));
            TVstUtils::InitVstStyle(tree, kDetailRowHeight);
            tree->setRootIsDecorated(false);
            tree->setColumnCount(int(s.Grid.Captions.size()));
            QStringList captions;
            for (const std::string& c : s.Grid.Captions) captions << Q(c);
            tree->setHeaderLabels(captions);
            tree->header()->setSectionResizeMode(QHeaderView::Stretch);
            fill = new QVBoxLayout(panel);
            fill->setContentsMargins(0, 0, 0, 0);
            fill->setSpacing(6);
            fill->addWidget(tree);
            panel->setFixedHeight(s.Grid.PanelHeight);
            column->addWidget(panel);
            grids_[s.Grid.Name] = tree;
            panels_[s.Grid.Name] = panel;
        }
        auto* boxes = new QGridLayout;
        boxes->setHorizontalSpacing(8);
        boxes->setVerticalSpacing(8);
        int i = 0;
        for (const TDetailBox& b : s.Boxes) {
            const int row = i / 2, col = (i % 2) * 3;
            auto* caption = new QLabel(Q(b.Caption), body);
            caption->setFont(KitFont());
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            auto* edit = new QLineEdit(Q(b.Text), body);
            edit->setObjectName(Q("edt" + b.Name));
            edit->setFont(KitFont());
            edit->setReadOnly(true);
            edit->setFixedHeight(30);
            edit->setAlignment(s.Title == "基础信息" ? Qt::AlignLeft : Qt::AlignRight);
            auto* suffix = new QLabel(Q(b.Suffix), body);
            suffix->setFont(KitFont());
            boxes->addWidget(caption, row, col);
            boxes->addWidget(edit, row, col + 1);
            boxes->addWidget(suffix, row, col + 2);
            edits_[b.Name] = edit;
            suffixes_[b.Name] = suffix;
            ++i;
        }
        if (layout.ExplainButton && s.Title == "税款计算") {
            btnJSSM = NewKitButton(QStringLiteral("查看计税说明"), body, false, 120);
            connect(btnJSSM, &QPushButton::clicked, this, [this] {
                try {
                    ShowJSSMNTBC();
                } catch (const std::exception& e) {
                    LogMethodError(Name("btnJSSMClick").c_str(), e);
                }
            });
            boxes->addWidget(btnJSSM, (i + 1) / 2, 1);
        }
        if (fill)
            fill->addLayout(boxes);
        else
            column->addLayout(boxes);
    }
    column->addStretch();
    pnlMain->setWidget(body);
}

void TCalcItemDetailDlg::Apply(const TCalcItemDetail& detail) {
    SetTitle(Q(detail.Title));
    for (const TDetailSection& s : detail.Sections) {
        for (const TDetailBox& b : s.Boxes) {
            if (QLineEdit* edit = Edit(b.Name)) {
                edit->setText(Q(b.Text));
                edit->setEnabled(b.Enabled);
            }
        }
        if (!s.HasGrid) continue;
        QTreeWidget* tree = Grid(s.Grid.Name);
        if (!tree) continue;
        tree->clear();
        for (const std::vector<std::string>& cells : s.Grid.Rows) {
            auto* item = new QTreeWidgetItem(tree);
            for (size_t c = 0; c < cells.size(); ++c) {
                item->setText(int(c), Q(cells[c]));
                item->setTextAlignment(int(c), c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            }
        }
        GridPanel(s.Grid.Name)->setFixedHeight(s.Grid.PanelHeight);
    }
}

void TCalcItemDetailDlg::InitUIData() {
    KV_TRACE(Name("InitUIData"));
    try {
        Apply(Filled());
    } catch (const std::exception& e) {
        LogMethodError(Name("InitUIData").c_str(), e);
    }
}

void TCalcItemDetailDlg::FormShow() {
    KV_TRACE(Name("FormShow"));
    TKitDialog::FormShow();
    InitUIData();
}

void TCalcItemDetailDlg::wheelEvent(QWheelEvent* e) {
    QScrollBar* bar = pnlMain->verticalScrollBar();
    bar->setValue(bar->value() - e->angleDelta().y() / 10);
    e->accept();
}

template <class M>
static M Find(const std::map<std::string, M>& map, const std::string& name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

QLineEdit* TCalcItemDetailDlg::Edit(const std::string& name) const { return Find(edits_, name); }
QLabel* TCalcItemDetailDlg::Suffix(const std::string& name) const { return Find(suffixes_, name); }
QTreeWidget* TCalcItemDetailDlg::Grid(const std::string& name) const { return Find(grids_, name); }
QWidget* TCalcItemDetailDlg::GridPanel(const std::string& name) const { return Find(panels_, name); }

// ---- the members

TCalcItemMemberDlg::TCalcItemMemberDlg(const char* className, TCalcDetailKind kind, QWidget* parent)
    : TCalcItemDetailDlg(className, TCalcItemDetailLoader::Empty(kind, {}, ""), parent), kind_(kind) {}

bool TCalcItemMemberDlg::DoLoadData() {
    KV_TRACE(Name("DoLoadData"));
    try {
        answer_.clear();
        if (!record_) return false;
        std::string answer, error;
        if (CalcDetailServices().QueryDetail(*record_, answer, error) != 0) {
            if (!error.empty()) ShowInfo(error);
            return false;
        }
        return ReadDetailAnswer(answer, answer_);
    } catch (const std::exception& e) {
        LogMethodError(Name("DoLoadData").c_str(), e);
    }
    return false;
}

TCalcItemDetail TCalcItemMemberDlg::Filled() {
    TDetailTexts texts = record_ ? CalcDetailServices().Texts(*record_) : TDetailTexts{};
    if (!record_) return TCalcItemDetailLoader::Empty(kind_, texts, "");
    TCalcItemDetail d = TCalcItemDetailLoader::Build(kind_, *record_, answer_,
                                                    CalcDetailServices().Person(*record_, true), texts);
    if (!title_.empty()) d.Title = title_;
    return d;
}

// ---- the continuous labour remuneration

Tfrm_CalcItem_AccumulateLWBC::Tfrm_CalcItem_AccumulateLWBC(QWidget* parent)
    : TCalcItemDetailDlg("Tfrm_CalcItem_AccumulateLWBC", TAccumulateLWBCLoader::Empty(), parent) {}

bool Tfrm_CalcItem_AccumulateLWBC::DoLoadData() {
    KV_TRACE(Name("DoLoadData"));
    try {
        loaded_ = false;
        if (!record_) return false;
        TCalcDetailServices& services = CalcDetailServices();
        const std::string sql = TAccumulateLWBCLoader::PeriodSQL(services.LabourTable(), *record_);
        IPtr<IDBQuery> query = services.Query();
        std::string error = "没有数据库查询";
        const TPeriodRead read =
            query ? TAccumulateLWBCLoader::ReadPeriodRow(*query, sql, period_, error) : TPeriodRead::Failed;
        if (read == TPeriodRead::Failed) {
            ShowInfo("查询数据失败，请联系主管税务机关。");
            LogErrorFmt("Tfrm_CalcItem_AccumulateLWBC.DoLoadData 执行SQL【%s】异常，原因：%s。", {sql, error});
            return false;
        }
        loaded_ = read == TPeriodRead::Read;
        return loaded_;
    } catch (const std::exception& e) {
        LogMethodError(Name("DoLoadData").c_str(), e);
    }
    return false;
}

TCalcItemDetail Tfrm_CalcItem_AccumulateLWBC::Filled() {
    if (!record_) return TAccumulateLWBCLoader::Empty();
    return TAccumulateLWBCLoader::Build(*record_, loaded_ ? &period_ : nullptr,
                                        CalcDetailServices().Person(*record_, false));
}

// ---- the explanation

std::string JSSMNTBCStandardText(Currency standard) {
    return "为本期工资收入与一次性补偿金月分摊收入合并后减除当月费\n用扣除标准" + standard.ToString(0) +
           "后的余额为基数确定的月度税率和速算扣除数。";
}

TFrm_YKYJJSSM_NTBC::TFrm_YKYJJSSM_NTBC(QWidget* parent) : TKitDialog(parent) {
    setObjectName("TFrm_YKYJJSSM_NTBC");
    SetTitle(QStringLiteral("查看计税说明"));
    resize(798, 520);
    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(32, 16, 32, 16);
    const auto heading = [&](const char* text) { column->addWidget(SectionTitle(text, ClientArea())); };
    const auto line = [&](const QString& text) {
        auto* label = new QLabel(text, ClientArea());
        label->setFont(KitFont());
        column->addWidget(label);
        return label;
    };
    heading("应纳税所得额");
    line(QStringLiteral("应纳税所得额"));
    line(QStringLiteral("= 一次性补偿收入 - 免税收入 - 减除费用 - 其他"));
    line(QStringLiteral("- 准予扣除的捐赠额"));
    heading("税率/预扣率");
    line(QStringLiteral("速算扣除数"));
    lb6 = line({});
    lb6->setObjectName("lb6");
    heading("应纳税额");
    line(QStringLiteral("应纳税额"));
    line(QStringLiteral("=[（一次性补偿收入 + 本期工资收入 - 免税收入"));
    line(QStringLiteral(" - 其他 - 准予扣除的捐赠额 - 减除费用）* 税率一 -  速算扣"));
    line(QStringLiteral("除数] - [（本期工资收入 - 减除费用）* 税率二 - 速算扣除数]"));
    line(QStringLiteral("税率二"));
    line(QStringLiteral("为模拟当月工资扣除减除费用标准后的余额为基数确"));
    line(QStringLiteral("定的月度税率"));
    line(QStringLiteral("（税率一）"));
    column->addStretch();
    btnFind = NewKitButton(QStringLiteral("我知道了"), pnl_Bottom, true);
    btnFind->move(680, 12);
    connect(btnFind, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrm_YKYJJSSM_NTBC::FormShow() {
    TKitDialog::FormShow();
    try {
        lb6->setText(Q(JSSMNTBCStandardText(CalcDetailServices().MonthlyDeduction())));
    } catch (const std::exception& e) {
        LogMethodError("TFrm_YKYJJSSM_NTBC.FormShow", e);
    }
}

// ---- the show routines

namespace {

template <class D>
int ShowDetail(const char* routine, IYKYJCalcItem* record, bool load = true,
               const std::function<void(D&)>& prepare = {}) {
    KV_TRACE(routine);
    try {
        D dialog;
        dialog.SetRecord(record);
        if (prepare) prepare(dialog);
        if (load) dialog.DoLoadData();
        dialog.ShowModal();
        return 0;
    } catch (const std::exception& e) {
        LogMethodError(routine, e);
    }
    return -1;
}

}  // namespace

int ShowYKYJCalcItemMX(IYKYJCalcItem* r) { return ShowDetail<Tfrm_CalcItem_GZXJMX>("ShowYKYJCalcItemMX", r); }
int ShowYKYJCalcItemMX_LWBC(IYKYJCalcItem* r) {
    return ShowDetail<Tfrm_CalcItem_LWBCMX>("ShowYKYJCalcItemMX_LWBC", r);
}
int ShowYKYJCalcItemMX_AccumulateLWBC(IYKYJCalcItem* r) {
    return ShowDetail<Tfrm_CalcItem_AccumulateLWBC>("ShowYKYJCalcItemMX_AccumulateLWBC", r);
}
int ShowYKYJCalcItemMX_QT(IYKYJCalcItem* r) { return ShowDetail<Tfrm_CalcItem_QTMX>("ShowYKYJCalcItemMX_QT", r); }
int ShowYKYJCalcItemMX_QNJ(IYKYJCalcItem* r) { return ShowDetail<Tfrm_CalcItem_QNJ>("ShowYKYJCalcItemMX_QNJ", r); }
int ShowYKYJCalcItemMX_JCHT(IYKYJCalcItem* r) {
    return ShowDetail<Tfrm_CalcItem_JCHTMX>("ShowYKYJCalcItemMX_JCHT", r);
}
int ShowYKYJCalcItemMX_YQFZRSR(IYKYJCalcItem* r) {
    return ShowDetail<Tfrm_CalcItem_YQFZRSR>("ShowYKYJCalcItemMX_YQFZRSR", r, true,
                                             [r](Tfrm_CalcItem_YQFZRSR& d) {
                                                 if (!r) return;
                                                 const std::string title =
                                                     CalcDetailServices().Texts(*r).ItemName + "明细查看";
                                                 d.SetTitle(Q(title));
                                                 d.SetItemTitle(title);
                                             });
}
int ShowYKYJCalcItemMX_NJLQ(IYKYJCalcItem* r) {
    return ShowDetail<Tfrm_CalcItem_NJLQMX>("ShowYKYJCalcItemMX_NJLQ", r);
}
int ShowYKYJCalcItemMX_TQTX(IYKYJCalcItem* r) {
    return ShowDetail<Tfrm_CalcItem_TQTXMX>("ShowYKYJCalcItemMX_TQTX", r);
}
int ShowYKYJCalcItemMX_GQJL(IYKYJCalcItem* r) {
    return ShowDetail<Tfrm_CalcItem_GQJL>("ShowYKYJCalcItemMX_GQJL", r, false);
}
int ShowYKYJCalcItemMX_NTBC(IYKYJCalcItem* r) {
    return ShowDetail<Tfrm_CalcItem_NTBCMX>("ShowYKYJCalcItemMX_NTBC", r);
}

void ShowJSSMNTBC() {
    KV_TRACE("ShowJSSMNTBC");
    try {
        TFrm_YKYJJSSM_NTBC dialog;
        dialog.ShowModal();
    } catch (const std::exception& e) {
        LogMethodError("ShowJSSMNTBC", e);
    }
}

int ShowCalcItemDetail(TCalcTaxKind kind, IYKYJCalcItem* record) {
    using K = TCalcTaxKind;
    switch (kind) {
        case K::GZXJ: return ShowYKYJCalcItemMX(record);
        case K::LWBC: return ShowYKYJCalcItemMX_LWBC(record);
        case K::AccumulateLWBC: return ShowYKYJCalcItemMX_AccumulateLWBC(record);
        case K::GCSD:
        case K::TXQSYFSD: return ShowYKYJCalcItemMX_QT(record);
        case K::QNJ: return ShowYKYJCalcItemMX_QNJ(record);
        case K::NJLQ: return ShowYKYJCalcItemMX_NJLQ(record);
        case K::TQTX: return ShowYKYJCalcItemMX_TQTX(record);
        case K::JCLDHTYCXBC: return ShowYKYJCalcItemMX_JCHT(record);
        case K::GQJL: return ShowYKYJCalcItemMX_GQJL(record);
        case K::YQFZRSR:
        case K::DWDJXZGSF:
        case K::SSDYXSYYLJ: return ShowYKYJCalcItemMX_YQFZRSR(record);
        case K::NTBC: return ShowYKYJCalcItemMX_NTBC(record);
    }
    return -1;
}

}  // namespace kv
