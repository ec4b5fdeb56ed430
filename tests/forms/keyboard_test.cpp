#include "support/MainWindow.h"
#include "support/ModalBox.h"

#include "platform/controls/Memo.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <set>
#include <string>

namespace {

struct ExpectedKey {
    const char* name;
    const char* caption;
    int left, top, width, tabOrder;
};

// The keyboard picture, row by row.
// clang-format off
const ExpectedKey expectedKeys[] = {
    {"btn_1", "1", 24, 8, 33, 0},   {"btn_2", "2", 64, 8, 33, 1},   {"btn_3", "3", 104, 8, 33, 2},
    {"btn_4", "4", 144, 8, 33, 3},  {"btn_5", "5", 184, 8, 33, 4},  {"btn_6", "6", 224, 8, 33, 5},
    {"btn_7", "7", 264, 8, 33, 6},  {"btn_8", "8", 304, 8, 33, 7},  {"btn_9", "9", 344, 8, 33, 8},
    {"btn_0", "0", 384, 8, 33, 9},  {"dash", "-", 424, 8, 33, 10},  {"plus", "+", 464, 8, 33, 11},
    {"pipe", "|", 504, 8, 33, 12},  {"bs", "BS", 544, 8, 33, 13},
    {"btn_tab", "TAB", 8, 40, 33, 14},  {"btn_q", "Q", 48, 40, 33, 15},  {"btn_w", "W", 88, 40, 33, 16},
    {"btn_e", "E", 128, 40, 33, 17},    {"btn_r", "R", 168, 40, 33, 18}, {"btn_t", "T", 208, 40, 33, 19},
    {"btn_y", "Y", 248, 40, 33, 20},    {"btn_u", "U", 288, 40, 33, 21}, {"btn_i", "I", 328, 40, 33, 22},
    {"btn_o", "O", 368, 40, 33, 23},    {"btn_p", "P", 408, 40, 33, 24}, {"btn_lb", "[", 448, 40, 33, 25},
    {"btn_rb", "]", 488, 40, 33, 26},
    {"btn_a", "A", 56, 72, 33, 27},     {"btn_s", "S", 96, 72, 33, 28},  {"btn_d", "D", 136, 72, 33, 29},
    {"btn_f", "F", 176, 72, 33, 30},    {"btn_g", "G", 216, 72, 33, 31}, {"btn_h", "H", 256, 72, 33, 32},
    {"btn_j", "J", 296, 72, 33, 33},    {"btn_k", "K", 336, 72, 33, 34}, {"btn_l", "L", 376, 72, 33, 35},
    {"btn_colon", ":", 416, 72, 33, 36}, {"btn_quote", "\"", 456, 72, 33, 37},
    {"btn_return", "RETURN", 496, 72, 75, 38},
    {"btn_shift1", "SHIFT", 8, 104, 59, 49}, {"btn_z", "Z", 80, 104, 33, 39}, {"btn_x", "X", 120, 104, 33, 40},
    {"btn_c", "C", 160, 104, 33, 41},   {"btn_v", "V", 200, 104, 33, 42}, {"btn_b", "B", 240, 104, 33, 43},
    {"btn_n", "N", 280, 104, 33, 44},   {"btn_m", "M", 320, 104, 33, 45}, {"btn_comma", ",", 360, 104, 33, 46},
    {"btn_period", ".", 400, 104, 33, 47}, {"btn_slash", "/", 440, 104, 33, 55},
    {"btn_shift2", "SHIFT", 480, 104, 75, 48},
    {"btn_ctrl1", "CTRL", 8, 136, 57, 50}, {"btn_alt1", "ALT", 80, 136, 65, 51},
    {"btn_space", "SPACE", 160, 136, 233, 52}, {"btn_alt2", "ALT", 400, 136, 65, 53},
    {"btn_ctrl2", "CTRL", 472, 136, 49, 54},
};
// clang-format on

class Keyboard : public support::MainWindowTest {
protected:
    QFrame* panel() const { return named<QFrame>("Panel1"); }
    QPushButton* key(const char* name) const { return named<QPushButton>(name); }

    // The names of the keys in the panel's tab order.
    static std::vector<std::string> namesInTabOrder() {
        std::vector<const ExpectedKey*> keys;
        for (const auto& k : expectedKeys)
            keys.push_back(&k);
        std::sort(keys.begin(), keys.end(),
                  [](auto* a, auto* b) { return a->tabOrder < b->tabOrder; });
        std::vector<std::string> names;
        for (auto* k : keys)
            names.push_back(k->name);
        return names;
    }

    std::string focusedName() const {
        return focused() ? focused()->objectName().toStdString() : std::string("(none)");
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        support::typeKey(window(), key, modifiers);
    }
};

TEST_F(Keyboard, HasTheFiftySixKeysOfTheTables) {
    const auto buttons = panel()->findChildren<QPushButton*>();
    EXPECT_EQ(buttons.size(), qsizetype(std::size(expectedKeys)));
    ASSERT_EQ(std::size(expectedKeys), 56u);
    for (const auto& k : expectedKeys) {
        SCOPED_TRACE(k.name);
        auto* button = key(k.name);
        EXPECT_EQ(button->parentWidget(), panel());
        EXPECT_EQ(button->text(), QString::fromUtf8(k.caption));
        EXPECT_TRUE(button->accessibleName().endsWith(QString::fromUtf8(k.caption)));
        EXPECT_EQ(button->geometry(), QRect(k.left, k.top, k.width, 25));
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->isEnabled());
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->text().contains(u'&'));
    }
}

TEST_F(Keyboard, KeysFitThePanelWithoutOverlapping) {
    QRect all;
    const auto buttons = panel()->findChildren<QPushButton*>();
    for (auto* a : buttons) {
        all |= a->geometry();
        for (auto* b : buttons) {
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " " << b->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(all.right() + 1, 577);
    EXPECT_EQ(all.bottom() + 1, 161);
    EXPECT_EQ(panel()->frameShape(), QFrame::Panel);
    EXPECT_EQ(panel()->frameShadow(), QFrame::Raised);
    EXPECT_EQ(panel()->lineWidth(), 1);
}

TEST_F(Keyboard, ExactlyTheEightHomeKeysAreBold) {
    const std::set<std::string> home = {"btn_a", "btn_s", "btn_d", "btn_f",
                                        "btn_j", "btn_k", "btn_l", "btn_colon"};
    for (const auto& k : expectedKeys) {
        SCOPED_TRACE(k.name);
        const QFont font = key(k.name)->font();
        EXPECT_EQ(font.bold(), home.count(k.name) == 1);
        EXPECT_EQ(font.pixelSize(), 11);
        EXPECT_EQ(font.family(), QStringLiteral("MS Sans Serif"));
        if (home.count(k.name)) {
            EXPECT_EQ(key(k.name)->palette().color(QPalette::ButtonText), QColor(Qt::black));
        }
    }
}

TEST_F(Keyboard, TabWalksTheKeysThenTheBoxesAndWrapsAround) {
    std::vector<std::string> walk = namesInTabOrder();
    walk.push_back("Memo2"); // Memo1 is disabled and skipped
    walk.push_back("helpbar1");

    ASSERT_EQ(focusedName(), walk.front());
    for (std::size_t step = 1; step <= walk.size(); ++step) {
        press(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), walk[step % walk.size()]) << "after Tab " << step;
    }
    for (std::size_t step = walk.size(); step-- > 0;) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(focusedName(), walk[step]) << "after Shift+Tab";
    }
}

TEST_F(Keyboard, ArrowsMoveByTheTabOrderWithinThePanel) {
    const struct {
        const char* from;
        int arrow;
        const char* to;
    } cases[] = {
        {"btn_1", Qt::Key_Right, "btn_2"},
        {"btn_1", Qt::Key_Down, "btn_2"},
        {"btn_1", Qt::Key_Left, "btn_slash"},
        {"btn_1", Qt::Key_Up, "btn_slash"},
        {"btn_shift2", Qt::Key_Right, "btn_shift1"},
        {"btn_shift1", Qt::Key_Left, "btn_shift2"},
        {"btn_period", Qt::Key_Right, "btn_shift2"},
        {"btn_ctrl2", Qt::Key_Right, "btn_slash"},
        {"btn_slash", Qt::Key_Right, "btn_1"},
        {"btn_slash", Qt::Key_Down, "btn_1"},
        {"bs", Qt::Key_Down, "btn_tab"},
        {"btn_a", Qt::Key_Up, "btn_rb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        key(c.from)->setFocus();
        press(c.arrow);
        EXPECT_EQ(focusedName(), c.to);
    }
    // Fifty-six steps bring the focus round the panel and back, never out of it.
    key("btn_1")->setFocus();
    for (int step = 0; step < 56; ++step) {
        press(Qt::Key_Right);
        ASSERT_EQ(focused()->parentWidget(), panel());
    }
    EXPECT_EQ(focusedName(), "btn_1");
}

TEST_F(Keyboard, EnterAndSpaceClickAKeyToNoEffect) {
    auto* typing = named<platform::Memo>("Memo2");
    auto* space = key("btn_space");
    space->setFocus();
    QSignalSpy clicks(space, &QPushButton::clicked);
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    EXPECT_EQ(clicks.size(), 2);
    EXPECT_EQ(focusedName(), "btn_space");
    EXPECT_EQ(space->text(), QStringLiteral("SPACE"));
    EXPECT_EQ(typing->text(), QStringLiteral("\r\n"));
}

TEST_F(Keyboard, OtherCharactersTypedOnAKeyAreLost) {
    auto* typing = named<platform::Memo>("Memo2");
    auto* hint = named<QLineEdit>("helpbar1");
    choose("Alphabet1");
    int handlerRuns = 0;
    typing->setKeyPressHandler([&](QObject*, QChar&) { ++handlerRuns; });
    key("btn_1")->setFocus();
    QSignalSpy clicks(key("btn_1"), &QPushButton::clicked);
    QTest::keyClicks(focused(), QStringLiteral("abc1Q"));
    EXPECT_EQ(focusedName(), "btn_1");
    EXPECT_EQ(typing->text(), QString());
    EXPECT_EQ(hint->text(), QStringLiteral("A - Use left hand 5th-pinky finger"));
    EXPECT_EQ(handlerRuns, 0);
    EXPECT_EQ(clicks.size(), 0);
}

TEST_F(Keyboard, ClickingAKeyTakesTheFocusFromTheTypingBox) {
    choose("Beginner1");
    choose("Start1");
    ASSERT_EQ(focusedName(), "Memo2");
    QTest::mouseClick(key("btn_space"), Qt::LeftButton);
    EXPECT_EQ(focusedName(), "btn_space");
    press(Qt::Key_A);
    EXPECT_EQ(named<platform::Memo>("Memo2")->text(), QString());
}

} // namespace
