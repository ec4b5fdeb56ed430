#include "forms/scores.h"

#include "platform/Application.h"
#include "platform/LineView.h"
#include "support/MainWindow.h"
#include "support/ModalBox.h"

#include <QScrollBar>
#include <QTest>

#include <fstream>
#include <string>
#ifndef _WIN32
#include <sys/resource.h>
#endif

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
        return QTest::qWaitFor([&] { return !viewer->isReading(); }, 60000);
    }

    // Far more than one slice of the reading.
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
    EXPECT_EQ(viewer->Memo1->linesInView().last, manyLines - 1);

    // Scrolled while it reads, it stays where it was taken.
    Tscoreform* second = open();
    QCoreApplication::processEvents();
    ASSERT_TRUE(second->isReading());
    QTest::keyClick(second->Memo1, Qt::Key_Home);
    EXPECT_EQ(second->Memo1->linesInView().first, 0);
    ASSERT_TRUE(readToTheEnd(second));
    EXPECT_EQ(second->Memo1->linesInView().first, 0);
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

// Where the memory runs out, the error display says so in the system's words, and what was
// read stays in view.
TEST_F(ScoreViewer, OutOfMemoryIsShownAndWhatWasReadStays) {
#if defined(_WIN32)
    GTEST_SKIP() << "no address-space limit to set on Windows";
#elif defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than a limit leaves";
#else
    const int lines = 2000000; // 64 MB
    writeBytes(logPath(), logOf(lines));
    std::ifstream status("/proc/self/status");
    long size = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0)
            size = std::stol(line.substr(7)) * 1024;
    }
    ASSERT_GT(size, 0);
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    Tscoreform* viewer = open();
    const rlimit tight{rlim_t(size + (24 << 20)), limit.rlim_max};
    ::setrlimit(RLIMIT_AS, &tight);
    const auto seen = support::meetModalBox(
        [&] { (void)QTest::qWaitFor([&] { return !viewer->isReading(); }, 60000); },
        [&](QWidget* box) {
            ::setrlimit(RLIMIT_AS, &limit);
            support::pressKey(Qt::Key_Return)(box);
        },
        60000);
    ::setrlimit(RLIMIT_AS, &limit);
    EXPECT_TRUE(seen.appeared);
    EXPECT_EQ(seen.text, QStringLiteral("Out of memory."));
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(viewer->isReading());
    EXPECT_GT(viewer->Memo1->lineCount(), 1000);
    EXPECT_LT(viewer->Memo1->lineCount(), lines);
    EXPECT_EQ(viewer->Memo1->linesInView().last, viewer->Memo1->lineCount() - 1);
#endif
}

} // namespace
