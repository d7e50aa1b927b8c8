#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

namespace rova::exports {

/// The lines of a tab or comma text export, CP932 with CR LF after every line and no
/// byte-order mark. Tab text puts a blank for a TAB, CR or LF inside a value; CSV puts a value
/// holding the separator, a double quote or a line break in double quotes with its quotes
/// doubled.
class ExportTextLines {
public:
    explicit ExportTextLines(QChar separator)
        : separator_(separator)
    {
    }

    /// One line of `values` joined by the separator.
    void add(const QStringList& values);
    QByteArray bytes() const;

private:
    QString value(const QString& text) const;

    QChar separator_;
    QString text_;
};

/// The lines of a text export's bytes as a mail body takes them: CP932 read back, split at
/// CR LF, without the empty piece after the last line end.
QStringList mailBodyLines(const QByteArray& bytes);

} // namespace rova::exports
