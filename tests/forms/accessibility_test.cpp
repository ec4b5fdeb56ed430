#include "forms/Unit2.h"
#include "forms/about.h"
#include "platform/controls/Memo.h"
#include "platform/desktop/MessageBox.h"
#include "platform/system/Application.h"
#include "support/MainWindow.h"
#include "support/ModalBox.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <vector>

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

// The notifications that show while a test runs: each time one shows, its name. Showing is
// what screen readers are told of.
class Notifications : public QObject {
public:
    Notifications() { qApp->installEventFilter(this); }
    ~Notifications() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            QAccessibleInterface* iface = accessible(object);
            if (iface && iface->role() == QAccessible::Notification)
                shown << iface->text(QAccessible::Name);
        }
        return false;
    }
};

const QString alphabetText = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234567890");
const QString phraseText =
    QStringLiteral("Now is the time for all good men to come to the aid of the party.  "
                   "Now is the time for all good men to come to the aid of the party.");

// Orca speaks no change of an object other than the focused one: each new hint shows as a
// notification of the window, while the focus stays in the typing box (after the lesson's text,
// which choosing and starting the drill tell).
TEST_F(Accessible, EachNewHintShowsAsANotification) {
    auto* hint = named<QLineEdit>("helpbar1");
    EXPECT_EQ(accessible(hint)->text(QAccessible::Name), QStringLiteral("Hint"));
    Notifications told;
    choose("Alphabet1");
    choose("Start1");
    support::typeKey(window(), Qt::Key_A);
    support::runPendingHandlers();
    support::typeKey(window(), Qt::Key_B);
    support::runPendingHandlers();
    EXPECT_EQ(told.shown,
              (QStringList{alphabetText, QStringLiteral("A - Use left hand 5th-pinky finger"),
                           alphabetText, QStringLiteral("B - Use left hand 2nd-index finger"),
                           QStringLiteral("C - Use left hand 3rd-middle finger")}));
    EXPECT_EQ(focused(), named<QWidget>("Memo2"));
}

// The lesson box takes no focus, so a screen reader never reads it: choosing a lesson and
// starting it say its text, once each, and leave the focus where it is (Start then moves it).
TEST_F(Accessible, ChoosingAndStartingALessonSayItsTextOnce) {
    const struct {
        const char* item;
        QString text;
        QStringList toldOnChoosing;
    } lessons[] = {
        {"Beginner1", phraseText, {phraseText}},
        {"Alphabet1",
         alphabetText,
         {alphabetText, QStringLiteral("A - Use left hand 5th-pinky finger")}},
    };
    for (const auto& lesson : lessons) {
        SCOPED_TRACE(lesson.item);
        auto* key = named<QWidget>("btn_q");
        key->setFocus();
        Notifications told;
        choose(lesson.item);
        support::runPendingHandlers(); // what the handler had told once it was done
        EXPECT_EQ(told.shown, lesson.toldOnChoosing);
        EXPECT_EQ(focused(), key);
        told.shown.clear();
        choose("Start1");
        support::runPendingHandlers();
        EXPECT_EQ(told.shown, QStringList{lesson.text});
        EXPECT_EQ(focused(), named<QWidget>("Memo2"));
    }
}

// Orca, told that a box's text changed while the box has the focus, takes its own focus there
// without a word and then drops the focus event as old news: File > Start gives the typing box
// the focus before it empties it, so that the focus is told first.
TEST_F(Accessible, StartGivesTheTypingBoxTheFocusBeforeItEmptiesIt) {
    auto* typing = named<platform::Memo>("Memo2");
    for (const char* lesson : {"Beginner1", "Alphabet1"}) {
        SCOPED_TRACE(lesson);
        choose(lesson);
        typing->setPlainText(QStringLiteral("typed"));
        named<QWidget>("btn_q")->setFocus();
        std::vector<bool> focusedAtEachChange;
        const auto watch =
            QObject::connect(typing->document(), &QTextDocument::contentsChanged,
                             [&] { focusedAtEachChange.push_back(typing->hasFocus()); });
        choose("Start1");
        QObject::disconnect(watch);
        EXPECT_EQ(focusedAtEachChange, std::vector<bool>{true});
        EXPECT_TRUE(typing->toPlainText().isEmpty());
    }
}

// Orca reads a dialog's contents as it opens, a frame's not: the score entry and About are
// dialogs whose description is what they show, and About's lines are no labels of anything.
TEST_F(Accessible, TheScoreEntryAndAboutAreDialogsThatSayWhatTheyShow) {
    Unit1::score = QStringLiteral("173.33");
    platform::Application::instance()->createForm(Unit2::doneform);
    platform::Application::instance()->createForm(about::aboutform1);
    const struct {
        QWidget* window;
        const char* description;
    } cases[] = {
        {Unit2::doneform, "Your Score 173.33"},
        {about::aboutform1,
         "KeyWright Typing Tutor\nVersion 1.1\nThe KeyWright Project\nFree typing practice for "
         "all\nWritten by the KeyWright team\nhttps://keywright.example.org/\n"
         "keywright@example.org\nCopyright 2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(accessible(c.window)->role(), QAccessible::Dialog);
        EXPECT_EQ(accessible(c.window)->text(QAccessible::Description),
                  QString::fromUtf8(c.description));
        for (auto* label : c.window->findChildren<QLabel*>()) {
            if (!label->buddy())
                EXPECT_EQ(accessible(label)->role(), QAccessible::Paragraph)
                    << label->text().toStdString();
        }
    }
    EXPECT_EQ(accessible(window())->role(), QAccessible::Window); // the main window stays a frame
}

// The box says its text once: in its label, not again as its description.
TEST(AccessibleBoxes, MessageBoxesAndTheErrorDisplayAreAlertsThatSayTheirTextOnce) {
    for (const auto& show :
         {std::function<void()>([] { platform::showMessage("Done."); }),
          std::function<void()>([] { platform::showErrorDisplay("File access denied"); })}) {
        QAccessible::Role role = QAccessible::NoRole;
        QStringList said;
        const auto seen = support::meetModalBox(show, [&](QWidget* box) {
            role = accessible(box)->role();
            said << accessible(box)->text(QAccessible::Name)
                 << accessible(box)->text(QAccessible::Description);
            for (auto* label : box->findChildren<QLabel*>())
                said << accessible(label)->text(QAccessible::Name);
            support::typeKey(box, Qt::Key_Return);
        });
        EXPECT_TRUE(seen.closedByAnswer);
        EXPECT_EQ(role, QAccessible::AlertMessage);
        EXPECT_EQ(said.count(seen.text), 1) << said.join(u'|').toStdString();
    }
}

} // namespace
