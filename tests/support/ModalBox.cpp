#include "support/ModalBox.h"

#include "support/Patience.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace support {

namespace {

SeenBox describe(QWidget* box) {
    SeenBox seen;
    seen.appeared = true;
    seen.caption = box->windowTitle();
    seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
    seen.fixedSize = box->minimumSize() == box->maximumSize();
    seen.frame = box->frameGeometry();
    if (auto* text = box->findChild<QLabel*>(QStringLiteral("text"))) {
        seen.text = text->text();
        seen.textWidth = text->width();
        seen.textLines = text->height() / text->fontMetrics().lineSpacing();
    }
    seen.hasIcon = box->findChild<QLabel*>(QStringLiteral("icon")) != nullptr;
    for (auto* button : box->findChildren<QPushButton*>()) {
        seen.buttons << button->text();
        if (button->isDefault())
            seen.defaultButton = button->text();
    }
    return seen;
}

// Describes each modal box the moment it shows, before any other event is dispatched: an
// event that closes every event loop (the application's exit) may follow at once, before the
// poll has met the box.
class ShowWatch : public QObject {
public:
    explicit ShowWatch(SeenBox& seen) : seen_(seen) { qApp->installEventFilter(this); }
    ~ShowWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() && widget->isModal())
                seen_ = describe(widget);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    SeenBox& seen_;
};

} // namespace

SeenBox meetModalBox(const std::function<void()>& trigger, const Answer& answer) {
    constexpr int pollMs = 5;
    SeenBox seen;
    QWidget* answered = nullptr;
    int waitedMs = 0;
    const ShowWatch watch(seen);
    QTimer poll;
    poll.setInterval(pollMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        if (box != answered) {
            seen = describe(box);
            answered = box;
            waitedMs = 0;
            answer(box);
        } else if ((waitedMs += pollMs) > support::patienceMs) {
            seen.closedByAnswer = false;
            if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->done(QDialog::Rejected);
            else
                box->close();
        }
    });
    poll.start();
    trigger();
    poll.stop();
    if (seen.appeared && waitedMs <= support::patienceMs)
        seen.closedByAnswer = true;
    return seen;
}

Answer pressKey(int key) {
    return [key](QWidget* box) { typeKey(box, key); };
}

Answer clickButton(const QString& caption) {
    return [caption](QWidget* box) {
        for (auto* button : box->findChildren<QPushButton*>()) {
            if (button->text() == caption)
                QTest::mouseClick(button, Qt::LeftButton);
        }
    };
}

Answer closeWindow() {
    return [](QWidget* box) { box->close(); };
}

void typeKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
    // Through the window, as the system delivers a key: shortcuts and access letters apply,
    // and the control holding the focus receives it.
    if (QWindow* handle = window->window()->windowHandle()) {
        QTest::keyClick(handle, static_cast<Qt::Key>(key), modifiers);
        return;
    }
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

} // namespace support

namespace support {

void typeText(QWidget* window, const QString& text) {
    QWindow* handle = window->window()->windowHandle();
    for (const QChar c : text)
        QTest::keyClick(handle, c.toLatin1());
}

} // namespace support
