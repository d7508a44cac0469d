#include "f_QRCodeCard.h"

#include <QPainter>

#include "f_Base64.h"
#include "f_BusinessIntf.h"
#include "f_KitFont.h"

static void InitCardResources() { Q_INIT_RESOURCE(ScjyPayArtwork); }

namespace kv {
namespace {

constexpr int kQRLeft = 0, kQRTop = 32;
constexpr int kPeriodLeft = 40, kPeriodTop = 10;
constexpr int kInvestorLeft = 10, kInvestorTop = 290, kAmountTop = 314;
constexpr int kPictureHeight = 320, kBandTop = 288;  // the picture's band under the code
const QColor kTextColour(0x33, 0x33, 0x33);

// A part of a file name that cannot leave its folder.
std::string FileNamePart(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '.' && i + 1 < text.size() && text[i + 1] == '.') {
            out += '_';
            ++i;
        } else if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) {
            out += '_';
        } else {
            out += char(c);
        }
    }
    return out;
}

void DrawText(QPainter& painter, int left, int top, const std::string& text) {
    painter.drawText(QRect(left, top, kCardWidth - left, 24), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
}

}  // namespace

QImage QRCardBackground() {
    static const bool loaded = (InitCardResources(), true);
    (void)loaded;
    const QImage picture = QImage(QStringLiteral(":/scjypay/QRCodeCardBG.png")).convertToFormat(QImage::Format_RGB32);
    QImage card(kCardWidth, kCardHeight, QImage::Format_RGB32);
    card.fill(Qt::white);
    QPainter painter(&card);
    painter.drawImage(QPoint(0, 0), picture, QRect(0, 0, kCardWidth, kBandTop));
    painter.drawImage(QRect(0, kBandTop, kCardWidth, kCardHeight - kBandTop), picture,
                      QRect(0, kBandTop, kCardWidth, kPictureHeight - kBandTop));
    return card;
}

std::string QRCardAmountText(ISCJYTaxPayItem& record) {
    IPtr<ISCJYQSXXItems> arrears = record.GetSCJYQSXXItems();
    const Currency due = arrears ? arrears->GetTotalDue() + arrears->GetTotalLateFee() : Currency();
    return "缴款金额：" + due.ToGroupedString() + "元";
}

QImage DrawQRCard(ISCJYTaxPayItem& record, INsrItem* person, bool& drawn) {
    drawn = false;
    QImage card = QRCardBackground();
    if (!person || record.GetEWMXX().empty()) return card;
    std::string png;
    QImage code;
    if (!DecodeBase64(record.GetEWMXX(), png) ||
        !code.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG")) {
        LogError("[TfrmQRCodePreView.BulidQRCode]" + record.GetXMStr() + "的二维码不是有效的PNG图片。");
        return card;
    }
    QPainter painter(&card);
    painter.drawImage(kQRLeft, kQRTop, code);
    QFont font = KitFont();
    font.setPointSize(11);
    painter.setFont(font);
    painter.setPen(kTextColour);
    DrawText(painter, kPeriodLeft, kPeriodTop, record.GetSKSSQQ() + "至" + record.GetSKSSQZ());
    DrawText(painter, kInvestorLeft, kInvestorTop, record.GetXMStr() + "(" + person->GetZZHM() + ")");
    DrawText(painter, kInvestorLeft, kAmountTop, QRCardAmountText(record));
    drawn = true;
    return card;
}

std::string QRCardFileName(ISCJYTaxPayItem& record, INsrItem& person) {
    return FileNamePart(record.GetSKSSQZ()) + "_" + FileNamePart(record.GetXMStr()) + "_" +
           FileNamePart(person.GetZZHM()) + "_二维码缴税.png";
}

std::string QRCardFolderName(int32_t bblb, TDateTime today) {
    return std::string(bblb == 1 ? "经营所得个人所得税预缴纳税申报扫码缴税凭证_" : "经营所得个人所得税年度汇缴申报扫码缴税凭证_") +
           FormatDateTime("yyyymmdd", today);
}

}  // namespace kv
