/*
 * Reads a PDF and drops its /CreationDate entry so identical pages compare byte for byte.
 */
#include "support/pdfbytes.h"

#include <QFile>
#include <QRegularExpression>

namespace rova::test {

QByteArray pdfWithoutDate(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    static const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
    // Latin-1 maps every byte to one character and back unchanged.
    return QString::fromLatin1(bytes).remove(date).toLatin1();
}

} // namespace rova::test
