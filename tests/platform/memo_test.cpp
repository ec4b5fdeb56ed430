#include "platform/controls/Memo.h"

#include "runtime/errors.h"
#include "support/ModalBox.h"
#include "support/Patience.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so text, cursor and handler do not carry over.
// The clipboard belongs to the application and does, which is why the paste tests set or clear it
// first.
class MemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        memo.resize(300, 100);
        memo.show();
        memo.activateWindow();
        // Activation can arrive some time after it is asked for, so the wait comes before focus is
        // set. A fatal failure here makes GoogleTest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&memo, support::patienceMs));
        memo.setFocus();
    }

    // Types one key as a person would.
    void type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        support::typeKey(&memo, key, modifiers);
    }

    platform::Memo memo;
};

// A lone CR or LF is stored as a pair and an existing pair is not doubled: "a\rb" goes in as 3
// characters and counts 4, while "abc\r\nde" stays at 3 + 2 + 2 = 7.
TEST_F(MemoTest, CountsEachLineBreakAsTwoCharacters) {
    const struct {
        const char* text;
        qsizetype length;
        const char* asStored;
    } cases[] = {
        {"", 0, ""},
        {"\n", 2, "\r\n"},
        {"abc", 3, "abc"},
        {"abc\n", 5, "abc\r\n"},
        {"abc\r\nde", 7, "abc\r\nde"},
        {"\n\n\n", 6, "\r\n\r\n\r\n"},
        {"a\rb", 4, "a\r\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        memo.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(memo.length(), c.length);
        EXPECT_EQ(memo.text(), QString::fromUtf8(c.asStored));
    }
}

// The break goes after the appended line, not before it, so the next call starts on a fresh line.
TEST_F(MemoTest, AppendsALineAfterTheCurrentText) {
    memo.clear();
    memo.appendLine(QStringLiteral("first"));
    EXPECT_EQ(memo.text(), QStringLiteral("first\r\n"));
    memo.appendLine(QStringLiteral("second"));
    EXPECT_EQ(memo.text(), QStringLiteral("first\r\nsecond\r\n"));
    // A text without a final line break is continued, not broken.
    memo.setText(QStringLiteral("open"));
    memo.appendLine(QStringLiteral("end"));
    EXPECT_EQ(memo.text(), QStringLiteral("openend\r\n"));
}

// The lengths trace the keys: 0 before a, 1 before Return, 3 after its two-character break, 4
// after b, 6 after the second break. Backspace then removes that whole break, which leaves 4
// characters. Return reports 13 with or without Shift.
TEST_F(MemoTest, HandlerSeesTheLengthBeforeEachCharacterTakesEffect) {
    std::vector<qsizetype> seen;
    std::vector<char16_t> keys;
    memo.setKeyPressHandler([&](QObject* sender, QChar& key) {
        EXPECT_EQ(sender, &memo);
        seen.push_back(memo.length());
        keys.push_back(key.unicode());
    });
    type(Qt::Key_A);
    type(Qt::Key_Return);
    type(Qt::Key_B);
    type(Qt::Key_Return, Qt::ShiftModifier);
    type(Qt::Key_Backspace);
    EXPECT_EQ(seen, (std::vector<qsizetype>{0, 1, 3, 4, 6}));
    EXPECT_EQ(keys, (std::vector<char16_t>{u'a', 13, u'b', 13, 8}));
    EXPECT_EQ(memo.text(), QStringLiteral("a\r\nb"));
}

// Delete edits text yet carries no character for the handler, unlike Backspace, which reaches it
// as 8.
TEST_F(MemoTest, KeysWithoutACharacterDoNotRunTheHandler) {
    memo.setText(QStringLiteral("abc"));
    int calls = 0;
    memo.setKeyPressHandler([&](QObject*, QChar&) { ++calls; });
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home,
                    Qt::Key_Delete, Qt::Key_Shift, Qt::Key_F5})
        type(key);
    EXPECT_EQ(calls, 0);
}

// Alt with a character key is a system key: the handler does not run and nothing enters the
// box.
TEST_F(MemoTest, AltWithACharacterKeyEntersNothing) {
    memo.setText(QStringLiteral("abc"));
    // Puts the cursor behind "abc", so that the plain letter typed last must give "abcb".
    memo.moveCursor(QTextCursor::End);
    int calls = 0;
    memo.setKeyPressHandler([&](QObject*, QChar&) { ++calls; });
    for (int key : {Qt::Key_Y, Qt::Key_X, Qt::Key_1, Qt::Key_Space, Qt::Key_Period})
        type(key, Qt::AltModifier);
    type(Qt::Key_Y, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(memo.text(), QStringLiteral("abc"));
    // A plain key must still get through, which shows that the zero above does not come from a
    // handler that never runs.
    type(Qt::Key_B);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(memo.text(), QStringLiteral("abcb"));
}

TEST_F(MemoTest, AnErrorInTheHandlerDiscardsTheKeyAndIsShown) {
    memo.setText(QStringLiteral("abc"));
    memo.moveCursor(QTextCursor::End);
    // Captured by reference, so clearing it later changes what the installed handler does without
    // setting a new one.
    bool fail = true;
    memo.setKeyPressHandler([&](QObject*, QChar&) {
        if (fail)
            throw runtime::FloatDivideByZero();
    });

    const auto seen =
        support::meetModalBox([&] { type(Qt::Key_D); }, support::pressKey(Qt::Key_Return));
    EXPECT_TRUE(seen.appeared);
    EXPECT_EQ(seen.text, QStringLiteral("Floating point division by zero."));
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_EQ(memo.text(), QStringLiteral("abc"));

    // The box goes on working once the handler lets keys through again.
    fail = false;
    // The error was shown in a window of its own, so the box asks for focus again before the next
    // key.
    memo.setFocus();
    type(Qt::Key_D);
    EXPECT_EQ(memo.text(), QStringLiteral("abcd"));
}

// One commit event carries three characters, and the handler runs for them in turn: x is entered,
// y throws and is dropped, and z is not entered either.
TEST_F(MemoTest, CommittedTextStopsAtTheCharacterWhoseHandlerFails) {
    memo.clear();
    memo.setKeyPressHandler([&](QObject*, QChar& key) {
        if (key == u'y')
            throw runtime::FloatDivideByZero();
    });
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("xyz"));
    const auto seen = support::meetModalBox([&] { QCoreApplication::sendEvent(&memo, &composed); },
                                            support::pressKey(Qt::Key_Return));
    EXPECT_EQ(seen.text, QStringLiteral("Floating point division by zero."));
    EXPECT_EQ(memo.text(), QStringLiteral("x"));
}

// An input method may commit its composition with no pre-edit of its own (ibus does when the
// focus moves to another control or a menu opens): the box then shows the committed text once,
// nothing of the composition beside it.
TEST_F(MemoTest, ACommitEndsThePreEditShownBeforeIt) {
    memo.clear();
    QString seen;
    memo.setKeyPressHandler([&](QObject*, QChar& key) { seen += key; });
    const QString ka = QStringLiteral("\u304B");
    QInputMethodEvent composing(ka, {});
    QCoreApplication::sendEvent(&memo, &composing);
    ASSERT_EQ(memo.textCursor().block().layout()->preeditAreaText(), ka);
    QInputMethodEvent committed;
    committed.setCommitString(ka);
    QCoreApplication::sendEvent(&memo, &committed);
    EXPECT_EQ(memo.text(), ka);
    EXPECT_EQ(seen, ka); // the handler saw the character once
    EXPECT_EQ(memo.textCursor().block().layout()->preeditAreaText(), QString());
}

// The lone LF also grows to a pair, so the length is 3 + 2 + 3 + 2 + 5 = 15.
TEST_F(MemoTest, LengthFollowsAPaste) {
    memo.clear();
    QApplication::clipboard()->setText(QStringLiteral("one\r\ntwo\nthree"));
    memo.paste();
    EXPECT_EQ(memo.length(), 15);
    EXPECT_EQ(memo.text(), QStringLiteral("one\r\ntwo\r\nthree"));
}

// Where no program owns the clipboard (a fresh X session, or the copying program has ended),
// a paste finds nothing to take, by key or by the middle button.
TEST_F(MemoTest, APasteOfNothingLeavesTheTextAsItWas) {
    memo.setPlainText(QStringLiteral("typed"));
    // Selection is the X11 primary selection, which a middle click pastes from; Ctrl+V takes from
    // the ordinary clipboard, so both are emptied.
    for (const auto mode : {QClipboard::Clipboard, QClipboard::Selection})
        QApplication::clipboard()->clear(mode);
    type(Qt::Key_V, Qt::ControlModifier);
    type(Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(memo.viewport(), Qt::MiddleButton, {}, {10, 10});
    EXPECT_EQ(memo.text(), QStringLiteral("typed"));
}

} // namespace
