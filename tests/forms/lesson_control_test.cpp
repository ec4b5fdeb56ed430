#include "platform/controls/Memo.h"
#include "platform/controls/Timer.h"
#include "support/MainWindow.h"
#include "support/ModalBox.h"

#include <QLineEdit>

#include <cctype>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace {

const QString phraseBox =
    QStringLiteral("Now is the time for all good men to come to the aid of the party.  "
                   "Now is the time for all good men to come to the aid of the party.\r\n");
const QString alphabetBox = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234567890\r\n");
const QString firstHint = QStringLiteral("A - Use left hand 5th-pinky finger");
const QString noLesson = QStringLiteral("Pick an option from the Options Menu first");
const QString stopped = QStringLiteral("STOPPED");

// The helpers are public: the case table's set-up steps call them.
class LessonControl : public support::MainWindowTest {
public:
    platform::Memo* lesson() const { return named<platform::Memo>("Memo1"); }
    platform::Memo* typing() const { return named<platform::Memo>("Memo2"); }
    QLineEdit* hint() const { return named<QLineEdit>("helpbar1"); }
    bool clockRuns() const { return window()->Timer1->enabled(); }
    void tick() const { window()->Timer1->elapseInterval(); }

    // Chooses the item and answers any message box it shows with Enter.
    support::SeenBox chooseAndAnswer(const char* item) const {
        return support::meetModalBox([&] { choose(item); }, support::pressKey(Qt::Key_Return));
    }

    // Leaves text in the boxes and seconds on the clock, so that what an event keeps shows.
    void leaveTraces() const {
        typing()->setText(QStringLiteral("typed"));
        Unit1::ticks = 7;
    }
};

using Setup = std::function<void(LessonControl&)>;

// Where each case starts from.
const Setup atStartUp = [](LessonControl& t) {
    t.hint()->setText(QStringLiteral("own words"));
    t.leaveTraces();
};
const Setup phraseChosen = [](LessonControl& t) {
    t.chooseAndAnswer("Beginner1");
    t.leaveTraces();
};
const Setup alphabetChosen = [](LessonControl& t) {
    t.chooseAndAnswer("Alphabet1");
    t.leaveTraces();
};
const Setup phraseRunning = [](LessonControl& t) {
    t.chooseAndAnswer("Beginner1");
    t.chooseAndAnswer("Start1");
    t.leaveTraces();
};
const Setup alphabetWithClockRunning = [](LessonControl& t) {
    t.chooseAndAnswer("Beginner1");
    t.chooseAndAnswer("Start1");
    t.chooseAndAnswer("Alphabet1");
    t.leaveTraces();
};

// clang-format off
struct LessonEvent {
    const char* what;
    Setup before;
    const char* event; // a menu item, or "tick" for one tick of the clock
    QString lesson, typed, hint, mode;
    int ticks;
    bool clock;
    QString message; // empty: no box
    bool typingFocused;
};

const LessonEvent lessonEvents[] = {
    {"Phrases at start-up", atStartUp, "Beginner1",
     phraseBox, "", "own words", "phrase", 7, false, {}, false},
    {"Phrases during a phrase test", phraseRunning, "Beginner1",
     phraseBox, "", "", "phrase", 7, true, {}, true},
    {"Phrases keeps the alphabet hint", alphabetChosen, "Beginner1",
     phraseBox, "", firstHint, "phrase", 7, false, {}, false},
    {"Alphabet at start-up", atStartUp, "Alphabet1",
     alphabetBox, "", firstHint, "alpha", 7, false, {}, false},
    {"Alphabet during a phrase test", phraseRunning, "Alphabet1",
     alphabetBox, "", firstHint, "alpha", 7, true, {}, true},
    {"Start without a lesson", atStartUp, "Start1",
     "", "typed", "own words", "", 7, false, noLesson, false},
    {"Start the phrase lesson", phraseChosen, "Start1",
     phraseBox, "", "", "phrase", 0, true, {}, true},
    {"Start again during a phrase test", phraseRunning, "Start1",
     phraseBox, "", "", "phrase", 0, true, {}, true},
    {"Start the alphabet lesson", alphabetChosen, "Start1",
     alphabetBox, "", firstHint, "alpha", 0, false, {}, true},
    {"Start the alphabet with the clock left running", alphabetWithClockRunning, "Start1",
     alphabetBox, "", firstHint, "alpha", 0, true, {}, true},
    {"Stop with nothing running", atStartUp, "Stop1",
     "", "typed", "own words", "", 7, false, stopped, false},
    {"Stop during a phrase test", phraseRunning, "Stop1",
     phraseBox, "typed", "", "phrase", 7, false, stopped, true},
    {"Stop the alphabet lesson", alphabetChosen, "Stop1",
     alphabetBox, "typed", firstHint, "alpha", 7, false, stopped, false},
    {"a tick of the running clock", phraseRunning, "tick",
     phraseBox, "typed", "", "phrase", 8, true, {}, true},
};
// clang-format on

void PrintTo(const LessonEvent& event, std::ostream* out) {
    *out << event.what;
}

class EachEvent : public LessonControl, public ::testing::WithParamInterface<LessonEvent> {};

TEST_P(EachEvent, HasItsEffect) {
    const LessonEvent& c = GetParam();
    c.before(*this);
    const auto seen = support::meetModalBox(
        [&] {
            if (qstrcmp(c.event, "tick") == 0)
                tick();
            else
                choose(c.event);
        },
        support::pressKey(Qt::Key_Return));
    EXPECT_EQ(seen.appeared, !c.message.isEmpty());
    EXPECT_EQ(seen.text, c.message);
    EXPECT_EQ(lesson()->text(), c.lesson);
    EXPECT_EQ(typing()->text(), c.typed);
    EXPECT_EQ(hint()->text(), c.hint);
    EXPECT_EQ(Unit1::lessonmode, c.mode);
    EXPECT_EQ(Unit1::ticks, c.ticks);
    EXPECT_EQ(clockRuns(), c.clock);
    EXPECT_EQ(window()->focusWidget() == typing(), c.typingFocused);
}

// Each case named by what it does, in letters and digits only.
INSTANTIATE_TEST_SUITE_P(LessonControl, EachEvent, ::testing::ValuesIn(lessonEvents),
                         [](const ::testing::TestParamInfo<LessonEvent>& info) {
                             std::string name;
                             bool capital = true;
                             for (const char* c = info.param.what; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += capital ? char(std::toupper(*c)) : *c;
                                     capital = false;
                                 } else {
                                     capital = true;
                                 }
                             }
                             return name;
                         });

TEST_F(LessonControl, LessonBoxesHoldTheLessonAndALineBreak) {
    choose("Beginner1");
    EXPECT_EQ(lesson()->length(), 134);
    choose("Alphabet1");
    EXPECT_EQ(lesson()->length(), 38);
}

TEST_F(LessonControl, TheClockCountsWholeSecondsAndWrapsAfter65535) {
    choose("Beginner1");
    choose("Start1");
    for (int second = 0; second < 5; ++second)
        tick();
    EXPECT_EQ(Unit1::ticks, 5);
    Unit1::ticks = 65535;
    tick();
    EXPECT_EQ(Unit1::ticks, 0);
    tick();
    EXPECT_EQ(Unit1::ticks, 1);
}

TEST_F(LessonControl, StartingAgainResetsTheCountButNotTheRhythm) {
    choose("Beginner1");
    choose("Start1");
    tick();
    tick();
    window()->Timer1->advance(std::chrono::milliseconds(600));
    choose("Start1");
    EXPECT_EQ(Unit1::ticks, 0);
    EXPECT_TRUE(clockRuns());
    window()->Timer1->advance(std::chrono::milliseconds(400)); // the second runs out as before
    EXPECT_EQ(Unit1::ticks, 1);
}

TEST_F(LessonControl, StopKeepsTheCountUntilTheNextStart) {
    choose("Beginner1");
    choose("Start1");
    tick();
    tick();
    tick();
    window()->Timer1->advance(std::chrono::milliseconds(600));
    chooseAndAnswer("Stop1");
    EXPECT_EQ(Unit1::ticks, 3);
    EXPECT_FALSE(clockRuns());
    choose("Start1");
    EXPECT_EQ(Unit1::ticks, 0);
    EXPECT_TRUE(clockRuns());
    window()->Timer1->advance(std::chrono::milliseconds(999)); // a fresh second
    EXPECT_EQ(Unit1::ticks, 0);
    window()->Timer1->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(Unit1::ticks, 1);
}

TEST_F(LessonControl, TheClockIsOffBeforeStoppedIsShown) {
    choose("Beginner1");
    choose("Start1");
    bool clockRanWhileShown = true;
    support::meetModalBox([&] { choose("Stop1"); },
                          [&](QWidget* box) {
                              clockRanWhileShown = clockRuns();
                              support::typeKey(box, Qt::Key_Return);
                          });
    EXPECT_FALSE(clockRanWhileShown);
}

} // namespace
