#pragma once

#include "platform/controls/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace scorelog {
class LockWait;
}

// The score entry dialog: shows the speed of a finished phrase test and keeps it in the score
// log under the name the user gives.
class Tdoneform : public platform::Form {
public:
    Tdoneform();

    QLineEdit* nameedit;
    QLabel* Label1;
    QLineEdit* scorebox;
    QLabel* Label2;
    QPushButton* BitBtn1;
    // How OK waits while another program holds the log: asleep between tries of the lock, for a
    // moment at most, unless a test gives a wait of its own.
    scorelog::LockWait* lockWait = nullptr;

    void FormCreate(QObject* Sender);
    void BitBtn1Click(QObject* Sender);
};

namespace Unit2 {
inline QPointer<Tdoneform> doneform; // the newest score entry dialog
} // namespace Unit2
