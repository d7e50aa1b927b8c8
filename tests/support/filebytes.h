#pragma once

#include <QByteArray>
#include <QString>

namespace rova::test {

/// Writes `bytes` as the whole file `fileName`; fails the test when it cannot be written.
void writeFile(const QString& fileName, const QByteArray& bytes);

/// The bytes of file `fileName`; empty when it cannot be read.
QByteArray readFile(const QString& fileName);

} // namespace rova::test
