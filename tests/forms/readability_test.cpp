#include "forms/Unit2.h"
#include "forms/about.h"
#include "forms/scores.h"
#include "platform/system/Application.h"
#include "support/Contrast.h"
#include "support/MainWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace {

using support::contrastRatio;

// Every window of the program, created as the program creates it.
std::vector<platform::Form*> openEveryWindow() {
    auto* app = platform::Application::instance();
    app->createForm(Unit1::main);
    app->createForm(Unit2::doneform);
    app->createForm(scores::scoreform);
    app->createForm(about::aboutform1);
    Unit1::main->show();
    return {Unit1::main, Unit2::doneform, scores::scoreform, about::aboutform1};
}

QString shownCaption(const QAbstractButton* button) {
    return button->text().remove(u'&');
}

TEST(Readable, EveryCaptionFitsItsControlInTheFaceUsed) {
    for (platform::Form* window : openEveryWindow()) {
        SCOPED_TRACE(window->objectName().toStdString());
        for (auto* label : window->findChildren<QLabel*>()) {
            SCOPED_TRACE(label->objectName().toStdString());
            const QSize text = label->fontMetrics().size(Qt::TextSingleLine, label->text());
            EXPECT_GE(label->width(), text.width());
            EXPECT_GE(label->height(), label->fontMetrics().height());
            EXPECT_TRUE(window->client()->rect().contains(label->geometry()));
        }
        for (auto* button : window->findChildren<QPushButton*>()) {
            SCOPED_TRACE(button->objectName().toStdString());
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect room =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            int needed = button->fontMetrics().horizontalAdvance(shownCaption(button));
            if (!button->icon().isNull())
                needed += button->iconSize().width() + 4;
            EXPECT_GE(room.width(), needed) << shownCaption(button).toStdString();
            EXPECT_GE(room.height(), button->fontMetrics().height());
        }
    }
    platform::Application::instance()->destroyForms();
}

// A desktop colour scheme of light text on dark grey.
QPalette darkScheme() {
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x2a, 0x2a));
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(role, Qt::white);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(QPalette::Disabled, role, QColor(0x7f, 0x7f, 0x7f));
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        dark.setColor(QPalette::Disabled, role, QColor(0x35, 0x35, 0x35));
    return dark;
}

// The colour a control is drawn on: its own where it fills its background, else its parent's.
QColor backgroundOf(const QWidget* widget, QPalette::ColorGroup group, QPalette::ColorRole role) {
    if (role == QPalette::Window && !widget->autoFillBackground() && widget->parentWidget())
        return backgroundOf(widget->parentWidget(), group, role);
    return widget->palette().color(group, role);
}

TEST(Readable, DisabledAndFixedColoursKeepTheirContrastUnderAnyScheme) {
    const struct {
        const char* window;
        const char* control;
        QPalette::ColorGroup group;
        QPalette::ColorRole text, background;
    } cases[] = {
        {"main", "Memo1", QPalette::Disabled, QPalette::Text, QPalette::Base}, // the lesson
        {"doneform", "scorebox", QPalette::Disabled, QPalette::Text, QPalette::Base},
        {"main", "btn_a", QPalette::Active, QPalette::ButtonText, QPalette::Button}, // home keys
        {"main", "btn_colon", QPalette::Active, QPalette::ButtonText, QPalette::Button},
        {"aboutform1", "Label5", QPalette::Active, QPalette::WindowText, QPalette::Window},
    };
    const QPalette desktop = QApplication::palette();
    for (const auto& [scheme, palette] :
         {std::pair{"the toolkit's own", desktop}, std::pair{"a dark one", darkScheme()}}) {
        SCOPED_TRACE(scheme);
        QApplication::setPalette(palette);
        const auto windows = openEveryWindow();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.control);
            auto* window = *std::find_if(windows.begin(), windows.end(), [&](auto* w) {
                return w->objectName() == QLatin1String(c.window);
            });
            auto* control = window->control<QWidget>(c.control);
            const QColor text = control->palette().color(c.group, c.text);
            EXPECT_GE(contrastRatio(text, backgroundOf(control, c.group, c.background)), 4.5)
                << text.name().toStdString() << " on "
                << backgroundOf(control, c.group, c.background).name().toStdString();
        }
        // The fixed colour is black, as laid out.
        EXPECT_EQ(Unit1::main->control<QWidget>("btn_a")->palette().color(QPalette::ButtonText),
                  QColor(Qt::black));
        platform::Application::instance()->destroyForms();
    }
    QApplication::setPalette(desktop);
}

class StartFocus : public support::MainWindowTest {};

// The key that holds the focus at start looks different from how it looks without it.
TEST_F(StartFocus, TheOneKeyShowsTheFocusFrameBeforeAnyTab) {
    auto* one = named<QPushButton>("btn_1");
    ASSERT_EQ(focused(), one);
    const QImage withFocus = one->grab().toImage();
    named<QPushButton>("btn_2")->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(focused(), named<QPushButton>("btn_2"));
    const QImage withoutFocus = one->grab().toImage();
    EXPECT_NE(withFocus, withoutFocus);
}

} // namespace
