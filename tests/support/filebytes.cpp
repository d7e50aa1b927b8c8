/*
 * Whole-file byte helpers for tests: a write that fails the test when the file cannot be opened,
 * and a read that yields empty bytes instead.
 */
#include "filebytes.h"

#include <gtest/gtest.h>

#include <QFile>

namespace rova::test {

void writeFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    // A failed ASSERT_TRUE returns here, so nothing is written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << fileName.toStdString();
    file.write(bytes);
}

QByteArray readFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace rova::test
