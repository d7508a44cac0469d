// The kit's pickers and buttons: date edits, the cascading list, popup
// menu buttons and guide buttons closed, then each drop-down opened
// (the calendar at its three levels, three levels of the list, the menu).
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include "ControlsGallery.h"
#include "f_GuideButton.h"
#include "f_KitFont.h"
#include "f_PopMenuControl.h"
#include "f_VertListControl.h"
#include "kvXPDateEdit.h"

namespace kvtools {
namespace {

using namespace kv;

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

QLabel* Caption(const char* text, QWidget* parent) {
    QLabel* l = new QLabel(QString::fromUtf8(text), parent);
    l->setFont(KitFont(14, true));
    return l;
}

const TDateTime kShownDay = EncodeDate(2024, 9, 15);

TkvXPTrellisDateEdit* DateEdit(QWidget* parent, TCalendarMode mode) {
    auto* e = new TkvXPTrellisDateEdit(parent);
    e->setFixedSize(150, 30);
    e->Calendar().Clock = [] { return kShownDay; };
    e->SetCalendarMode(mode);
    e->SetDate(kShownDay);
    return e;
}

void AreaRows(TVertListLogic& l) {
    l.OnBlankClick = [] { return std::string("广东省\n北京市\n上海市\n浙江省"); };
    l.OnListClick1 = [](const std::string& a) {
        return a == "广东省" ? std::string("深圳市\n广州市\n珠海市\n佛山市\n东莞市\n惠州市\n中山市\n江门市") : std::string();
    };
    l.OnListClick2 = [](const std::string&, const std::string& b) {
        return b == "深圳市" ? std::string("南山区\n福田区\n罗湖区\n宝安区\n龙岗区") : std::string();
    };
    l.OnListClick3 = [](const std::string&, const std::string&, const std::string&) { return std::string(); };
}

std::unique_ptr<TPopRec> Entry(const char* caption, const char* command, bool enabled = true) {
    return std::make_unique<TPopRec>(TPopRec{caption, command, true, enabled});
}

TGuideButton* Guide(QWidget* parent, int style, bool down, const char* text, const char* ex) {
    auto* b = new TGuideButton(parent);
    b->setFixedSize(190, 36);
    b->SetGuideStyleIndex(style);
    b->SetText(QString::fromUtf8(text));
    b->SetTextEx(QString::fromUtf8(ex));
    b->SetDown(down);
    return b;
}

}  // namespace

QImage RenderPickerGallery() {
    QWidget form;
    ApplyFormLook(&form, clWhite);
    auto* grid = new QGridLayout(&form);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(12);
    grid->addWidget(Caption("日期", &form), 0, 0);
    TkvXPTrellisDateEdit* day = DateEdit(&form, cmDays);
    grid->addWidget(day, 0, 1);
    TkvXPTrellisDateEdit* month = DateEdit(&form, cmMonths);
    grid->addWidget(month, 0, 2);
    TkvXPTrellisDateEdit* empty = DateEdit(&form, cmDays);
    empty->SetText("");
    empty->SetCustomedHintText(QString::fromUtf8("请选择日期"));
    grid->addWidget(empty, 0, 3);
    TkvXPTrellisDateEdit* off = DateEdit(&form, cmYears);
    off->setEnabled(false);
    grid->addWidget(off, 0, 4);
    grid->addWidget(Caption("地区", &form), 1, 0);
    auto* area = new TVertListControl(&form);
    area->setFixedSize(240, 32);
    AreaRows(area->Logic());
    area->SetDefaultText(QString::fromUtf8("请选择地区"));
    grid->addWidget(area, 1, 1, 1, 2);
    auto* chosen = new TVertListControl(&form);
    chosen->setFixedSize(240, 32);
    chosen->SetListName(0, QString::fromUtf8("广东省"));
    chosen->SetListName(1, QString::fromUtf8("深圳市"));
    chosen->SetListName(2, QString::fromUtf8("南山区"));
    grid->addWidget(chosen, 1, 3, 1, 2);
    grid->addWidget(Caption("导出", &form), 2, 0);
    auto* pop = new TPopControl(&form);
    pop->setFixedSize(120, 32);
    pop->SetText(QString::fromUtf8("导出"));
    pop->AddItem(Entry("标准表", "export_standard_form"));
    pop->AddItem(Entry("大厅表", "export_hall_form", false));
    pop->AddItem(Entry("导出为办税服务厅可导入的申报文件", "export_media"));
    grid->addWidget(pop, 2, 1);
    auto* plain = new TPopControl(&form);
    plain->setFixedSize(120, 32);
    plain->SetButtonKind(bkUnUsually);
    plain->SetText(QString::fromUtf8("更多操作"));
    grid->addWidget(plain, 2, 2);
    auto* grey = new TPopControl(&form);
    grey->setFixedSize(120, 32);
    grey->SetDefaultText(QString::fromUtf8("请选择"));
    grey->setEnabled(false);
    grid->addWidget(grey, 2, 3);
    grid->addWidget(Caption("步骤", &form), 3, 0);
    grid->addWidget(Guide(&form, 0, true, "1 收入及减除填写", "（必填）"), 3, 1, 1, 2);
    grid->addWidget(Guide(&form, 1, false, "2 税款计算", ""), 3, 3);
    grid->addWidget(Guide(&form, 2, false, "3 附表填写", "（选填）"), 3, 4);
    form.resize(form.sizeHint());
    form.move(20, 20);
    form.show();
    Settle();

    // The drop-downs, each grabbed open.
    std::vector<QImage> open;
    auto grabPopup = [&](QWidget* popup) {
        Settle();
        open.push_back(popup->grab().toImage());
        popup->hide();
    };
    day->DropDown();
    day->CalendarForm()->Calendar().HoverAt(2, 3);
    grabPopup(day->CalendarForm());
    month->DropDown();
    grabPopup(month->CalendarForm());
    day->DropDown();
    day->CalendarForm()->Calendar().SetViewMode(cmYears);
    grabPopup(day->CalendarForm());
    area->Logic().ControlClick(false);
    area->Sync();
    area->Logic().ClickRow(0, 1);  // 广东省, after 北京市 in Chinese order
    area->Logic().ClickRow(1, 5);  // 深圳市
    area->Sync();
    grabPopup(area->DropDownForm());
    pop->Click();
    grabPopup(pop->MenuForm());

    const QImage closed = form.grab().toImage();
    int width = closed.width(), height = 0;
    int rowWidth = 16;
    for (const QImage& i : open) rowWidth += i.width() + 16, height = std::max(height, i.height());
    width = std::max(width, rowWidth);
    QImage shot(width, closed.height() + height + 32, QImage::Format_ARGB32_Premultiplied);
    shot.fill(QColor(0xE9, 0xED, 0xF2));
    QPainter p(&shot);
    p.drawImage(0, 0, closed);
    int x = 16;
    for (const QImage& i : open) {
        p.drawImage(x, closed.height() + 16, i);
        x += i.width() + 16;
    }
    return shot;
}

}  // namespace kvtools
