#include "platform/controls/Memo.h"

#include "platform/controls/KeyChars.h"
#include "platform/desktop/Handler.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace platform {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    // Tab moves the focus on, as in every other control of a window.
    setTabChangesFocus(true);
}

qsizetype Memo::length() const {
    // The document counts one separator per block, the last block's included; each separator
    // but that last one is a line break, and a line break is two characters.
    const QTextDocument* doc = document();
    const qsizetype characters = doc->characterCount() - 1;
    const qsizetype lineBreaks = doc->blockCount() - 1;
    return characters + lineBreaks;
}

QString Memo::text() const {
    return toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void Memo::setText(const QString& text) {
    setPlainText(text);
}

void Memo::appendLine(const QString& line) {
    appendText(line + u'\n');
}

void Memo::appendText(const QString& text) {
    if (text.isEmpty())
        return;
    QTextCursor end = textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    setTextCursor(end);
}

void Memo::keyPressEvent(QKeyEvent* event) {
    if (isSystemKey(*event))
        return; // an Alt key that no menu took: nothing enters the box
    if (const auto character = characterMessage(*event); character && !runKeyPress(*character))
        return; // the handler ended in an error: the key has no effect
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !isReadOnly() &&
        (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        // Every Enter makes a line break; Qt would make Shift+Enter a soft line separator.
        QTextCursor cursor = textCursor();
        cursor.insertBlock();
        setTextCursor(cursor);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Memo::inputMethodEvent(QInputMethodEvent* event) {
    const bool plainCommit = event->preeditString().isEmpty() && event->replacementLength() == 0 &&
                             !event->commitString().isEmpty() && !isReadOnly();
    if (!plainCommit || !onKeyPress_)
        return QPlainTextEdit::inputMethodEvent(event);
    // A commit without a pre-edit of its own ends the composition shown (ibus commits so as the
    // focus moves on): the text box, which would clear it, does not see this event.
    if (!textCursor().block().layout()->preeditAreaText().isEmpty()) {
        QInputMethodEvent ended;
        QPlainTextEdit::inputMethodEvent(&ended);
    }
    for (const QChar character : event->commitString()) {
        if (!runKeyPress(character))
            break; // the handler ended in an error: this character and the rest are dropped
        textCursor().insertText(character);
    }
    ensureCursorVisible();
    event->accept();
}

bool Memo::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText() && QPlainTextEdit::canInsertFromMimeData(source);
}

void Memo::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText())
        QPlainTextEdit::insertFromMimeData(source);
}

bool Memo::runKeyPress(QChar key) {
    if (!onKeyPress_)
        return true;
    return runHandler([&] { onKeyPress_(this, key); });
}

} // namespace platform
