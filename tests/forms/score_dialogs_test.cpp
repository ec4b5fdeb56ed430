#include "forms/Unit2.h"
#include "forms/scores.h"

#include "platform/system/Application.h"
#include "platform/viewer/LineView.h"
#include "scorelog/DateText.h"
#include "scorelog/LogFile.h"
#include "scorelog/LogHelpers.h"
#include "support/LineViewReading.h"
#include "support/MainWindow.h"
#include "support/ModalBox.h"
#include "support/Patience.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <tuple>
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

using support::readBytes;
using support::writeBytes;

class ScoreDialogs : public support::MainWindowTest {
protected:
    // Opens a score entry dialog as the end of a phrase test does, with `speed` as the score.
    Tdoneform* openEntry(const char* speed) {
        Unit1::score = QString::fromLatin1(speed);
        platform::Application::instance()->createForm(Unit2::doneform);
        Tdoneform* dialog = Unit2::doneform;
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, support::patienceMs));
        return dialog;
    }

    // Types the name and presses OK with the mouse; answers an error display with Enter.
    support::SeenBox keep(Tdoneform* dialog, const QString& name) {
        dialog->nameedit->setText(name);
        return support::meetModalBox(
            [&] {
                QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
                support::runPendingHandlers();
            },
            support::pressKey(Qt::Key_Return));
    }

    // Opens the viewer and lets it read the whole log.
    Tscoreform* openViewer() {
        choose("Scores1");
        Tscoreform* viewer = scores::scoreform;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer->isReading(); }, support::patienceMs));
        return viewer;
    }

    static std::string lineFor(const std::string& name, const std::string& speed) {
        return scorelog::todayText() + "    " + name + "    " + speed + " wpm\r\n";
    }
};

TEST_F(ScoreDialogs, EntryDialogShowsTheSpeedAndAsksForAName) {
    Tdoneform* dialog = openEntry("26.00");
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Done"));
    EXPECT_EQ(dialog->pos(), QPoint(196, 128));
    support::expectWindowSize(dialog, {257, 163}, {249, 136});
    EXPECT_EQ(dialog->scorebox->text(), QStringLiteral("26.00"));
    EXPECT_FALSE(dialog->scorebox->isEnabled());
    EXPECT_TRUE(dialog->scorebox->isReadOnly());
    EXPECT_EQ(dialog->nameedit->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), dialog->nameedit);
    EXPECT_EQ(dialog->BitBtn1->text(), QStringLiteral("&Ok"));
    EXPECT_TRUE(dialog->BitBtn1->isDefault());
    const struct {
        QWidget* control;
        QRect geometry;
    } layout[] = {
        {dialog->scorebox, {72, 16, 169, 21}},
        {dialog->nameedit, {72, 56, 169, 21}},
        {dialog->BitBtn1, {168, 104, 75, 25}},
    };
    for (const auto& c : layout)
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.control->objectName().toStdString();
    // The labels start where the layout puts them and are as wide as their captions, short of
    // the fields they name.
    for (const auto& [label, field, topLeft] :
         {std::tuple{dialog->Label2, dialog->scorebox, QPoint(8, 24)},
          std::tuple{dialog->Label1, dialog->nameedit, QPoint(8, 64)}}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->pos(), topLeft);
        EXPECT_LT(label->geometry().right(), field->geometry().left());
    }
    // Tab skips the disabled score field.
    support::typeKey(dialog, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog->BitBtn1);
}

TEST_F(ScoreDialogs, OkWithAnEmptyNameKeepsTheResultAndHidesTheDialog) {
    Tdoneform* dialog = openEntry("26.00");
    const auto seen = keep(dialog, QString());
    EXPECT_FALSE(seen.appeared);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(readBytes(logPath()), lineFor("", "26.00"));
    EXPECT_EQ(Unit1::username, QString());
}

// The name field has no length limit: not the toolkit's 32,767 characters either.
TEST_F(ScoreDialogs, ANameOfAnyLengthReachesTheLogWhole) {
    const std::string name(40000, 'n');
    Tdoneform* dialog = openEntry("26.00");
    const auto seen = keep(dialog, QString::fromStdString(name));
    EXPECT_FALSE(seen.appeared);
    EXPECT_EQ(readBytes(logPath()), lineFor(name, "26.00"));
}

TEST_F(ScoreDialogs, EnterInTheNameFieldPressesOk) {
    Tdoneform* dialog = openEntry("34.67");
    QTest::keyClicks(dialog->nameedit, QStringLiteral("Ann"));
    QTest::keyClick(dialog->nameedit, Qt::Key_Return);
    support::runPendingHandlers();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(readBytes(logPath()), lineFor("Ann", "34.67"));
    EXPECT_EQ(Unit1::username, QStringLiteral("Ann"));
}

TEST_F(ScoreDialogs, ASecondClickBeforeTheFirstIsHandledKeepsNothingTwice) {
    Tdoneform* dialog = openEntry("26.00");
    dialog->nameedit->setText(QStringLiteral("Ann"));
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    support::runPendingHandlers();
    EXPECT_EQ(readBytes(logPath()), lineFor("Ann", "26.00"));
}

TEST_F(ScoreDialogs, AltOPressesOkToo) {
    Tdoneform* dialog = openEntry("20.80");
    QTest::keyClicks(dialog->nameedit, QStringLiteral("Bo"));
    support::typeKey(dialog, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(dialog->BitBtn1->isDown()); // the access letter presses the button at once,
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { // and Qt lets it spring back before it clicks
            support::runPendingHandlers();
            return !dialog->isVisible();
        },
        support::patienceMs));
    EXPECT_EQ(readBytes(logPath()), lineFor("Bo", "20.80"));
}

// A name typed through an input method is composed first (yamada, Space: 山田 shown, still the
// input method's); OK pressed then keeps the name shown, not the name without it, and the
// composition ends.
TEST_F(ScoreDialogs, OkKeepsANameStillBeingComposed) {
    const QString yamada = QStringLiteral("\u5C71\u7530");
    const struct {
        const char* how;
        std::function<void(Tdoneform*)> press;
    } presses[] = {
        {"Alt+O", [](Tdoneform* dialog) { support::typeKey(dialog, Qt::Key_O, Qt::AltModifier); }},
        {"a click", [](Tdoneform* dialog) { QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); }},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.how);
        std::filesystem::remove(logPath());
        Tdoneform* dialog = openEntry("20.80");
        dialog->nameedit->setFocus();
        QInputMethodEvent composing(yamada, {});
        QCoreApplication::sendEvent(dialog->nameedit, &composing);
        press.press(dialog);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                support::runPendingHandlers();
                return !dialog->isVisible();
            },
            support::patienceMs));
        EXPECT_EQ(readBytes(logPath()), lineFor("\xE5\xB1\xB1\xE7\x94\xB0", "20.80"));
        EXPECT_EQ(dialog->nameedit->text(), yamada);
    }
}

TEST_F(ScoreDialogs, TheCloseBoxWritesNothing) {
    Tdoneform* dialog = openEntry("26.00");
    dialog->nameedit->setText(QStringLiteral("Ann"));
    dialog->close();
    support::runPendingHandlers();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(std::filesystem::exists(logPath()));
}

TEST_F(ScoreDialogs, EachDialogKeepsTheSpeedItShows) {
    Tdoneform* older = openEntry("26.00");
    Tdoneform* newer = openEntry("34.67");
    EXPECT_EQ(Unit2::doneform, newer);
    keep(older, QStringLiteral("first"));
    keep(newer, QStringLiteral("second"));
    EXPECT_EQ(readBytes(logPath()), lineFor("first", "26.00") + lineFor("second", "34.67"));
}

TEST_F(ScoreDialogs, NamesAreKeptAsUtf8WithoutControlCharacters) {
    Tdoneform* dialog = openEntry("26.00");
    keep(dialog, QStringLiteral("Zo\u00eb\ttwo\u001alines\r\n"));
    EXPECT_EQ(readBytes(logPath()), lineFor("Zo\xc3\xabtwolines", "26.00"));
}

TEST_F(ScoreDialogs, AFailedOkKeepsTheDialogAndItsNameForAnotherTry) {
    std::filesystem::create_directories(logPath()); // a directory in the log's place
    Tdoneform* dialog = openEntry("26.00");
    const auto seen = keep(dialog, QStringLiteral("Ann"));
    EXPECT_EQ(seen.text, QStringLiteral("File access denied."));
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->nameedit->text(), QStringLiteral("Ann"));

    std::filesystem::remove(logPath());
    const auto again = support::meetModalBox(
        [&] {
            QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
            support::runPendingHandlers();
        },
        support::pressKey(Qt::Key_Return));
    EXPECT_FALSE(again.appeared);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(readBytes(logPath()), lineFor("Ann", "26.00"));
}

TEST_F(ScoreDialogs, AFullDiskIsShownAndLeavesTheLogAsItWas) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file-size limit to fill the disk with";
#else
    const std::string before = "1/2/97    Bob    30.00 wpm\r\n\x1a";
    writeBytes(logPath(), before);
    Tdoneform* dialog = openEntry("26.00");

    // Room for a few bytes more than the log holds, fewer than a line takes.
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit small{before.size() + 8, limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    const auto seen = keep(dialog, QStringLiteral("Ann"));
    ::setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_EQ(seen.text, QStringLiteral("Disk full."));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(readBytes(logPath()), before);
#endif
}

// OK waits for a log that another program holds, trying it again between pauses, and nothing
// else runs meanwhile: an event that comes while it waits is handled once the result is kept.
TEST_F(ScoreDialogs, ALogHeldByAnotherProgramIsWaitedForBrieflyAndNothingElseRunsMeanwhile) {
    writeBytes(logPath(), "1/2/97    Bob    30.00 wpm\r\n");
    Tdoneform* dialog = openEntry("26.00");
    auto holder = std::make_unique<scorelog::LogFile>(logPath(), scorelog::LogFile::Mode::Append);

    // Held all along: refused, and the dialog stays for another try.
    logtest::TestWait runsOut;
    runsOut.runsOut = true;
    dialog->lockWait = &runsOut;
    const auto refused = keep(dialog, QStringLiteral("Ann"));
    EXPECT_EQ(refused.text, QStringLiteral("File in use by another program."));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(readBytes(logPath()), "1/2/97    Bob    30.00 wpm\r\n");

    // Let go while the append waits: the result is kept before the event posted meanwhile runs.
    logtest::TestWait letGo;
    bool keptBeforeTheEvent = false;
    letGo.whileWaiting = [&] {
        QTimer::singleShot(0, dialog, [&] {
            keptBeforeTheEvent = readBytes(logPath()).find("Ann") != std::string::npos;
        });
        holder.reset();
    };
    dialog->lockWait = &letGo;
    const auto kept = keep(dialog, QStringLiteral("Ann"));
    EXPECT_FALSE(kept.appeared);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(readBytes(logPath()), "1/2/97    Bob    30.00 wpm\r\n" + lineFor("Ann", "26.00"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(keptBeforeTheEvent);
}

TEST_F(ScoreDialogs, TheViewerListsTheLogAsItWasWhenItOpened) {
    writeBytes(logPath(), "1/2/97    Bob    30.00 wpm\r\n3/9/98    Ann    52.00 wpm\r\n");
    Tscoreform* first = openViewer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Typing Scores"));
    EXPECT_EQ(first->pos(), QPoint(200, 104));
    support::expectWindowSize(first, {435, 300}, {427, 273});
    EXPECT_EQ(first->Memo1->geometry(), QRect(0, 0, 425, 273));
    QTest::keyClicks(first->Memo1, QStringLiteral("x\b")); // read-only: typing changes nothing
    EXPECT_EQ(first->Memo1->text(),
              QStringLiteral("1/2/97    Bob    30.00 wpm\r\n3/9/98    Ann    52.00 wpm\r\n"));

    keep(openEntry("26.00"), QStringLiteral("Cy"));
    Tscoreform* second = openViewer();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->Memo1->text().contains(QStringLiteral("Cy")));
    EXPECT_TRUE(second->Memo1->text().endsWith(QString::fromStdString(lineFor("Cy", "26.00"))));
}

TEST_F(ScoreDialogs, TheViewerOfNoLogIsEmptyAndSaysNothing) {
    const auto seen =
        support::meetModalBox([&] { openViewer(); }, support::pressKey(Qt::Key_Return));
    EXPECT_FALSE(seen.appeared);
    ASSERT_NE(scores::scoreform, nullptr);
    EXPECT_TRUE(scores::scoreform->isVisible());
    EXPECT_EQ(scores::scoreform->Memo1->text(), QString());
}

TEST_F(ScoreDialogs, AViewerOfALongLogScrollsToItsLastLine) {
    std::string log;
    for (int i = 0; i < 200; ++i)
        log += "3/9/98    reader" + std::to_string(i) + "    52.00 wpm\r\n";
    writeBytes(logPath(), log);
    Tscoreform* viewer = openViewer();
    QScrollBar* bar = viewer->Memo1->verticalScrollBar();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); },
                                support::patienceMs)); // as it comes on screen
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(viewer->Memo1->lineCount(), 200);
    EXPECT_EQ(support::linesInView(*viewer->Memo1).last, 199);
}

// An older Windows copy kept its names in the ANSI code page: Windows-1252 in the suites' runs.
TEST_F(ScoreDialogs, TheViewerReadsALineOfAnOlderCopyInItsCodePage) {
    writeBytes(logPath(), "3/9/98    Jos\xe9    52.00 wpm\r\n\x80uro \xc6r\xf8sk\xf8"
                          "bing \x9cuvre\r\n"
                          "3/9/98    Zo\xc3\xab    52.00 wpm\r\n");
    Tscoreform* viewer = openViewer();
    EXPECT_EQ(viewer->Memo1->text(), QStringLiteral("3/9/98    Jos\u00e9    52.00 wpm\r\n"
                                                    "\u20acuro \u00c6r\u00f8sk\u00f8"
                                                    "bing \u0153uvre\r\n"
                                                    "3/9/98    Zo\u00eb    52.00 wpm\r\n"));
}

} // namespace
