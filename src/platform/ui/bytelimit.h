#pragma once

#include <QSet>
#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;

namespace rova::ui {

/// The typing limit of a text box in bytes of the Japanese code page (a full-width character
/// counts two). The limit restricts what the user types: a key, a paste, a drop or an input
/// method's text that would make the text longer than the limit is refused whole with a beep,
/// and the box keeps its text. A text the program gives the box (`setText`: a stored value)
/// is taken whole, however long: the user may shorten it or change it without lengthening it,
/// and undo and redo go back to any text the box held. Nothing is ever cut.
class ByteLimit : public QValidator {
public:
    /// The limit in bytes, asked at every change; 0 or less: the box takes any length.
    using Limit = std::function<int()>;

    /// Limits typing into `edit` to `maxBytes` bytes; the limit lives as long as the edit.
    static void install(QLineEdit& edit, int maxBytes);
    /// Limits typing into `edit` to what `limit` says at the time of each change (a box whose
    /// limit follows the field it shows).
    static void install(QLineEdit& edit, Limit limit);
    /// Limits typing into `edit` to `maxBytes` bytes and has `next` (a number box's own
    /// validator, which the limit takes over) judge every text within it.
    static void install(QLineEdit& edit, int maxBytes, QValidator* next);
    /// The limit of `edit` now; 0 when it has none.
    static int of(const QLineEdit& edit);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    ByteLimit(QLineEdit& edit, Limit limit, QValidator* next = nullptr);

    bool takes(const QString& text) const;
    void textChanged(const QString& text);

    QLineEdit& edit_;
    Limit limit_;
    QValidator* next_; ///< judges a text within the limit; none: every such text is taken
    QString shown_; ///< the text before the change being validated
    QSet<QString> held_; ///< every text the box showed since the program gave it one
};

} // namespace rova::ui
