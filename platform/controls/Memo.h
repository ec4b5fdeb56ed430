#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace platform {

// A multi-line text box. Its key-press handler runs for each character message before the
// box acts on it; when the handler ends in an error, the error is shown and the key discarded. Its
// length counts a line break as two characters (carriage return and line feed).
class Memo : public QPlainTextEdit {
public:
    using KeyPressHandler = std::function<void(QObject* sender, QChar& key)>;

    explicit Memo(QWidget* parent = nullptr);

    void setKeyPressHandler(KeyPressHandler handler) { onKeyPress_ = std::move(handler); }

    // The length of the text, in constant time.
    qsizetype length() const;
    // The text with each line break as carriage return and line feed.
    QString text() const;
    void setText(const QString& text);
    // Places the line and a line break after the box's current text.
    void appendLine(const QString& line);
    // Places the text after the box's current text, and the caret behind it in view.
    void appendText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Text an input method commits (a dead key, compose, an input method editor) arrives as
    // characters too, each seen by the handler before it is entered.
    void inputMethodEvent(QInputMethodEvent* event) override;
    // A paste takes text only. One that offers nothing at all (no program owns the clipboard)
    // would crash the toolkit's text box, which reads the first of the offered formats.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Runs the handler for one character message; false when it ended in an error.
    bool runKeyPress(QChar key);

    KeyPressHandler onKeyPress_;
};

} // namespace platform
