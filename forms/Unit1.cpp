#include "forms/Unit1.h"

#include "forms/Unit1Layout.h"
#include "forms/about.h"
#include "forms/scores.h"
#include "platform/Application.h"
#include "platform/Memo.h"
#include "platform/MessageBox.h"
#include "platform/Timer.h"
#include "scorelog/ScoreLog.h"

#include <QFrame>
#include <QLineEdit>

using namespace Unit1;

namespace {

const QString phraseLesson = QStringLiteral(
    "Now is the time for all good men to come to the aid of the party.  "
    "Now is the time for all good men to come to the aid of the party.");
const QString alphabetLesson = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234567890");
const QString firstAlphabetHint = QStringLiteral("A - Use left hand 5th-pinky finger");

} // namespace

Tmain::Tmain() : Form(Unit1Layout::window) {
    buildControls(Unit1Layout::controls);
    Memo1 = control<platform::Memo>("Memo1");
    Memo2 = control<platform::Memo>("Memo2");
    Panel1 = control<QFrame>("Panel1");
    helpbar1 = control<QLineEdit>("helpbar1");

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

void Tmain::Exit1Click(QObject*) { close(); }

void Tmain::AboutKeyWright1Click(QObject*) {
    platform::Application::instance()->createForm(about::aboutform1);
}

void Tmain::Beginner1Click(QObject*) {
    Memo1->clear();
    Memo2->clear();
    lessonmode = QStringLiteral("phrase");
    Memo1->appendLine(phraseLesson);
}

void Tmain::Alphabet1Click(QObject*) {
    Memo1->clear();
    Memo2->clear();
    lessonmode = QStringLiteral("alpha");
    Memo1->appendLine(alphabetLesson);
    helpbar1->setText(firstAlphabetHint);
}

void Tmain::Start1Click(QObject*) {
    if (lessonmode.isEmpty()) {
        platform::showMessage(QStringLiteral("Pick an option from the Options Menu first"));
        return;
    }
    ticks = 0;
    Memo2->clear();
    Memo2->setFocus();
    if (lessonmode != u"alpha")
        Timer1->setEnabled(true);
}

void Tmain::Stop1Click(QObject*) {
    Timer1->setEnabled(false);
    platform::showMessage(QStringLiteral("STOPPED"));
}

void Tmain::Timer1Timer(QObject*) { ++ticks; }

void Tmain::Scores1Click(QObject*) {
    platform::Application::instance()->createForm(scores::scoreform);
    platform::Memo::LineBatch lines(scores::scoreform->Memo1);
    scorelog::readLog(scorelog::logPath(), [&](std::string_view line) {
        lines.add(QString::fromUtf8(line.data(), qsizetype(line.size())));
    });
}

// Until the lessons judge key presses, every key is entered as it comes.
void Tmain::Memo2KeyPress(QObject*, QChar&) {}
