#pragma once

#include "platform/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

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

    void FormCreate(QObject* Sender);
    void BitBtn1Click(QObject* Sender);
};

namespace Unit2 {
inline QPointer<Tdoneform> doneform; // the newest score entry dialog
} // namespace Unit2
