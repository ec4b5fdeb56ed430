#pragma once

#include "platform/controls/Edit.h"
#include "platform/controls/Layout.h"
#include "platform/desktop/Handler.h"

#include <QMainWindow>
#include <QMenuBar>

#include <functional>
#include <span>
#include <stdexcept>
#include <type_traits>

namespace platform {

// Where a window of `outer` size stands when centred on a screen of `screen` size: each
// remainder dropped, and never beyond the screen's top or left edge.
QPoint centredOrigin(QSize screen, QSize outer);

// Where a window of `outer` size whose place is `origin` stands on a screen whose work area
// is `workArea`: at its place where it lies inside, else moved just enough to lie inside; where
// it is wider or taller than the work area, at the work area's left or top edge.
QPoint keptWithin(const QRect& workArea, QPoint origin, QSize outer);

// A top-level window built from its layout. The client area holds the controls at the
// layout's positions; they keep their places and sizes when the window is resized. Closing a
// window hides it; the application ends the program when its main window closes.
class Form : public QMainWindow {
public:
    explicit Form(const FormLayout& layout);

    // Runs `closed` each time the window is closed (its close not refused).
    void whenClosed(std::function<void()> closed) { closed_ = std::move(closed); }

    // Whether the window is on its way off the screen: closed, it may stay shown a moment
    // longer, until the desktop has shown its last frame (see afterFramesDone).
    bool isGoing() const { return going_ != Going::No; }

    bool visibleAtCreation() const { return layout_.visible; }
    bool isDialog() const { return layout_.dialog; }
    QWidget* client() const { return centralWidget(); }

    // The control of that name, which the layout must have created.
    template <class T> T* control(const char* name) const {
        auto* found = findChild<T*>(QString::fromLatin1(name));
        if (!found)
            throw std::logic_error(std::string("layout has no control ") + name);
        return found;
    }

protected:
    // Creates the controls of `controls`, containers before what they contain, and sets the
    // window's tab order: each control in its tab order, a container's children right after it.
    void buildControls(std::span<const Control> controls);

    // Adds an item to the menu bar's menu of that name, creating the menu on first use.
    QAction* addMenuItem(const char* menuName, const char* menuCaption, const char* itemName,
                         const char* caption);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QRect clientByFrame(QMargins frame) const;

    FormLayout layout_;
    std::function<void()> closed_;
    QSize clientSize_; // that of the frame the layout was drawn for, with the menu bar in place
    bool shown_ = false;
    enum class Going { No, AwaitingFrames, Now } going_ = Going::No;
};

// Runs `handler` of `form` from the event loop each time `signal` fires, with the sender as
// its argument, as the application runs every handler. A click still waiting when an earlier
// one has taken its button off the screen (an OK that closed its dialog) is dropped, as is one
// that comes while the window is on its way off. What an input method is composing in the
// window's fields is committed first, so that the handler reads what the fields show.
template <class Sender, class Signal, class F>
void bindHandler(Sender* sender, Signal signal, F* form, void (F::*handler)(QObject*)) {
    QObject::connect(
        sender, signal, form,
        [form, sender, handler] {
            if (form->isGoing())
                return;
            if constexpr (std::is_base_of_v<QWidget, Sender>) {
                if (!sender->isVisible())
                    return;
            }
            commitCompositions(form);
            runHandler([&] { (form->*handler)(sender); });
        },
        Qt::QueuedConnection);
}

} // namespace platform
