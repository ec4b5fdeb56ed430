#include "forms/Unit2.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "support/MainWindow.h"
#include "support/ModalBox.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

using Accessible = support::MainWindowTest;

TEST_F(Accessible, KeysOfAPairAreToldApartAndHomeKeysSaySo) {
    const struct {
        const char* name;
        const char* accessibleName;
        const char* description;
    } cases[] = {
        {"btn_shift1", "Left SHIFT", ""},
        {"btn_shift2", "Right SHIFT", ""},
        {"btn_ctrl1", "Left CTRL", ""},
        {"btn_ctrl2", "Right CTRL", ""},
        {"btn_alt1", "Left ALT", ""},
        {"btn_alt2", "Right ALT", ""},
        {"btn_a", "A", "Home key"},
        {"btn_s", "S", "Home key"},
        {"btn_d", "D", "Home key"},
        {"btn_f", "F", "Home key"},
        {"btn_j", "J", "Home key"},
        {"btn_k", "K", "Home key"},
        {"btn_l", "L", "Home key"},
        {"btn_colon", ":", "Home key"},
        {"btn_g", "G", ""},
        {"btn_space", "SPACE", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* key = accessible(named<QPushButton>(c.name));
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->role(), QAccessible::Button);
        EXPECT_EQ(key->text(QAccessible::Name), QString::fromUtf8(c.accessibleName));
        EXPECT_EQ(key->text(QAccessible::Description), QString::fromUtf8(c.description));
    }
    // No two keys go by the same name.
    QStringList names;
    for (auto* key : named<QWidget>("Panel1")->findChildren<QPushButton*>())
        names << key->accessibleName();
    names.sort();
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST_F(Accessible, TheScoreEntryLabelsNameTheirFields) {
    platform::Application::instance()->createForm(Unit2::doneform);
    Tdoneform* dialog = Unit2::doneform;
    for (auto [label, field] : {std::pair{dialog->Label2, dialog->scorebox},
                                std::pair{dialog->Label1, dialog->nameedit}}) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(label->buddy(), field);
        // The relation as accessibility tools see it: the label labels the field.
        const auto relations = accessible(label)->relations(QAccessible::AllRelations);
        EXPECT_TRUE(std::any_of(relations.begin(), relations.end(), [&](const auto& relation) {
            return relation.first->object() == field;
        }));
    }
}

TEST_F(Accessible, TheHintLineTellsEachNewHint) {
    auto* hint = named<QLineEdit>("helpbar1");
    choose("Alphabet1");
    EXPECT_EQ(accessible(hint)->text(QAccessible::Name), QStringLiteral("Hint"));
    EXPECT_EQ(hint->accessibleDescription(), QStringLiteral("A - Use left hand 5th-pinky finger"));
    choose("Start1");
    support::typeKey(window(), Qt::Key_A);
    EXPECT_EQ(hint->accessibleDescription(), QStringLiteral("B - Use left hand 2nd-index finger"));
}

TEST(AccessibleBoxes, MessageBoxesAndTheErrorDisplayAreAlerts) {
    for (const auto& show :
         {std::function<void()>([] { platform::showMessage("Done."); }),
          std::function<void()>([] { platform::showErrorDisplay("File access denied"); })}) {
        QAccessible::Role role = QAccessible::NoRole;
        QString said;
        const auto seen = support::meetModalBox(show, [&](QWidget* box) {
            role = accessible(box)->role();
            said = accessible(box)->text(QAccessible::Description);
            support::typeKey(box, Qt::Key_Return);
        });
        EXPECT_TRUE(seen.closedByAnswer);
        EXPECT_EQ(role, QAccessible::AlertMessage);
        EXPECT_EQ(said, seen.text);
    }
}

} // namespace
