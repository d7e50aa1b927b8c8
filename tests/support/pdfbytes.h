#pragma once

#include <QByteArray>
#include <QString>

namespace rova::test {

/// The bytes of a PDF file without its creation date: two runs that drew the same pages give
/// the same bytes.
QByteArray pdfWithoutDate(const QString& fileName);

} // namespace rova::test
