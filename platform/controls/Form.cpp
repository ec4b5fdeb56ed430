#include "platform/controls/Form.h"

#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Memo.h"
#include "platform/desktop/Announcement.h"
#include "platform/desktop/Colours.h"
#include "platform/desktop/FramesDone.h"
#include "platform/desktop/FrameWatch.h"
#include "platform/desktop/Glyphs.h"
#include "platform/viewer/LineView.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <vector>

namespace platform {

namespace {

// The frame the layouts were drawn for: a 4-pixel sizing border on every side, a 19-pixel
// caption and a 19-pixel menu bar. The client area keeps the size that leaves.
constexpr int frameBorder = 4;
constexpr int captionHeight = 19;
constexpr int layoutMenuHeight = 19;

// The characters a Windows edit control holds unless told otherwise.
constexpr int editControlLimit = 32767;

QSize clientSizeOf(const FormLayout& layout) {
    return {layout.outerWidth - 2 * frameBorder, layout.outerHeight - 2 * frameBorder -
                                                     captionHeight -
                                                     (layout.hasMenu ? layoutMenuHeight : 0)};
}

// What accessibility tools call the control: its caption as shown, unless the row names it.
QString accessibleNameOf(const Control& row, const QWidget* widget) {
    if (row.accessibleName)
        return QString::fromUtf8(row.accessibleName);
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().remove(u'&');
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return {};
}

void applyFont(QWidget* widget, FontRole role) {
    if (role == FontRole::Window)
        return; // inherited from the window
    widget->setFont(fontFor(role));
    fixTextColour(widget, Qt::black);
}

// A line of a dialog's text that names no field: to screen readers a paragraph, which they
// read in the dialog's description, not a label of something. Its parent and text are set once
// it is a DialogLine, as accessibility tools may ask what it is as soon as it has them.
class DialogLine : public QLabel {
public:
    DialogLine(const QString& text, QWidget* parent) {
        setParent(parent);
        setText(text);
    }
};

QWidget* createWidget(const Control& row, QWidget* parent, bool inDialog) {
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case Kind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setLineWidth(1);
        panel->setBackgroundRole(QPalette::Button);
        panel->setAutoFillBackground(true);
        return panel;
    }
    case Kind::Memo: {
        auto* memo = new Memo(parent);
        memo->setPlainText(text);
        memo->setReadOnly(row.settings & ReadOnly);
        memo->setVerticalScrollBarPolicy((row.settings & VerticalScrollBar) ? Qt::ScrollBarAlwaysOn
                                         : (row.settings & ScrollBarAsNeeded)
                                             ? Qt::ScrollBarAsNeeded
                                             : Qt::ScrollBarAlwaysOff);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth); // long lines wrap in every box
        return memo;
    }
    case Kind::LineView: {
        auto* view = new LineView(parent);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return view;
    }
    case Kind::Edit: {
        auto* edit = new Edit(text, parent);
        if (row.settings & Announced) {
            QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& now) {
                if (!now.isEmpty())
                    announce(edit->window(), now);
            });
        }
        edit->setMaxLength((row.settings & EditControlLimit) ? editControlLimit
                                                             : std::numeric_limits<int>::max());
        edit->setReadOnly(row.settings & ReadOnly);
        return edit;
    }
    case Kind::Label: {
        QLabel* label =
            inDialog && !row.labelFor ? new DialogLine(text, parent) : new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case Kind::Button: {
        auto* button = new Button(text, parent);
        button->setDefault(row.settings & DefaultButton);
        if (row.settings & CloseKind) {
            button->setText(QStringLiteral("&Close"));
            button->setIcon(closeGlyph());
            button->setIconSize({18, 18});
            QObject::connect(button, &QPushButton::clicked, button,
                             [button] { button->window()->close(); });
        }
        return button;
    }
    }
    throw std::logic_error("unknown control kind");
}

// A label sizes itself to its caption, as the layouts' widths were measured for another face.
void place(QWidget* widget, const Control& row) {
    QRect geometry(row.left, row.top, row.width, row.height);
    if (row.kind == Kind::Label) {
        const QSize text = widget->sizeHint();
        geometry.setHeight(std::max(row.height, text.height()));
        geometry.setWidth(text.width());
        if (row.settings & Centred) {
            const int centre2 = 2 * row.left + row.width; // twice the centre, to keep half pixels
            geometry.moveLeft((centre2 - text.width()) / 2);
        }
    }
    widget->setGeometry(geometry);
}

// What a dialog shows, line by line from the top: its lines of text, and each label with the
// read-only field it names. The fields to fill in are read as they take the focus.
QString shownText(const QWidget* dialog) {
    std::vector<const QLabel*> labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        const auto* field = qobject_cast<const QLineEdit*>(label->buddy());
        if (label->isVisible() && (!field || field->isReadOnly() || !field->isEnabled()))
            labels.push_back(label);
    }
    std::sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QStringList lines;
    for (const QLabel* label : labels) {
        const auto* field = qobject_cast<const QLineEdit*>(label->buddy());
        lines << (field ? label->text() + u' ' + field->text() : label->text());
    }
    return lines.join(u'\n');
}

// Screen readers read a dialog's description as it opens, a frame's not.
class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(QWidget* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description)
            return shownText(widget());
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* dialogPartFor(const QString&, QObject* object) {
    if (auto* form = dynamic_cast<Form*>(object); form && form->isDialog())
        return new DialogAccessible(form);
    if (auto* line = dynamic_cast<DialogLine*>(object))
        return new QAccessibleWidget(line, QAccessible::Paragraph);
    return nullptr;
}

} // namespace

QPoint centredOrigin(QSize screen, QSize outer) {
    return {std::max(0, (screen.width() - outer.width()) / 2),
            std::max(0, (screen.height() - outer.height()) / 2)};
}

QPoint keptWithin(const QRect& workArea, QPoint origin, QSize outer) {
    const auto kept = [](int place, int size, int start, int room) {
        return std::max(start, std::min(place, start + room - size));
    };
    return {kept(origin.x(), outer.width(), workArea.x(), workArea.width()),
            kept(origin.y(), outer.height(), workArea.y(), workArea.height())};
}

Form::Form(const FormLayout& layout) : layout_(layout) {
    static const bool dialogs = (QAccessible::installFactory(dialogPartFor), true);
    (void)dialogs;
    setObjectName(QString::fromUtf8(layout.name));
    setWindowTitle(QString::fromUtf8(layout.caption));
    setFont(fontFor(FontRole::Window));
    applyDisabledColours(this);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    resize(clientSizeOf(layout));
    if (layout.placement == Placement::AtPosition)
        move(layout.left, layout.top);
    else
        move(centredOrigin(screen()->geometry().size(), {layout.outerWidth, layout.outerHeight}));
}

void Form::buildControls(std::span<const Control> controls) {
    std::vector<const Control*> rows;
    for (const auto& row : controls)
        rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Control* a, const Control* b) { return a->tabOrder < b->tabOrder; });

    std::vector<QWidget*> tabOrder;
    // Creates the rows inside `parentName` and, right after each, what it contains.
    auto createWithin = [&](auto& self, const char* parentName, QWidget* parent) -> void {
        for (const Control* row : rows) {
            const bool inside = parentName ? (row->parent && qstrcmp(row->parent, parentName) == 0)
                                           : row->parent == nullptr;
            if (!inside)
                continue;
            QWidget* widget = createWidget(*row, parent, layout_.dialog);
            widget->setObjectName(QString::fromUtf8(row->name));
            widget->setAccessibleName(accessibleNameOf(*row, widget));
            if (row->description)
                widget->setAccessibleDescription(QString::fromUtf8(row->description));
            applyFont(widget, row->font);
            place(widget, *row);
            widget->setEnabled(!(row->settings & Disabled));
            if (row->tabOrder >= 0 && widget->focusPolicy() != Qt::NoFocus)
                tabOrder.push_back(widget);
            self(self, row->name, widget);
        }
    };
    createWithin(createWithin, nullptr, client());

    // A label names its field to accessibility tools, once both exist.
    for (const Control* row : rows) {
        if (row->labelFor)
            control<QLabel>(row->name)->setBuddy(control<QWidget>(row->labelFor));
    }

    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

QAction* Form::addMenuItem(const char* menuName, const char* menuCaption, const char* itemName,
                           const char* caption) {
    const QString name = QString::fromUtf8(menuName);
    auto* menu = menuBar()->findChild<QMenu*>(name, Qt::FindDirectChildrenOnly);
    if (!menu) {
        menu = menuBar()->addMenu(QString::fromUtf8(menuCaption));
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
    }
    auto* item = menu->addAction(QString::fromUtf8(caption));
    item->setObjectName(QString::fromUtf8(itemName));
    return item;
}

void Form::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // The focus frame shows from the start, not only after the first Tab.
    setAttribute(Qt::WA_KeyboardFocusChange);
    // The menu bar's height is known once its menus are in place.
    const int menuHeight = layout_.hasMenu ? menuBar()->sizeHint().height() : 0;
    clientSize_ = clientSizeOf(layout_) + QSize(0, menuHeight);
    resize(clientSize_);
    // Where no frame is drawn, the client area alone keeps to the work area.
    move(keptWithin(screen()->availableGeometry(), pos(), clientSize_));
    platform::placeByFrame(this, [this](QMargins frame) { return clientByFrame(frame); });
}

// Where the platform draws a frame, the frame takes the layout's outer size and place; where
// it is thicker than the frame the layout was drawn for, the window grows instead, as the client
// area never shrinks below the size that holds the layout's controls. A frame whose place would
// leave the screen's work area moves just enough to lie inside.
QRect Form::clientByFrame(QMargins frame) const {
    const QSize client =
        QSize(layout_.outerWidth, layout_.outerHeight).shrunkBy(frame).expandedTo(clientSize_);
    const QSize outer = client.grownBy(frame);
    const QRect screen = this->screen()->geometry();
    const QPoint origin = layout_.placement == Placement::AtPosition
                              ? QPoint(layout_.left, layout_.top)
                              : screen.topLeft() + centredOrigin(screen.size(), outer);
    return clientOfFrame(keptWithin(this->screen()->availableGeometry(), origin, outer), outer,
                         frame);
}

void Form::keyPressEvent(QKeyEvent* event) {
    // Enter that no control took presses the window's default button, as in a dialog.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        for (auto* button : findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible() && button->isEnabled())
                return button->click();
        }
    }
    QMainWindow::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
    // Where the window goes only once its last frame is shown, the close waits for that; a
    // close asked for meanwhile is the same close.
    if (going_ == Going::No && awaitsFrames(this)) {
        going_ = Going::AwaitingFrames;
        afterFramesDone(this, [this] {
            going_ = Going::Now;
            close();
            going_ = Going::No;
        });
    }
    if (going_ == Going::AwaitingFrames)
        return event->ignore();
    QMainWindow::closeEvent(event);
    if (event->isAccepted() && closed_)
        closed_();
}

} // namespace platform
