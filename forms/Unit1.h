#pragma once

#include "platform/controls/Form.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class QFrame;
class QLineEdit;

namespace platform {
class Memo;
class Timer;
} // namespace platform

namespace Unit1Lessons {
struct Lesson;
} // namespace Unit1Lessons

// The main window: the lesson box, the typing box, the keyboard picture, the hint line, the
// menu and the one-second clock.
class Tmain : public platform::Form {
public:
    Tmain();

    platform::Memo* Memo1; // the lesson box
    platform::Memo* Memo2; // the typing box
    QFrame* Panel1;        // the keyboard picture
    QLineEdit* helpbar1;   // the hint line
    QMenuBar* MainMenu1;
    platform::Timer* Timer1; // the one-second clock of the phrase test

    void FormCreate(QObject* Sender);
    void Start1Click(QObject* Sender);
    void Stop1Click(QObject* Sender);
    void Exit1Click(QObject* Sender);
    void Scores1Click(QObject* Sender);
    void Beginner1Click(QObject* Sender);
    void Alphabet1Click(QObject* Sender);
    void AboutKeyWright1Click(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void Memo2KeyPress(QObject* Sender, QChar& Key);

    // What a key pressed in the typing box does in each lesson (Unit1Lessons names them).
    void phraseKeyPress();
    void alphabetKeyPress();

private:
    void chooseLesson(const Unit1Lessons::Lesson& lesson);
    void tellLesson(const Unit1Lessons::Lesson& lesson);
};

// The program-wide state of the main window's module, alive for the whole run.
namespace Unit1 {
inline QPointer<Tmain> main;
inline QString lessonmode;      // empty (no lesson), or the chosen lesson's mode
inline std::uint16_t ticks = 0; // seconds counted since File > Start; wraps after 65535
inline QString score;           // the speed of the last phrase test, as text
inline QString username;        // the name last given in a score entry dialog

// Puts the variables above, but the window, back as the program starts with them.
inline void resetState() {
    lessonmode.clear();
    ticks = 0;
    score.clear();
    username.clear();
}
} // namespace Unit1
