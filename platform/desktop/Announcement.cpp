#include "platform/desktop/Announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace platform {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void announce(QWidget* window, const QString& text, const char*) {
    QMetaObject::invokeMethod(
        window,
        [window, text] {
            QAccessibleAnnouncementEvent announcement(window, text);
            QAccessible::updateAccessibility(&announcement);
        },
        Qt::QueuedConnection);
}

#else

// Qt before 6.8 has no event that has screen readers speak a text (QAccessibleAnnouncementEvent
// came with 6.8): an empty child of the window that they see as a notification stands in for it,
// shown anew with each announcement, named by it.
namespace {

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

#endif

} // namespace platform
