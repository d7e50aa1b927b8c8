#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace rova::test {

/// A part of an .xlsx package ("xl/worksheets/sheet1.xml"), unzipped; empty when it is not there.
inline QByteArray xlsxPart(const QString& file, const QString& part)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

} // namespace rova::test
