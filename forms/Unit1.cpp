#include "forms/Unit1.h"

#include "forms/Unit1Layout.h"
#include "forms/Unit1Lessons.h"
#include "forms/Unit2.h"
#include "forms/about.h"
#include "forms/scores.h"
#include "platform/controls/Memo.h"
#include "platform/controls/Timer.h"
#include "platform/desktop/Announcement.h"
#include "platform/desktop/MessageBox.h"
#include "platform/system/Application.h"
#include "platform/viewer/LineView.h"
#include "runtime/Real48.h"
#include "scorelog/ScoreLog.h"

#include <QFrame>
#include <QLineEdit>

using namespace Unit1;

namespace {

QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

// The lesson that lessonmode names; none before a lesson is chosen.
const Unit1Lessons::Lesson* chosenLesson() {
    for (const Unit1Lessons::Lesson* lesson : Unit1Lessons::lessons) {
        if (lessonmode == QLatin1String(lesson->mode))
            return lesson;
    }
    return nullptr;
}

} // namespace

Tmain::Tmain() : Form(Unit1Layout::window) {
    buildControls(Unit1Layout::controls);
    Memo1 = control<platform::Memo>(Unit1Layout::name::Memo1);
    Memo2 = control<platform::Memo>(Unit1Layout::name::Memo2);
    Panel1 = control<QFrame>(Unit1Layout::name::Panel1);
    helpbar1 = control<QLineEdit>(Unit1Layout::name::helpbar1);

    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    for (const auto& item : Unit1Layout::menu) {
        QAction* action = addMenuItem(item.menuName, item.menuCaption, item.itemName, item.caption);
        platform::bindHandler(action, &QAction::triggered, this, item.handler);
    }

    Timer1 = new platform::Timer(Unit1Layout::clockIntervalMs, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setEnabled(true); // as laid out; FormCreate switches it off before the first show
    Timer1->setTickHandler([this](QObject* sender) { Timer1Timer(sender); });
    Memo2->setKeyPressHandler([this](QObject* sender, QChar& key) { Memo2KeyPress(sender, key); });

    FormCreate(this);
}

void Tmain::FormCreate(QObject*) {
    Timer1->setEnabled(false);
    Memo1->clear();
    lessonmode.clear();
}

void Tmain::Exit1Click(QObject*) {
    close();
}

void Tmain::AboutKeyWright1Click(QObject*) {
    platform::Application::instance()->createForm(about::aboutform1);
}

void Tmain::Beginner1Click(QObject*) {
    chooseLesson(Unit1Lessons::phrase);
}

void Tmain::Alphabet1Click(QObject*) {
    chooseLesson(Unit1Lessons::alphabet);
}

void Tmain::chooseLesson(const Unit1Lessons::Lesson& lesson) {
    Memo1->clear();
    Memo2->clear();
    lessonmode = text(lesson.mode);
    Memo1->appendLine(text(lesson.text));
    tellLesson(lesson);
    if (lesson.firstHint)
        helpbar1->setText(text(lesson.firstHint));
}

// The lesson box takes no focus, and so a screen reader never reads it: it is told what to type
// as the hints are told, while the focus stays where it is.
void Tmain::tellLesson(const Unit1Lessons::Lesson& lesson) {
    platform::announce(this, text(lesson.text), "lesson");
}

void Tmain::Start1Click(QObject*) {
    const Unit1Lessons::Lesson* lesson = chosenLesson();
    if (!lesson) {
        platform::showMessage(QStringLiteral("Pick an option from the Options Menu first"));
        return;
    }
    ticks = 0;
    // The focus before the emptying: a screen reader told first that the box's text changed
    // finds the box focused already, takes its own focus there without a word, and then drops
    // the focus event as old news, so the learner would never hear where the keys go.
    Memo2->setFocus();
    Memo2->clear();
    if (lesson->timed)
        Timer1->setEnabled(true);
    tellLesson(*lesson);
}

void Tmain::Stop1Click(QObject*) {
    Timer1->setEnabled(false);
    platform::showMessage(QStringLiteral("STOPPED"));
}

void Tmain::Timer1Timer(QObject*) {
    ++ticks;
}

void Tmain::Scores1Click(QObject*) {
    platform::Application::instance()->createForm(scores::scoreform);
    scores::scoreform->readLog(scorelog::logPath());
}

// Runs before the typing box enters the key, so every length read here is the one before it.
void Tmain::Memo2KeyPress(QObject*, QChar&) {
    if (const Unit1Lessons::Lesson* lesson = chosenLesson())
        (this->*lesson->keyPress)();
}

// The phrase test ends at a key pressed while the typed text is four characters short of the
// lesson box's; the speed rests on the typed length and the seconds counted.
void Tmain::phraseKeyPress() {
    if (Memo2->length() != Memo1->length() - Unit1Lessons::phraseEndMargin)
        return;
    static const runtime::Extended oneSixtieth = runtime::reciprocal(60);
    static const runtime::Extended oneFifth = runtime::reciprocal(5);
    Timer1->setEnabled(false);
    const auto minutes = runtime::Real48::product(ticks, oneSixtieth);
    const auto words = runtime::Real48::product(std::uint64_t(Memo2->length()), oneFifth);
    const auto speed = runtime::Real48::quotient(words, minutes);
    score = QString::fromStdString(speed.fixed(2));
    platform::showMessage(QStringLiteral("Done."));
    platform::Application::instance()->createForm(Unit2::doneform);
}

// The hint names the finger for the next character, by the typed length alone; a key pressed
// once the whole drill is typed ends it.
void Tmain::alphabetKeyPress() {
    const qsizetype typed = Memo2->length();
    if (typed < qsizetype(Unit1Lessons::hints.size())) {
        helpbar1->setText(text(Unit1Lessons::hints[std::size_t(typed)]));
        return;
    }
    platform::showMessage(QStringLiteral("Done"));
    helpbar1->clear();
    lessonmode.clear();
    Memo2->clear();
}
