#include "forms/scores.h"

#include "platform/system/Application.h"
#include "platform/viewer/LineView.h"
#include "support/LineViewReading.h"
#include "support/MainWindow.h"
#include "support/ModalBox.h"
#include "support/Patience.h"

#include <QScrollBar>
#include <QTest>

#include <string>

namespace {

using support::writeBytes;

// A log of `count` lines of 32 bytes each.
std::string logOf(int count) {
    std::string log;
    log.reserve(std::size_t(count) * 32);
    for (int i = 0; i < count; ++i) {
        std::string line = "3/9/98    reader" + std::to_string(i);
        line.resize(23, ' ');
        log += line + "52.00 wpm\r\n";
    }
    return log;
}

class ScoreViewer : public support::MainWindowTest {
protected:
    // Opens the viewer as View > Scores does; it returns before the log has been read.
    Tscoreform* open() {
        choose("Scores1");
        return scores::scoreform;
    }

    static bool readToTheEnd(Tscoreform* viewer) {
        return QTest::qWaitFor([&] { return !viewer->isReading(); }, support::patienceMs);
    }

    // More than two slices of the reading.
    static constexpr int manyLines = 300000;
};

// The window shows and takes keys while the lines come in; it ends at the last line.
TEST_F(ScoreViewer, AnswersWhileItReadsAndEndsAtTheLastLine) {
    writeBytes(logPath(), logOf(manyLines));
    Tscoreform* viewer = open();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->isReading());
    QCoreApplication::processEvents(); // one turn of the event loop: one slice
    EXPECT_TRUE(viewer->isReading());
    EXPECT_GT(viewer->Memo1->lineCount(), 0);
    EXPECT_LT(viewer->Memo1->lineCount(), manyLines);

    ASSERT_TRUE(readToTheEnd(viewer));
    EXPECT_EQ(viewer->Memo1->lineCount(), manyLines);
    QScrollBar* bar = viewer->Memo1->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(support::linesInView(*viewer->Memo1).last, manyLines - 1);

    // Scrolled while it reads, it stays where it was taken.
    Tscoreform* second = open();
    QCoreApplication::processEvents();
    ASSERT_TRUE(second->isReading());
    QTest::keyClick(second->Memo1, Qt::Key_Home);
    EXPECT_EQ(support::linesInView(*second->Memo1).first, 0);
    ASSERT_TRUE(readToTheEnd(second));
    EXPECT_EQ(support::linesInView(*second->Memo1).first, 0);
    EXPECT_EQ(second->Memo1->lineCount(), manyLines);
}

// Closed, or destroyed with the program, while it reads: the reading ends with it.
TEST_F(ScoreViewer, ClosingOrDestroyingTheViewerWhileItReadsEndsTheReading) {
    writeBytes(logPath(), logOf(manyLines));
    Tscoreform* viewer = open();
    QCoreApplication::processEvents();
    viewer->close();
    EXPECT_FALSE(viewer->isReading());
    const qsizetype kept = viewer->Memo1->lineCount();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(viewer->Memo1->lineCount(), kept);

    open();
    QCoreApplication::processEvents();
    delete scores::scoreform.data();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(scores::scoreform, nullptr);
}

} // namespace
