#include "forms/Unit2.h"

#include "platform/controls/Memo.h"
#include "support/MainWindow.h"
#include "support/ModalBox.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>

namespace {

const QString drill = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234567890");

class AlphabetDrill : public support::MainWindowTest {
protected:
    platform::Memo* typing() const { return named<platform::Memo>("Memo2"); }
    QString hint() const { return named<QLineEdit>("helpbar1")->text(); }

    void startDrill() {
        choose("Alphabet1");
        choose("Start1");
    }

    support::SeenBox type(const QString& text) {
        return support::meetModalBox([&] { support::typeText(window(), text); },
                                     support::pressKey(Qt::Key_Return));
    }
    support::SeenBox press(int key) {
        return support::meetModalBox([&] { support::typeKey(window(), key); },
                                     support::pressKey(Qt::Key_Return));
    }
};

TEST_F(AlphabetDrill, EachLengthShowsItsHint) {
    const char* const expected[] = {
        "B - Use left hand 2nd-index finger",  "C - Use left hand 3rd-middle finger",
        "D - Use left hand 3rd-middle finger", "E - Use left hand 3rd-middle finger",
        "F - Use left hand 2nd-index finger",  "G - Use left hand 2nd-index finger",
        "H - Use right hand 2nd-index finger", "I - Use right hand 3rd-middle finger",
        "J - Use right hand 2nd-index finger", "K - Use right hand 3rd-middle finger",
        "L - Use right hand 4th finger",       "M - Use right hand 2nd-index finger",
        "N - Use right hand 2nd-index finger", "O - Use right hand 4th finger",
        "P - Use right hand 5th-pinky finger", "Q - Use left hand 5th-pinky finger",
        "R - Use left hand 2nd-index finger",  "S - Use left hand 4th finger",
        "T - Use left hand 2nd-index finger",  "U - Use right hand 2nd-index finger",
        "V - Use left hand 2nd-index finger",  "W - Use left hand 4th finger",
        "X - Use left hand 4th finger",        "Y - Use right hand 2nd-index finger",
        "Z - Use left hand 5th-pinky finger",  "1 - Use left hand 5th-pinky finger",
        "2 - Use left hand 5th-pinky finger",  "3 - Use left hand 4th finger",
        "4 - Use left hand 3rd-middle finger", "5 - Use left hand 2nd-index finger",
        "6 - Use left hand 2nd-index finger",  "7 - Use right hand 2nd-index finger",
        "8 - Use right hand 2nd-index finger", "9 - Use right hand 3rd-middle finger",
        "0 - Use right hand 4th finger",
    };
    startDrill();
    EXPECT_EQ(hint(), QStringLiteral("A - Use left hand 5th-pinky finger"));
    for (int n = 0; n < 35; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(type(drill.mid(n, 1)).appeared);
        EXPECT_EQ(hint(), QString::fromLatin1(expected[n]));
        EXPECT_EQ(typing()->length(), n + 1);
    }
}

TEST_F(AlphabetDrill, AStraightRunEndsWithTheBoxHoldingTheLastKey) {
    startDrill();
    EXPECT_FALSE(type(drill.left(35)).appeared);
    QString hintWhileShown;
    const auto done = support::meetModalBox([&] { support::typeKey(window(), Qt::Key_0); },
                                            [&](QWidget* box) {
                                                hintWhileShown = hint();
                                                support::typeKey(box, Qt::Key_Return);
                                            });
    EXPECT_EQ(done.text, QStringLiteral("Done"));
    EXPECT_EQ(hintWhileShown, QStringLiteral("0 - Use right hand 4th finger"));
    EXPECT_EQ(hint(), QString());
    EXPECT_EQ(Unit1::lessonmode, QString());
    EXPECT_EQ(typing()->text(), QStringLiteral("0"));
    EXPECT_EQ(named<platform::Memo>("Memo1")->text(), drill + QStringLiteral("\r\n"));
}

TEST_F(AlphabetDrill, BackspaceCountsAsAKey) {
    startDrill();
    press(Qt::Key_Backspace); // in the empty box
    EXPECT_EQ(hint(), QStringLiteral("B - Use left hand 2nd-index finger"));
    EXPECT_EQ(typing()->text(), QString());

    type(QStringLiteral("abcde"));
    press(Qt::Key_Backspace); // at n = 5
    EXPECT_EQ(hint(), QStringLiteral("G - Use left hand 2nd-index finger"));
    EXPECT_EQ(typing()->text(), QStringLiteral("abcd"));
    type(QStringLiteral("e")); // at n = 4
    EXPECT_EQ(hint(), QStringLiteral("F - Use left hand 2nd-index finger"));
}

TEST_F(AlphabetDrill, CharactersFromAnInputMethodCountAsKeys) {
    startDrill();
    // A dead key or compose sequence arrives as committed text, not as a key press.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("\u00e9b"));
    QCoreApplication::sendEvent(typing(), &composed);
    EXPECT_EQ(typing()->text(), QStringLiteral("\u00e9b"));
    EXPECT_EQ(hint(), QStringLiteral("C - Use left hand 3rd-middle finger")); // seen at n = 1
}

TEST_F(AlphabetDrill, AWrongKeyMovesTheHintAlongAsTheRightOneWould) {
    startDrill();
    type(QStringLiteral("x"));
    EXPECT_EQ(hint(), QStringLiteral("B - Use left hand 2nd-index finger"));
}

TEST_F(AlphabetDrill, EnterAt34BringsTheEndOneKeyCloser) {
    startDrill();
    type(drill.left(34));
    EXPECT_FALSE(press(Qt::Key_Return).appeared);
    EXPECT_EQ(hint(), QStringLiteral("0 - Use right hand 4th finger"));
    EXPECT_EQ(typing()->length(), 36);
    EXPECT_EQ(press(Qt::Key_A).text, QStringLiteral("Done"));
    EXPECT_EQ(typing()->text(), QStringLiteral("a"));
}

TEST_F(AlphabetDrill, KeysWithoutACharacterChangeNothing) {
    startDrill();
    type(QStringLiteral("abc"));
    const QString before = hint();
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home})
        press(key);
    EXPECT_EQ(hint(), before);
    press(Qt::Key_Delete); // at the start of the line, after Home: deletes the "a"
    EXPECT_EQ(hint(), before);
    EXPECT_EQ(typing()->text(), QStringLiteral("bc"));
    type(QStringLiteral("d")); // n = 2
    EXPECT_EQ(hint(), QStringLiteral("D - Use left hand 3rd-middle finger"));
}

// Alt with a letter is a menu key: where no menu has that access letter, nothing is typed and
// the hint stays in step.
TEST_F(AlphabetDrill, AltWithALetterTypesNothing) {
    startDrill();
    type(QStringLiteral("abc"));
    const QString before = hint();
    for (int key : {Qt::Key_X, Qt::Key_D, Qt::Key_Y})
        EXPECT_FALSE(
            support::meetModalBox([&] { support::typeKey(window(), key, Qt::AltModifier); },
                                  support::pressKey(Qt::Key_Escape))
                .appeared);
    EXPECT_EQ(hint(), before);
    EXPECT_EQ(typing()->text(), QStringLiteral("abc"));
    type(QStringLiteral("d"));
    EXPECT_EQ(hint(), QStringLiteral("E - Use left hand 3rd-middle finger"));
    // An access letter opens its menu and types nothing either.
    support::typeKey(window(), Qt::Key_F, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("&File"));
    menu->close();
    EXPECT_EQ(typing()->text(), QStringLiteral("abcd"));
}

TEST_F(AlphabetDrill, AfterTheEndNoLessonRunsAndTypingMakesUpNoSpeed) {
    startDrill();
    type(drill);
    ASSERT_EQ(Unit1::lessonmode, QString());
    const auto start =
        support::meetModalBox([&] { choose("Start1"); }, support::pressKey(Qt::Key_Return));
    EXPECT_EQ(start.text, QStringLiteral("Pick an option from the Options Menu first"));
    typing()->setFocus();
    Unit1::ticks = 60;
    EXPECT_FALSE(type(drill.left(34)).appeared); // the box passes 34, where a phrase would end
    EXPECT_FALSE(type(QStringLiteral("xy")).appeared);
    EXPECT_EQ(Unit1::score, QString());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("doneform"));
}

} // namespace
