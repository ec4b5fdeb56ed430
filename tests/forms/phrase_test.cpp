#include "forms/Unit2.h"

#include "platform/controls/Memo.h"
#include "platform/controls/Timer.h"
#include "support/MainWindow.h"
#include "support/ModalBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

namespace {

const QString phrase =
    QStringLiteral("Now is the time for all good men to come to the aid of the party.  "
                   "Now is the time for all good men to come to the aid of the party.");

class PhraseTest : public support::MainWindowTest {
protected:
    platform::Memo* typing() const { return named<platform::Memo>("Memo2"); }
    bool clockRuns() const { return window()->Timer1->enabled(); }

    // Options > Phrases and File > Start, then `seconds` ticks of the clock.
    void startTest(int seconds) {
        choose("Beginner1");
        choose("Start1");
        for (int second = 0; second < seconds; ++second)
            window()->Timer1->elapseInterval();
    }

    // Types `text` into the typing box, expecting no box to open on the way.
    void typeQuietly(const QString& text) {
        const auto seen = support::meetModalBox([&] { support::typeText(window(), text); },
                                                support::pressKey(Qt::Key_Return));
        EXPECT_FALSE(seen.appeared) << seen.text.toStdString();
    }

    // Presses one key and answers the box it opens with Enter.
    support::SeenBox pressAndAnswer(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return support::meetModalBox([&] { support::typeKey(window(), key, modifiers); },
                                     support::pressKey(Qt::Key_Return));
    }

    int dialogsOpen() const {
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            open += w->objectName() == u"doneform" && w->isVisible();
        return open;
    }
};

TEST_F(PhraseTest, EndsAtTheKeyPressedWith130CharactersAndEntersItAfterTheDialog) {
    startTest(60);
    typeQuietly(phrase.left(130));
    ASSERT_EQ(typing()->length(), 130);
    QString textWhenDone;
    const auto seen = support::meetModalBox([&] { support::typeKey(window(), Qt::Key_Y); },
                                            [&](QWidget* box) {
                                                textWhenDone = typing()->text();
                                                support::typeKey(box, Qt::Key_Return);
                                            });
    EXPECT_EQ(seen.text, QStringLiteral("Done."));
    EXPECT_EQ(textWhenDone, phrase.left(130)); // the key waits for the box
    EXPECT_FALSE(clockRuns());
    EXPECT_EQ(Unit1::ticks, 60);
    EXPECT_EQ(Unit1::score, QStringLiteral("26.00"));
    ASSERT_NE(Unit2::doneform, nullptr);
    EXPECT_TRUE(Unit2::doneform->isVisible());
    EXPECT_EQ(Unit2::doneform->scorebox->text(), QStringLiteral("26.00"));
    EXPECT_EQ(typing()->length(), 131);
    EXPECT_EQ(typing()->text(), phrase.left(130) + u'y');
    EXPECT_EQ(Unit1::lessonmode, QStringLiteral("phrase"));
}

TEST_F(PhraseTest, BackspaceAt130EndsTheTestAndThenDeletes) {
    startTest(75);
    typeQuietly(phrase.left(130));
    const auto seen = pressAndAnswer(Qt::Key_Backspace);
    EXPECT_EQ(seen.text, QStringLiteral("Done."));
    EXPECT_EQ(Unit1::score, QStringLiteral("20.80"));
    EXPECT_EQ(typing()->text(), phrase.left(129));
}

TEST_F(PhraseTest, EnterAt129JumpsTo131AndDoesNotEnd) {
    startTest(45);
    typeQuietly(phrase.left(129));
    const auto seen = pressAndAnswer(Qt::Key_Return);
    EXPECT_FALSE(seen.appeared);
    EXPECT_EQ(typing()->length(), 131);
    EXPECT_TRUE(clockRuns());
    // Backspace takes the whole line break back; at 130 again, the next key ends the test.
    EXPECT_FALSE(pressAndAnswer(Qt::Key_Backspace).appeared);
    EXPECT_EQ(typing()->length(), 129);
    EXPECT_FALSE(pressAndAnswer(Qt::Key_Y).appeared);
    EXPECT_EQ(pressAndAnswer(Qt::Key_Period).text, QStringLiteral("Done."));
    EXPECT_EQ(Unit1::score, QStringLiteral("34.67"));
}

TEST_F(PhraseTest, APasteLandingOn130EndsOnlyAtTheNextKey) {
    startTest(7);
    typeQuietly(phrase.left(120));
    QApplication::clipboard()->setText(phrase.mid(120, 10));
    typing()->paste();
    EXPECT_EQ(typing()->length(), 130);
    EXPECT_EQ(dialogsOpen(), 0);
    EXPECT_EQ(pressAndAnswer(Qt::Key_Y).text, QStringLiteral("Done."));
    EXPECT_EQ(Unit1::score, QStringLiteral("222.86"));
}

TEST_F(PhraseTest, NoCountedSecondGivesTheDivisionErrorAndSwallowsTheKey) {
    startTest(0);
    Unit1::score = QStringLiteral("12.34");
    typeQuietly(phrase.left(130));
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const auto seen = pressAndAnswer(Qt::Key_Y);
        EXPECT_EQ(seen.text, QStringLiteral("Floating point division by zero."));
        EXPECT_TRUE(seen.hasIcon);
        EXPECT_FALSE(clockRuns());
        EXPECT_EQ(Unit1::score, QStringLiteral("12.34"));
        EXPECT_EQ(dialogsOpen(), 0);
        EXPECT_EQ(typing()->length(), 130);
    }
}

TEST_F(PhraseTest, AfterStopTheTestStillEndsWithTheSecondsCountedUntilThen) {
    startTest(64);
    EXPECT_EQ(
        support::meetModalBox([&] { choose("Stop1"); }, support::pressKey(Qt::Key_Return)).text,
        QStringLiteral("STOPPED"));
    typing()->setFocus();
    typeQuietly(phrase.left(130));
    EXPECT_EQ(pressAndAnswer(Qt::Key_Y).text, QStringLiteral("Done."));
    EXPECT_EQ(Unit1::ticks, 64);
    EXPECT_EQ(Unit1::score, QStringLiteral("24.37"));
}

TEST_F(PhraseTest, BackAt130ItEndsAgainWithTheSameScore) {
    startTest(192);
    typeQuietly(phrase.left(130));
    EXPECT_EQ(pressAndAnswer(Qt::Key_Y).text, QStringLiteral("Done."));
    QPointer<Tdoneform> first = Unit2::doneform;
    EXPECT_FALSE(pressAndAnswer(Qt::Key_Backspace).appeared); // at 131: no end
    EXPECT_EQ(pressAndAnswer(Qt::Key_Y).text, QStringLiteral("Done."));
    EXPECT_NE(Unit2::doneform, first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(dialogsOpen(), 2);
    EXPECT_EQ(first->scorebox->text(), QStringLiteral("8.13"));
    EXPECT_EQ(Unit2::doneform->scorebox->text(), QStringLiteral("8.13"));
}

TEST_F(PhraseTest, WithoutALessonTypingNeverEnds) {
    typing()->setFocus();
    typeQuietly(phrase);
    EXPECT_EQ(dialogsOpen(), 0);
}

} // namespace
