#include "forms/about.h"

#include "platform/Form.h"
#include "support/MainWindow.h"
#include "support/ModalBox.h"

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
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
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
    // Every line stands on the dialog's middle axis.
    for (const char* name : {"Label5", "Label6", "Label1", "Label2", "Label8", "Label3", "Label4",
                             "Label7", "BitBtn1"}) {
        const QRect box = dialog->control<QWidget>(name)->geometry();
        EXPECT_LE(std::abs(box.left() + box.width() / 2 - 147), 2) << name;
    }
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
