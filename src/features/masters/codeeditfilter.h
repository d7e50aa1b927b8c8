#pragma once

#include <QObject>

class QLineEdit;

namespace rova::masters {

/// The key filter of the item-code edits of the range and paste dialogs (and of other short
/// number edits): digits, Backspace,
/// Enter and Escape pass (and keys without text, such as the arrows); any other character
/// beeps and is dropped. Installed on an edit, it lives as long as the edit; at most five
/// characters fit.
class CodeEditFilter : public QObject {
    Q_OBJECT
public:
    /// Makes `edit` a code edit.
    static void install(QLineEdit& edit);
    /// The same filter taking the characters of `extra` as well, at most `maxLength`
    /// characters (the percentage edit of the batch changes takes "-" and Tab).
    static void install(QLineEdit& edit, int maxLength, const QString& extra);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CodeEditFilter(QObject* parent, const QString& extra);

    bool accepts(const QString& typed) const;

    QString extra_;
};

} // namespace rova::masters
