#pragma once

#include <QByteArray>
#include <QString>

namespace rova::formats {

/// A report layout file carried inside an estimate file: its name without folder (with
/// extension) and its bytes.
struct EmbeddedReport {
    QString name;
    QByteArray data;

    bool operator==(const EmbeddedReport&) const = default;
};

} // namespace rova::formats
