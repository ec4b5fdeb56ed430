#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// Started where no display can be opened, the tutor says so in one line and exits with an
// error, instead of the toolkit's abort.
TEST(WithoutADisplay, TheTutorSaysSoInOneLineAndFails) {
    const struct {
        const char* what;
        const char* display; // nullptr: not set
    } cases[] = {
        {"no DISPLAY at all", nullptr},
        {"a DISPLAY that nobody serves", ":4242"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        if (c.display)
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));

        QProcess tutor;
        tutor.setProcessEnvironment(environment);
        tutor.start(QStringLiteral(KEYWRIGHT_BINARY), {});
        ASSERT_TRUE(tutor.waitForFinished(20000));
        EXPECT_EQ(tutor.exitStatus(), QProcess::NormalExit); // not killed by an abort
        EXPECT_NE(tutor.exitCode(), 0);
        const QString said = QString::fromLocal8Bit(tutor.readAllStandardError());
        EXPECT_EQ(said.count(u'\n'), 1) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("display"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("DISPLAY"))) << said.toStdString();
    }
}

} // namespace
