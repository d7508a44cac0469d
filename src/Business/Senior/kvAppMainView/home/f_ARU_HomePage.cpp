#include "f_ARU_HomePage.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <filesystem>

#include "f_AppMainFuncs.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_FrmDeptDialogs.h"
#include "f_HomePageStartup.h"
#include "f_KitFont.h"
#include "f_ShellClock.h"
#include "f_ShellViews.h"
#include "f_TaxNsrIntf.h"
#include "f_TipsNZJ.h"
#include "f_SharedValueNames.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {
namespace {

constexpr const char* kLinkStyle = "QLabel{color:#333333;} QLabel:hover{color:#4285f4;}";

// The pictures of the cells: a round badge with the cell's sign.
QImage CellPicture(const std::string& name) {
    struct TPicture {
        const char* Name;
        QRgb Colour;
        const char* Sign;
    };
    static const TPicture pictures[] = {{"Clerk", 0xFF4285F4, "人"},     {"IncomeFill", 0xFF34A853, "扣"},
                                        {"Declare", 0xFFFB8C00, "综"},   {"Suffix", 0xFF8E6CEF, "报"},
                                        {"PayTax", 0xFFEA4335, "缴"},    {"IncomeQuery", 0xFF00ACC1, "查"}};
    for (const TPicture& pic : pictures) {
        if (name.find(pic.Name) == std::string::npos && std::string(pic.Name).find(name) == std::string::npos)
            continue;
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor::fromRgba(pic.Colour));
        p.setPen(Qt::NoPen);
        p.drawEllipse(0, 0, 40, 40);
        p.setPen(Qt::white);
        p.setFont(KitFont(20, true));
        p.drawText(image.rect(), Qt::AlignCenter, QString::fromUtf8(pic.Sign));
        return image;
    }
    return {};
}

QImage TitlePicture() {
    QImage image(4, 16, QImage::Format_ARGB32);
    image.fill(QColor(0x42, 0x85, 0xF4));
    return image;
}

QImage WarnPicture() {
    QImage image(14, 14, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xFB, 0x8C, 0x00));
    p.setPen(Qt::NoPen);
    p.drawEllipse(0, 0, 14, 14);
    p.setPen(Qt::white);
    p.setFont(KitFont(11, true));
    p.drawText(image.rect(), Qt::AlignCenter, "!");
    return image;
}

// Draws the picture centred in the rectangle and shrinks it to the picture.
void DrawCentred(QPainter& p, const QImage& picture, QRect& rect) {
    if (picture.isNull() || rect.isEmpty()) return;
    const QSize size = picture.size().boundedTo(rect.size());
    const QRect at(rect.left() + (rect.width() - size.width()) / 2, rect.top() + (rect.height() - size.height()) / 2,
                   size.width(), size.height());
    p.drawImage(at, picture);
    rect.setSize(QSize(std::min(rect.width(), size.width() + (at.left() - rect.left())), rect.height()));
}

// Plain text: the notice lines come from the tax authority's answers.
QLabel* Label(QWidget* parent, const QString& text, int pixels, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(KitFont(pixels, bold));
    return label;
}

}  // namespace

Tfrm_ARUHomePage::Tfrm_ARUHomePage(QWidget* parent) : Tfrm_CustomEx(parent) {
    setObjectName("Tfrm_ARUHomePage");
    SetModuleCode("frmDKDJSY");
    ModuleToolbar->hide();
    auto* page = static_cast<QVBoxLayout*>(layout());
    page->setContentsMargins(24, 16, 24, 16);
    page->setSpacing(8);

    auto* monthRow = new QHBoxLayout();
    monthRow->addWidget(Label(this, QStringLiteral("税款所属月份"), 14));
    dtSDYF = Label(this, {}, 14, true);
    dtSDYF->setObjectName("dtSDYF");
    dtSDYF->setStyleSheet("QLabel{border:1px solid #e3e4e8;padding:3px 10px;color:#333333;background:#ffffff;}");
    dtSDYF->setCursor(Qt::PointingHandCursor);
    dtSDYF->installEventFilter(this);
    dtSDYF->hide();
    monthRow->addWidget(dtSDYF);
    monthRow->addStretch(1);
    page->addLayout(monthRow);

    lblTop = Label(this, {}, 14);
    lblTop->setStyleSheet("color:#fc5541;");
    page->addWidget(lblTop);

    grdViewers = new QWidget(this);
    grdViewers->setObjectName("grdViewers");
    auto* grid = new QGridLayout(grdViewers);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, c == 2 ? 34 : 33);
    for (int r = 0; r < 3; ++r) grid->setRowStretch(r, r == 0 ? 16 : 42);
    page->addWidget(grdViewers, 5);

    auto* newsCent = new QWidget(this);
    newsCent->setObjectName("pnlNewCent");
    auto* news = new QVBoxLayout(newsCent);
    news->setContentsMargins(12, 4, 12, 4);
    auto* head = new QHBoxLayout();
    head->addWidget(Label(newsCent, QStringLiteral("待处理事项"), 16, true));
    labNum = Label(newsCent, "(0)", 14);
    labNum->setStyleSheet("color:#fc5541;");
    head->addWidget(labNum);
    head->addStretch(1);
    labMore = Label(newsCent, QStringLiteral("更多>>>"), 13);
    labMore->setStyleSheet(kLinkStyle);
    labMore->setCursor(Qt::PointingHandCursor);
    labMore->installEventFilter(this);
    head->addWidget(labMore);
    news->addLayout(head);
    labPlaceholder = Label(newsCent, QString::fromUtf8(kNoNotices), 13);
    labPlaceholder->setStyleSheet("color:#999999;");
    news->addWidget(labPlaceholder);
    pnlNewDis = new QWidget(newsCent);
    auto* lines = new QGridLayout(pnlNewDis);
    lines->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kNoticeLines; ++i) {
        QLabel* line = Label(pnlNewDis, {}, 13);
        line->setStyleSheet(kLinkStyle);
        line->setCursor(Qt::PointingHandCursor);
        line->installEventFilter(this);
        QLabel* date = Label(pnlNewDis, {}, 13);
        date->setStyleSheet("color:#999999;");
        lines->addWidget(line, i, 0);
        lines->addWidget(date, i, 1, Qt::AlignRight);
        labMess.push_back(line);
        labdate.push_back(date);
    }
    lines->setColumnStretch(0, 1);
    news->addWidget(pnlNewDis);
    page->addWidget(newsCent, 3);
    page->addStretch(1);

    pnlSDYFSelect = new QWidget(this);
    pnlSDYFSelect->setObjectName("pnlSDYFSelect");
    pnlSDYFSelect->setAttribute(Qt::WA_StyledBackground);
    pnlSDYFSelect->setStyleSheet("#pnlSDYFSelect{border:1px solid #c9cdd4;background:#ffffff;}");
    pnlSDYFSelect->resize(155, 147);
    pnlSDYFSelect->hide();
    frmRQ = new TFrmRQ(pnlSDYFSelect);
    frmRQ->SetCallback([this](QLabel* year, QLabel* month) { MonthPicked(year, month); });

    MsgTimer = new QTimer(this);
    MsgTimer->setInterval(1000);
    connect(MsgTimer, &QTimer::timeout, this, [this] {
        MsgTimer->stop();
        StartNewsFetch();
    });
    TimerDisMess = new QTimer(this);
    TimerDisMess->setInterval(1000);
    connect(TimerDisMess, &QTimer::timeout, this, &Tfrm_ARUHomePage::TimerDisMessTimer);
    tmrNavCheck = new QTimer(this);
    tmrNavCheck->setInterval(1000);
    connect(tmrNavCheck, &QTimer::timeout, this, [this] {
        tmrNavCheck->stop();
        try {
            THomePageStartup::PublishNavigation(navKey_);
        } catch (const std::exception&) {
            // the next tick tries again
        }
        tmrNavCheck->start();
    });
    tmrNavCheck->start();
    ShowNotices();
}

Tfrm_ARUHomePage::~Tfrm_ARUHomePage() {
    // A fetch still under way finishes before the module that runs it can go.
    for (std::thread& t : news_)
        if (t.joinable()) t.join();
}

std::string Tfrm_ARUHomePage::FlagFile() const {
    return IncludeTrailingPathDelimiter(GetGlobalSubAppInfo()->GetTempPath()) + kNewsFlagFile;
}

void Tfrm_ARUHomePage::SetPicker(const std::string& month) {
    int y = 0, m = 0;
    if (!SplitMonth(month, y, m)) return;
    pickerMonth_ = month;
    dtSDYF->setText(QString::fromStdString(Format("%d年%.2d月", {y, m})));
}

void Tfrm_ARUHomePage::ShowWarning(const std::string& text) { lblTop->setText(QString::fromStdString(text)); }

void Tfrm_ARUHomePage::BuildCells() {
    auto* grid = static_cast<QGridLayout*>(grdViewers->layout());
    for (TFlowGridCell* cell : cells_) delete cell;
    cells_.clear();
    refresh_.clear();
    auto add = [&](TFlowGridCell* cell, const char* code, const char* image) {
        cell->SetCode(code);
        cell->Cell()->SetImageName(image);
        if (*image) cell->Cell()->SetOnDrawIcon([](QPainter& p, const std::string& name, QRect& r) {
            DrawCentred(p, CellPicture(name), r);
        });
        grid->addWidget(cell, int(cells_.size()) / 3, int(cells_.size()) % 3);
        cells_.push_back(cell);
    };
    auto* title = new TTitleCell(grdViewers);
    title->Cell()->SetCaption("常用功能");
    add(title, "", "");
    title->Cell()->SetOnDrawIcon([](QPainter& p, const std::string&, QRect& r) { DrawCentred(p, TitlePicture(), r); });
    add(new TPlainCell(grdViewers), "", "");
    auto* single = new TSingleSubCell(grdViewers);
    single->Cell()->GetSubItems()->SetHorizontal(true);
    single->Cell()->SetHandCursor(false);
    add(single, "", "");
    staffCell_ = new TNaturalPersonCell(grdViewers);
    add(staffCell_, "RYXXCJ", "Clerk");
    IPtr<ISubList> staffLines = staffCell_->Cell()->GetSubItems();
    for (int i = 1; i < staffLines->Count(); ++i)
        staffLines->Items(i)->SetOnDrawIcon([](QPainter& p, bool, QRect& r) { DrawCentred(p, WarnPicture(), r); });
    refresh_.emplace_back(staffCell_->Cell());
    add(new TDeductionCollectionCell(grdViewers), "ZXFJKCXXCJ", "IncomeFill");
    add(new TIntegratedDeclareCell(grdViewers), "ZHSDSB", "Declare");
    add(new TClassifiedDeclareCell(grdViewers), "FLSDSB", "Suffix");
    add(new TNonResidentDeclareCell(grdViewers), "FJMSDSB", "Suffix");
    add(new TPayTaxCell(grdViewers), "SKJN", "PayTax");
}

void Tfrm_ARUHomePage::RefreshCells() {
    THomePageLogic::UpdateNavIcon();
    THomePageLogic::RefreshCounts(refresh_, staffCell_ ? staffCell_->Cell() : nullptr);
    if (staffCell_) staffCell_->update();
}

void Tfrm_ARUHomePage::ShowNotices() {
    const TNoticeView& view = logic_.Notices();
    labPlaceholder->setText(QString::fromStdString(view.Placeholder));
    labPlaceholder->setVisible(!view.Placeholder.empty());
    labNum->setText(QString::fromStdString(view.Count));
    pnlNewDis->setVisible(view.ListShown);
    labMore->setVisible(view.ListShown);
    for (int i = 0; i < kNoticeLines; ++i) {
        const bool shown = size_t(i) < view.Lines.size();
        labMess[size_t(i)]->setVisible(shown);
        labdate[size_t(i)]->setVisible(shown);
        if (!shown) continue;
        labMess[size_t(i)]->setText(QString::fromStdString(view.Lines[size_t(i)].Text));
        labdate[size_t(i)]->setText(QString::fromStdString(view.Lines[size_t(i)].Date));
    }
}

void Tfrm_ARUHomePage::StartNewsFetch() {
    try {
        logic_.ResetNotices();
        ShowNotices();
        const std::string flag = FlagFile();
        std::error_code ec;
        std::filesystem::remove(flag, ec);
        if (agentCode_ == "nil") TimerDisMess->start();
        std::filesystem::create_directories(std::filesystem::path(flag).parent_path(), ec);
        news_.emplace_back([flag] {
            try {
                if (IPtr<INoticeManager> notices = ShellNoticeManager()) notices->DownloadNotices(nullptr);
                GetBaseFuncs()->WriteIniString(flag, "info", "falg", "1");
            } catch (const std::exception& e) {
                LogMethodError("TNewsThread.Execute", e);
            }
        });
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ARUHomePage.StartNewsFetch", e);
    }
}

void Tfrm_ARUHomePage::TimerDisMessTimer() {
    try {
        const std::string flag = FlagFile();
        std::error_code ec;
        if (!std::filesystem::exists(flag, ec)) return;
        if (GetBaseFuncs()->ReadIniString(flag, "info", "falg", "0") == "1") {
            if (IPtr<INoticeManager> notices = ShellNoticeManager())
                ShellPlatformManager()->SetBadge(kNoticeBadge, notices->GetNoticeCount());
            RunHostFunction(SubAppFunction("300-12-01-01-00"));
            logic_.LoadNotices();
            ShowNotices();
            std::filesystem::remove(flag, ec);
            TimerDisMess->stop();
        }
        QCoreApplication::processEvents();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ARUHomePage.TimerDisMessTimer", e);
    }
}

void Tfrm_ARUHomePage::OpenMonthPicker() {
    const QPoint below = dtSDYF->mapTo(this, QPoint(0, dtSDYF->height() + 2));
    pnlSDYFSelect->move(below);
    frmRQ->SetShown(true);
    frmRQ->show();
}

void Tfrm_ARUHomePage::CloseMonthPicker() { frmRQ->SetShown(false); }

void Tfrm_ARUHomePage::ApplyMonth(int year, int month) {
    const TMonthChange change = logic_.ChangeMonth(year, month);
    if (change.Switched) {
        SetPicker(GetGlobalSystemBusinessInfo()->GetSDYF());
        PostViewMessage(this, kMsgHomeRefresh);
    }
    if (change.ResetPicker) SetPicker(GetGlobalSystemBusinessInfo()->GetSDYF());
    if (change.ClosePicker) frmRQ->SetShown(false);
    THomePageStartup::UpdateBaseInfo();
    ShowWarning(THomePageStartup::UndeclaredWarning());
}

void Tfrm_ARUHomePage::MonthPicked(QLabel* year, QLabel* month) {
    try {
        if (!year && !month) {
            int y = 0, m = 0;
            if (SplitMonth(GetBaseFuncs()->MapCurrentMonth(FormatDateTime("yyyymm", ShellNow())), y, m)) {
                frmRQ->SetShown(false);
                ApplyMonth(y, m);
            }
        } else if (year && month) {
            const int y = year->text().toInt(), m = month->text().toInt();
            frmRQ->SetShown(false);
            ApplyMonth(y, m);
            if (!frmRQ->Shown() && frmRQ->Year() > ShellYear()) frmRQ->SetYear(ShellYear());
        }
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ARUHomePage.MonthPicked", e);
    }
}

void Tfrm_ARUHomePage::FormShow() {
    Tfrm_CustomEx::FormShow();
    try {
        const std::string month = GetGlobalSystemBusinessInfo()->GetSDYF();
        if (month.empty()) GetUIService()->ShowInfo("当前所得月份初始化失败。");
        SetPicker(month);
        THomePageLogic::InitMenus();
        if (IPtr<ICodeDictService> dicts = GetCodeDictService())
            if (IPtr<IJZDZCodeDict> jzdz = dicts->GetJZDZCodeDict()) jzdz->UpdateDict(0);
        BuildCells();
        logic_.ResetNotices();
        ShowNotices();
        // The new cells' counts, without waiting for the next activation.
        PostViewMessage(this, kMsgHomeRefresh);
        if (!shownOnce_) PostViewMessage(this, kMsgHomeFinal);
        shownOnce_ = true;
        StartNewsFetch();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ARUHomePage.FormShow", e);
    }
    dtSDYF->show();
    THomePageStartup::UpdateHomePageBtn(MainFrame());
    THomePageStartup::UpdateBaseInfo();
    SetCurrentState(1);
}

void Tfrm_ARUHomePage::FormActivate() {
    Tfrm_CustomEx::FormActivate();
    try {
        PostViewMessage(this, kMsgHomeRefresh);
        const std::string code = GetGlobalKjywrInfo()->GetKJYWRBM();
        if (code != agentCode_) {
            TimerDisMess->start();
            agentCode_ = code;
        }
        const std::string month = GetGlobalSystemBusinessInfo()->GetSDYF();
        if (pickerMonth_ != month) {
            SetPicker(month);
            THomePageStartup::UpdateBaseInfo();
            ShowWarning(THomePageStartup::UndeclaredWarning());
        }
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ARUHomePage.FormActivate", e);
    }
}

void Tfrm_ARUHomePage::PublishModule() {
    std::vector<TPublishedCell> published;
    for (TFlowGridCell* cell : cells_)
        published.push_back({cell->Code(), cell->Cell()->GetCaption(), cell->y(), cell->x()});
    THomePageStartup::UpdateCurrentModule(published, grdViewers->width(), grdViewers->height());
}

void Tfrm_ARUHomePage::ActivateHook() { PublishModule(); }

void Tfrm_ARUHomePage::FormResize() {
    Tfrm_CustomEx::FormResize();
    THomePageStartup::UpdateHomePageBtn(MainFrame());
    IPtr<IRunState> run = GetBaseFuncs()->RunState();
    if (run && run->GetValue("module.name") == "frmDKDJSY") PublishModule();
}

void Tfrm_ARUHomePage::AskDepartment() { ShowSetBMBH(this); }

bool Tfrm_ARUHomePage::SomeoneAnswers() {
    IPtr<IServiceFactory> factory = GetServiceFactory();
    IPtr<IStringList> shared = factory ? factory->GetSharedValues() : nullptr;
    return shared && shared->GetValue(kSharedInteractive) == "1";
}

bool Tfrm_ARUHomePage::ViewMessage(TViewMessageEvent& m) {
    switch (m.Msg) {
        case kMsgHomeReady:
            QTimer::singleShot(100, this, [this] { GetGlobalSubAppInfo()->SetMainViewHandle(HandleOf(this)); });
            return true;
        case kMsgHomeFinal: {
            TStartupHooks hooks;
            hooks.PostReady = [this] { PostViewMessage(this, kMsgHomeReady); };
            hooks.ShowWarning = [this](const std::string& text) { ShowWarning(text); };
            hooks.AskDepartment = [this] { AskDepartment(); };
            // A run without anyone at the window (tests, pictures) could not answer a modal notice.
            if (SomeoneAnswers())
                hooks.ShowPolicyNotice = [this] {
                    Tfrm_TipsNZJ tips(this);
                    tips.ShowModal();
                };
            THomePageStartup::OnFinalEvent(hooks);
            return true;
        }
        case kMsgHomeSwitchTaxpayer: MsgTimer->start(); return true;
        case kMsgHomeRefresh: RefreshCells(); return true;
        case kMsgHomeResetStaff:
            if (IPtr<ITaxNsrManager> staff = GetTaxNsrManager()) {
                staff->ClearData();
                staff->Init(nullptr, nullptr);
            }
            kestrune::CloseALLOtherForm(0);
            return true;
        default: return Tfrm_CustomEx::ViewMessage(m);
    }
}

bool Tfrm_ARUHomePage::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
        return Tfrm_CustomEx::eventFilter(watched, e);
    if (watched == dtSDYF) {
        OpenMonthPicker();
        return true;
    }
    if (watched == labMore) {
        logic_.OpenMore();
        ShowNotices();
        return true;
    }
    for (size_t i = 0; i < labMess.size(); ++i)
        if (watched == labMess[i]) {
            logic_.OpenNotice(int(i));
            ShowNotices();
            return true;
        }
    return Tfrm_CustomEx::eventFilter(watched, e);
}

}  // namespace kv::appmain

namespace kv::appmain {
namespace {

// ShowFrmView embeds this page.
const bool g_homePageMade = [] {
    ShellViewMakers().HomePage = [](QWidget* parent) -> QWidget* { return new Tfrm_ARUHomePage(parent); };
    return true;
}();

}  // namespace
}  // namespace kv::appmain
