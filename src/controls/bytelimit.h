#pragma once

#include <QSet>
#include <QString>
#include <QValidator>

class QLineEdit;

namespace rova::controls {

/// The typing limit of a text box in bytes of the Japanese code page (a full-width character
/// counts two). The limit restricts what the user types: a key, a paste, a drop or an input
/// method's text that would make the text longer than the limit is refused whole with a beep,
/// and the box keeps its text. A text the program gives the box (`setText`: a stored option)
/// is taken whole, however long: the user may shorten it or change it without lengthening it,
/// and undo and redo go back to any text the box held. Nothing is ever cut.
class ByteLimit : public QValidator {
public:
    /// Limits typing into `edit` to `maxBytes` bytes; the limit lives as long as the edit.
    static void install(QLineEdit& edit, int maxBytes);

    State validate(QString& input, int& pos) const override;

private:
    ByteLimit(QLineEdit& edit, int maxBytes);

    bool takes(const QString& text) const;
    void textChanged(const QString& text);

    QLineEdit& edit_;
    int maxBytes_;
    QString shown_; ///< the text before the change being validated
    QSet<QString> held_; ///< every text the box showed since the program gave it one
};

} // namespace rova::controls
