#include "forms/about.h"

#include "platform/controls/Form.h"
#include "support/MainWindow.h"
#include "support/ModalBox.h"
#include "support/Patience.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

TEST(AboutPlacement, CentresOnTheScreenAndNeverBeyondItsEdges) {
    const QSize dialog(302, 228);
    const struct {
        QSize screen;
        QPoint origin;
    } cases[] = {
        {{1280, 1024}, {489, 398}}, {{800, 600}, {249, 186}},
        {{303, 229}, {0, 0}},                               // remainders dropped
        {{302, 228}, {0, 0}},       {{200, 600}, {0, 186}}, // narrower than the dialog
        {{800, 100}, {249, 0}},                             // lower than the dialog
        {{100, 100}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1x%2").arg(c.screen.width()).arg(c.screen.height()).toStdString());
        EXPECT_EQ(platform::centredOrigin(c.screen, dialog), c.origin);
    }
}

class About : public support::MainWindowTest {
protected:
    Taboutform1* open() {
        choose("AboutKeyWright1");
        Taboutform1* dialog = about::aboutform1;
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, support::patienceMs));
        }
        return dialog;
    }
};

TEST_F(About, OpensCentredWithTheProductAndItsVersion) {
    Taboutform1* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("About"));
    support::expectWindowSize(dialog, {302, 228}, {294, 201});
    const QSize screen = dialog->screen()->geometry().size();
    EXPECT_EQ(dialog->pos(), platform::centredOrigin(screen, {302, 228}));

    EXPECT_EQ(dialog->control<QLabel>("Label5")->text(), QStringLiteral("KeyWright Typing Tutor"));
    EXPECT_EQ(dialog->control<QLabel>("Label6")->text(), QStringLiteral("Version 1.1"));
    // The title lines start where the layout puts them, sized to their text, within a few
    // pixels of the dialog's middle axis; the maker lines and the button stand on it.
    EXPECT_EQ(dialog->control<QLabel>("Label5")->x(), 88);
    EXPECT_EQ(dialog->control<QLabel>("Label6")->x(), 120);
    const auto offAxis = [&](const char* name) {
        const QRect box = dialog->control<QWidget>(name)->geometry();
        return std::abs(box.left() + box.width() / 2 - 147);
    };
    for (const char* name : {"Label5", "Label6"})
        EXPECT_LE(offAxis(name), 6) << name;
    for (const char* name : {"Label1", "Label2", "Label8", "Label3", "Label4", "Label7", "BitBtn1"})
        EXPECT_LE(offAxis(name), 2) << name;
    EXPECT_TRUE(dialog->control<QLabel>("Label3")->text().contains(QStringLiteral("example.org")));
    EXPECT_TRUE(dialog->control<QLabel>("Label4")->text().contains(QStringLiteral("@example.org")));

    auto* close = dialog->control<QPushButton>("BitBtn1");
    EXPECT_EQ(close->geometry(), QRect(112, 168, 75, 25));
    EXPECT_EQ(close->text(), QStringLiteral("&Close"));
    EXPECT_EQ(close->accessibleName(), QStringLiteral("Close"));
    EXPECT_FALSE(close->icon().isNull());
    EXPECT_FALSE(close->isDefault());
    EXPECT_EQ(QApplication::focusWidget(), close);
}

// The door on the Close button is 18 x 18 and has a picture of its own for a 2x screen, so it is
// not blurred there by scaling the small one up.
TEST_F(About, TheClosePictureIsSharpOnA2xScreen) {
    Taboutform1* dialog = open();
    ASSERT_NE(dialog, nullptr);
    const QIcon door = dialog->control<QPushButton>("BitBtn1")->icon();
    const QPixmap plain = door.pixmap(QSize(18, 18), 1.0);
    EXPECT_EQ(plain.size(), QSize(18, 18));
    const QPixmap sharp = door.pixmap(QSize(18, 18), 2.0);
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_EQ(sharp.size(), QSize(36, 36));
    // The same design: every other pixel of the large picture is the small one's.
    const QImage small = plain.toImage();
    const QImage large = sharp.toImage();
    int differing = 0;
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 18; ++x)
            differing += small.pixel(x, y) != large.pixel(2 * x, 2 * y);
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(About, EnterSpaceAndTheAccessLetterCloseItButEscapeDoesNot) {
    const struct {
        const char* what;
        int key;
        bool closes;
    } cases[] = {
        {"Enter", Qt::Key_Return, true},   {"Space", Qt::Key_Space, true}, {"c", Qt::Key_C, true},
        {"Escape", Qt::Key_Escape, false}, {"x", Qt::Key_X, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Taboutform1* dialog = open();
        ASSERT_NE(dialog, nullptr);
        support::typeKey(dialog, c.key);
        EXPECT_EQ(dialog->isVisible(), !c.closes);
        dialog->close();
    }
    Taboutform1* dialog = open();
    support::typeKey(dialog, Qt::Key_C, Qt::ShiftModifier); // a capital C
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(About, ClosingHidesTheDialogWithoutDestroyingIt) {
    QPointer<Taboutform1> dialog = open();
    QTest::mouseClick(dialog->control<QPushButton>("BitBtn1"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog);
}

TEST_F(About, EachChoiceOpensOneMoreDialog) {
    QPointer<Taboutform1> first = open();
    QPointer<Taboutform1> second = open();
    QPointer<Taboutform1> third = open();
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_EQ(about::aboutform1, third);
    for (auto* dialog : {first.data(), second.data(), third.data()})
        EXPECT_TRUE(dialog->isVisible());
    second->close();
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(third->isVisible());
    // The main window stays usable beside them.
    choose("Beginner1");
    EXPECT_EQ(Unit1::lessonmode, QStringLiteral("phrase"));
}

} // namespace
