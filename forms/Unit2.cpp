#include "forms/Unit2.h"

#include "forms/Unit1.h"
#include "platform/Waiting.h"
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

// clang-format off
constexpr Control doneControls[] = {
//   name        kind          left  top  width height tab text          accessible settings                font              parent   description labelFor
    {"Label2",   Kind::Label,     8,  24,   53,   13,  -1, "Your Score", nullptr,   NoSettings,             FontRole::Window, nullptr, nullptr,    "scorebox"},
    {"scorebox", Kind::Edit,     72,  16,  169,   21,   1, "",           "Score",   ReadOnly | Disabled},
    {"Label1",   Kind::Label,     8,  64,   53,   13,  -1, "Your Name",  nullptr,   NoSettings,             FontRole::Window, nullptr, nullptr,    "nameedit"},
    {"nameedit", Kind::Edit,     72,  56,  169,   21,   0, "",           "Name"},
    {"BitBtn1",  Kind::Button,  168, 104,   75,   25,   2, "&Ok",        nullptr,   DefaultButton},
};
// clang-format on

} // namespace

Tdoneform::Tdoneform() : Form(doneWindow) {
    buildControls(doneControls);
    nameedit = control<QLineEdit>("nameedit");
    Label1 = control<QLabel>("Label1");
    scorebox = control<QLineEdit>("scorebox");
    Label2 = control<QLabel>("Label2");
    BitBtn1 = control<QPushButton>("BitBtn1");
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
                           scorebox->text().toStdString(), scorelog::todayText,
                           platform::waitPainting);
    close();
}
