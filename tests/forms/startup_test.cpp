#include "platform/controls/Memo.h"
#include "platform/controls/Timer.h"
#include "platform/system/Application.h"
#include "support/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

using StartUp = support::MainWindowTest;

TEST_F(StartUp, CaptionsDifferFromTheApplicationTitleInOneLetter) {
    const QString title = platform::Application::instance()->title();
    const QString caption = window()->windowTitle();
    EXPECT_EQ(title, QStringLiteral("KeyWright Typing Tutor"));
    EXPECT_EQ(caption, QStringLiteral("Keywright Typing Tutor"));
    ASSERT_EQ(title.size(), caption.size());
    int differing = 0;
    for (qsizetype i = 0; i < title.size(); ++i)
        differing += title[i] != caption[i];
    EXPECT_EQ(differing, 1);
    EXPECT_EQ(caption.compare(title, Qt::CaseInsensitive), 0);
    // The desktop shows the program under its title; no window title gets it appended.
    EXPECT_EQ(QGuiApplication::applicationName(), title);
}

TEST_F(StartUp, WindowAndControlsStandWhereTheLayoutPutsThem) {
    EXPECT_EQ(window()->pos(), QPoint(5, 100));
    support::expectWindowSize(window(), {674, 470}, {666, 424});
    const struct {
        const char* name;
        QRect geometry;
    } cases[] = {
        {"Memo1", {0, 0, 665, 97}},
        {"Memo2", {0, 104, 665, 105}},
        {"Panel1", {0, 216, 665, 177}},
        {"helpbar1", {0, 400, 665, 21}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* control = named<QWidget>(c.name);
        EXPECT_EQ(control->parentWidget(), window()->client());
        EXPECT_EQ(control->geometry(), c.geometry);
    }
    // Resizing, larger or smaller, moves nothing.
    for (const QSize size : {QSize(900, 700), QSize(300, 200)}) {
        window()->resize(size);
        for (const auto& c : cases)
            EXPECT_EQ(named<QWidget>(c.name)->geometry(), c.geometry) << c.name;
    }
}

TEST_F(StartUp, BoxesHoldTheirFirstTextsAndNoLessonRuns) {
    EXPECT_EQ(named<platform::Memo>("Memo1")->text(), QString());
    EXPECT_EQ(named<platform::Memo>("Memo2")->text(), QStringLiteral("\r\n"));
    EXPECT_EQ(named<platform::Memo>("Memo2")->length(), 2);
    EXPECT_EQ(named<QLineEdit>("helpbar1")->text(), QString());
    EXPECT_EQ(Unit1::lessonmode, QString());
    EXPECT_FALSE(window()->Timer1->enabled());
    EXPECT_EQ(window()->Timer1->interval(), 1000);
    EXPECT_EQ(Unit1::main, window());
}

TEST_F(StartUp, ControlsHaveTheirSettings) {
    auto* lesson = named<platform::Memo>("Memo1");
    auto* typing = named<platform::Memo>("Memo2");
    EXPECT_TRUE(lesson->isReadOnly());
    EXPECT_FALSE(lesson->isEnabled());
    EXPECT_FALSE(typing->isReadOnly());
    EXPECT_TRUE(typing->isEnabled());
    for (auto* memo : {lesson, typing}) {
        EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }
    EXPECT_FALSE(named<QLineEdit>("helpbar1")->isReadOnly());
    EXPECT_EQ(named<QFrame>("Panel1")->focusPolicy(), Qt::NoFocus);

    const struct {
        const char* name;
        const char* accessibleName;
    } accessible[] = {
        {"Memo1", "Lesson"}, {"Memo2", "Typing"}, {"helpbar1", "Hint"}, {"Panel1", "Keyboard"}};
    for (const auto& c : accessible)
        EXPECT_EQ(named<QWidget>(c.name)->accessibleName(), QString::fromUtf8(c.accessibleName));

    const QFont font = window()->font();
    EXPECT_EQ(font.family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_FALSE(font.bold());
}

// The hint line holds at most the 32,767 characters of a Windows edit control, so that a huge
// paste cannot keep the program busy laying it out while it has the focus.
TEST_F(StartUp, TheHintLineHoldsAtMost32767Characters) {
    auto* hint = named<QLineEdit>("helpbar1");
    QApplication::clipboard()->setText(QString(2'000'000, u'h'));
    hint->setFocus();
    QTest::keyClick(hint, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(hint->text().size(), 32767);
    QTest::keyClick(hint, Qt::Key_X); // full: the key enters nothing
    EXPECT_EQ(hint->text().size(), 32767);
    EXPECT_EQ(hint->text().count(u'h'), 32767);
}

TEST_F(StartUp, FocusGoesToTheOneKey) {
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("btn_1"));
}

TEST_F(StartUp, MenuHasItsMenusAndItems) {
    const struct {
        const char* menu;
        const char* menuCaption;
        std::vector<std::pair<const char*, const char*>> items;
    } expected[] = {
        {"File1", "&File", {{"Start1", "&Start"}, {"Stop1", "Sto&p"}, {"Exit1", "E&xit"}}},
        {"view1", "&View", {{"Scores1", "&Scores"}}},
        {"options1", "&Options", {{"Beginner1", "&Phrases"}, {"Alphabet1", "&Alphabet"}}},
        {"Help1", "&Help", {{"AboutKeyWright1", "&About KeyWright"}}},
    };
    auto* bar = named<QMenuBar>("MainMenu1");
    const QList<QAction*> menus = bar->actions();
    ASSERT_EQ(menus.size(), qsizetype(std::size(expected)));
    for (qsizetype m = 0; m < menus.size(); ++m) {
        const auto& want = expected[m];
        SCOPED_TRACE(want.menu);
        QMenu* menu = menus[m]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QString::fromUtf8(want.menu));
        // A popup menu is a window of its own and takes the toolkit's menu face, unless told.
        EXPECT_EQ(menu->font().family(), window()->font().family());
        EXPECT_EQ(menu->font().pixelSize(), window()->font().pixelSize());
        EXPECT_EQ(menu->title(), QString::fromUtf8(want.menuCaption));
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), qsizetype(want.items.size()));
        for (qsizetype i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->objectName(), QString::fromUtf8(want.items[i].first));
            EXPECT_EQ(items[i]->text(), QString::fromUtf8(want.items[i].second));
            EXPECT_FALSE(items[i]->isSeparator());
            EXPECT_TRUE(items[i]->shortcut().isEmpty());
            EXPECT_TRUE(items[i]->isEnabled());
            EXPECT_FALSE(items[i]->isCheckable());
        }
    }
}

} // namespace
