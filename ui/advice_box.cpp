#include "ui/advice_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/preferences.h"

namespace cardvale {
namespace {

constexpr int kPictureSize = 64;
constexpr int kTextWidth = 360;
// The confirmation box has no picture page of its own: it shows the information sign.
constexpr int kConfirmationPicture = -1;

// The engine breaks its lines with CR, which a label would not break on.
QString LabelText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A screen drawn in outline; the colour page fills it with a spectrum, the screen-size page
// names the smallest size the cards are made for. The confirmation shows the information sign.
QPixmap PagePicture(int page) {
    if (page == kConfirmationPicture) {
        return QApplication::style()
            ->standardIcon(QStyle::SP_MessageBoxInformation)
            .pixmap(kPictureSize, kPictureSize);
    }
    QPixmap picture(kPictureSize, kPictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF screen(4, 6, kPictureSize - 8, kPictureSize - 22);
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    painter.setBrush(QColor(30, 30, 30));
    painter.drawRoundedRect(screen, 3, 3);
    painter.drawRect(QRectF(kPictureSize / 2.0 - 6, screen.bottom(), 12, 8));
    painter.drawRect(QRectF(kPictureSize / 2.0 - 14, screen.bottom() + 8, 28, 3));
    const QRectF glass = screen.adjusted(4, 4, -4, -4);
    if (page == kAdvicePageScreenSize) {
        painter.fillRect(glass, QColor(0, 128, 0));
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(glass, Qt::AlignCenter, QStringLiteral("640x480"));
    } else {
        QLinearGradient spectrum(glass.topLeft(), glass.topRight());
        const QColor stops[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta};
        for (int i = 0; i < 6; ++i) spectrum.setColorAt(i / 5.0, stops[i]);
        painter.fillRect(glass, spectrum);
    }
    return picture;
}

struct AdviceDialog {
    explicit AdviceDialog(QWidget* parent) : dialog(parent) {}
    QDialog dialog;
    QCheckBox* dontShow = nullptr;
};

// Builds the box: picture, text, check box and the buttons; Cancel only when asked for, and a
// lone OK in the middle.
void BuildDialog(AdviceDialog& box, const QString& text, int page, bool withCancel) {
    QDialog& dialog = box.dialog;
    dialog.setWindowTitle(QStringLiteral("Information"));
    dialog.setObjectName(QStringLiteral("frmMsgAdvice"));

    auto* picture = new QLabel(&dialog);
    picture->setPixmap(PagePicture(page));
    picture->setAlignment(Qt::AlignTop);
    auto* message = new QLabel(LabelText(text), &dialog);
    message->setObjectName(QStringLiteral("lblMessage"));
    message->setWordWrap(true);
    message->setFixedWidth(kTextWidth);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);

    box.dontShow = new QCheckBox(QStringLiteral("&Don't show this message box again"), &dialog);
    box.dontShow->setObjectName(kAdviceCheckBoxName);

    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->setCenterButtons(!withCancel);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(kAdviceOkName);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    if (withCancel) {
        QPushButton* cancel =
            buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
        cancel->setObjectName(kAdviceCancelName);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(message, 1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(top);
    layout->addWidget(box.dontShow);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Shows the box modally; a ticked check box switches the key off whatever the answer.
bool RunDialog(QWidget* parent, const Context& ctx, const QString& text, std::string_view section,
               std::string_view key, int page, bool withCancel) {
    AdviceDialog box(parent);
    BuildDialog(box, text, page, withCancel);
    const bool accepted = box.dialog.exec() == QDialog::Accepted;
    if (box.dontShow->isChecked()) WritePref(ctx, section, key, "N");
    return accepted;
}

}  // namespace

void ShowAdvice(QWidget* parent, const Context& ctx, const QString& text, std::string_view key,
                int page) {
    if (ReadPref(ctx, kMessagesSection, key, "Y") == "N") return;
    RunDialog(parent, ctx, text, kMessagesSection, key, page, false);
}

bool AskConfirmation(QWidget* parent, const Context& ctx, const QString& text, std::string_view key,
                     bool withCancel) {
    if (ReadPref(ctx, kConfirmationsSection, key, "Y") == "N") return true;
    return RunDialog(parent, ctx, text, kConfirmationsSection, key, kConfirmationPicture,
                     withCancel);
}

}  // namespace cardvale
