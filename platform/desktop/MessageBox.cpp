#include "platform/desktop/MessageBox.h"

#include "platform/desktop/Colours.h"
#include "platform/desktop/Fonts.h"
#include "platform/desktop/FramesDone.h"
#include "platform/desktop/FrameWatch.h"
#include "platform/desktop/ModalKeyboard.h"
#include "platform/desktop/TitleFont.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

enum class Icon { None, Stop };

// A dialog centred on its screen by its outer size, frame included, once the frame is known.
class CentredDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void done(int result) override {
        if (closing_)
            return; // a second key while the box waits to close
        closing_ = true;
        afterFramesDone(this, [this, result] {
            if (QWidget* owner = parentWidget())
                returnKeyboardTo(owner);
            QDialog::done(result);
            closing_ = false;
        });
    }

    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        holdKeyboard(this);
        setGeometry(clientByFrame(QMargins()));
        placeByFrame(this, [this](QMargins frame) { return clientByFrame(frame); });
    }

private:
    // Centred by the frame as the window manager announces it: at twice the pixels a frame of
    // an odd number of device pixels counts half a pixel of the box's own, which rounded margins
    // would misplace by up to 1.5 device pixels. The client area's corner is then rounded, halves
    // down, as Windows drops each remainder.
    QRect clientByFrame(QMargins frame) const {
        const QRect screen = this->screen()->geometry();
        const QMarginsF exact = exactFrame(this).value_or(QMarginsF(frame));
        const QSizeF outer = QSizeF(size()).grownBy(exact);
        const auto corner = [](int room, qreal outerSize, qreal side) {
            return int(std::ceil(std::max(0.0, (room - outerSize) / 2) + side - 0.5));
        };
        const QPoint client(corner(screen.width(), outer.width(), exact.left()),
                            corner(screen.height(), outer.height(), exact.top()));
        return {screen.topLeft() + client, size()};
    }

    bool closing_ = false;
};

// Sizes the text to its natural width, wrapping at word boundaries only where a line would be
// wider than half the screen. QLabel's own word wrap narrows short texts on a guess instead.
QLabel* wrappedText(const QString& text, const QFont& font, int maxWidth, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("text"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    const QRect bounds = QFontMetrics(font).boundingRect(QRect(0, 0, maxWidth, QWIDGETSIZE_MAX),
                                                         Qt::AlignLeft | Qt::TextWordWrap, text);
    label->setFixedSize(bounds.size());
    return label;
}

// The client width that lets the desktop show `title` whole in the title bar, as QMessageBox
// makes itself wide enough for its title: the title's width in the title font and one
// allowance beside it, up to QMessageBox's limit for the screen. The allowance is for the
// window icon and up to three buttons, each about as wide as the title bar is high (about one
// and a half lines of the title), and the padding between them: eight lines of the title.
int captionWidth(const QString& title, const QFont& titleFont, QSize screen) {
    constexpr int allowanceLines = 8;
    const QFontMetrics metrics(titleFont);
    const int limit =
        screen.width() <= 1024 ? screen.width() : std::min(screen.width() - 480, 1000);
    return std::min(metrics.horizontalAdvance(title) + allowanceLines * metrics.height(), limit);
}

// Screen readers speak a window of the alert role as it appears: the message box and the error
// display are alerts, not plain dialogs.
QAccessibleInterface* alertFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->isWindow() && widget->objectName() == u"messageBox")
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    return nullptr;
}

void runBox(const QString& text, Icon icon) {
    static const bool alertsInstalled = [] {
        QAccessible::installFactory(alertFactory);
        return true;
    }();
    Q_UNUSED(alertsInstalled);
    // Transient for the window it blocks, so that the desktop keeps it above that window and
    // never lets it be minimised apart from it.
    CentredDialog box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("messageBox"));
    // A fixed dialog frame with a close box and no minimise or maximise box.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);
    box.setWindowTitle(QCoreApplication::applicationName()); // the application's title
    box.setWindowModality(Qt::ApplicationModal);
    const QFont font = fontFor(FontRole::Window);
    box.setFont(font);
    applyDisabledColours(&box);

    const QRect screen = box.screen()->geometry();
    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    if (icon == Icon::Stop) {
        auto* picture = new QLabel(&box);
        picture->setObjectName(QStringLiteral("icon"));
        const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        picture->setPixmap(
            box.style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box).pixmap(side));
        picture->setAccessibleName(QStringLiteral("Error"));
        body->addWidget(picture, 0, Qt::AlignTop);
    }
    auto* label = wrappedText(text, font, screen.width() / 2, &box);
    label->setAccessibleName(text);
    body->addWidget(label, 0, Qt::AlignTop);
    body->addStretch(); // a box widened for its caption keeps the text at its left margin

    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);

    auto* column = new QVBoxLayout(&box);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(body);
    column->addWidget(ok, 0, Qt::AlignHCenter);
    // Wide enough for the caption, as the Windows message box is.
    const int margins = column->contentsMargins().left() + column->contentsMargins().right();
    column->addItem(new QSpacerItem(
        captionWidth(box.windowTitle(), desktopTitleFont(), screen.size()) - margins, 0,
        QSizePolicy::Fixed, QSizePolicy::Fixed));

    ok->setFocus();
    // Escape and the close box reject the dialog, Enter and Space press OK: all dismiss it,
    // and the box gives no answer.
    box.exec();
}

} // namespace

void showMessage(const QString& text) {
    runBox(text, Icon::None);
}

void showErrorDisplay(const QString& message) {
    runBox(message + u'.', Icon::Stop);
}

} // namespace platform
