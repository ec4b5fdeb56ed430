#include "forms/Unit2.h"

#include "forms/Unit1.h"
#include "scorelog/DateText.h"
#include "scorelog/ScoreLog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace platform;

constexpr FormLayout doneWindow = {
    .name = "doneform",
    .caption = "Done",
    .placement = Placement::AtPosition,
    .left = 196,
    .top = 128,
    .outerWidth = 257,
    .outerHeight = 163,
    .hasMenu = false,
    .visible = true,
    .dialog = true,
};

// The names of the controls, each written only here.
namespace name {
constexpr const char* Label2 = "Label2";
constexpr const char* scorebox = "scorebox";
constexpr const char* Label1 = "Label1";
constexpr const char* nameedit = "nameedit";
constexpr const char* BitBtn1 = "BitBtn1";
} // namespace name

// clang-format off
constexpr Control doneControls[] = {
//   name            kind          left  top  width height tab text          accessible settings                font              parent   description labelFor
    {name::Label2,   Kind::Label,     8,  24,   53,   13,  -1, "Your Score", nullptr,   NoSettings,             FontRole::Window, nullptr, nullptr,    name::scorebox},
    {name::scorebox, Kind::Edit,     72,  16,  169,   21,   1, "",           "Score",   ReadOnly | Disabled},
    {name::Label1,   Kind::Label,     8,  64,   53,   13,  -1, "Your Name",  nullptr,   NoSettings,             FontRole::Window, nullptr, nullptr,    name::nameedit},
    {name::nameedit, Kind::Edit,     72,  56,  169,   21,   0, "",           "Name"},
    {name::BitBtn1,  Kind::Button,  168, 104,   75,   25,   2, "&Ok",        nullptr,   DefaultButton},
};
// clang-format on

} // namespace

Tdoneform::Tdoneform() : Form(doneWindow) {
    buildControls(doneControls);
    nameedit = control<QLineEdit>(name::nameedit);
    Label1 = control<QLabel>(name::Label1);
    scorebox = control<QLineEdit>(name::scorebox);
    Label2 = control<QLabel>(name::Label2);
    BitBtn1 = control<QPushButton>(name::BitBtn1);
    bindHandler(BitBtn1, &QPushButton::clicked, this, &Tdoneform::BitBtn1Click);
    FormCreate(this);
}

void Tdoneform::FormCreate(QObject*) {
    scorebox->setText(Unit1::score);
}

void Tdoneform::BitBtn1Click(QObject*) {
    Unit1::username = nameedit->text();
    // The speed this dialog shows is the one it keeps, whatever test has ended since.
    scorelog::appendResult(scorelog::logPath(), Unit1::username.toStdString(),
                           scorebox->text().toStdString(), scorelog::todayText, lockWait);
    close();
}
