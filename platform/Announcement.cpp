#include "platform/Announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace platform {

namespace {

// An empty child of the window that screen readers see as a notification: it shows anew with
// each announcement, named by it.
class Notification : public QWidget {
public:
    // Joins the window once it is a Notification, as accessibility tools may ask what it is
    // as soon as it has a parent.
    Notification(QWidget* window, const QString& kind) {
        setParent(window);
        setObjectName(kind);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        hide();
    }

    static Notification* of(QWidget* window, const QString& kind) {
        auto* found = window->findChild<QWidget*>(kind, Qt::FindDirectChildrenOnly);
        return found ? dynamic_cast<Notification*>(found) : new Notification(window, kind);
    }

    void tell(const QString& text) {
        hide();
        setAccessibleName(text);
        show();
    }
};

QAccessibleInterface* notificationFor(const QString&, QObject* object) {
    if (auto* notification = dynamic_cast<Notification*>(object))
        return new QAccessibleWidget(notification, QAccessible::Notification);
    return nullptr;
}

} // namespace

void announce(QWidget* window, const QString& text, const char* kind) {
    static const bool installed = (QAccessible::installFactory(notificationFor), true);
    (void)installed;
    Notification* notification = Notification::of(window, QString::fromLatin1(kind));
    QMetaObject::invokeMethod(
        notification, [notification, text] { notification->tell(text); }, Qt::QueuedConnection);
}

} // namespace platform
