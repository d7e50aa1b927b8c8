#pragma once

#include <QString>
#include <QStringList>

namespace rova::app {

/// The default report layouts the program carries (written from resources/layouts by
/// layout-tool at build time and compiled in), one per report kind, installed into a report
/// folder as lower-case "<base name>.rp5" files under the names of
/// model::schema::defaultReportLayouts().
class DefaultLayouts {
public:
    /// The compiled-in bytes of the layout of `reportKind` ('1' to '6'); empty for another kind.
    static QByteArray bytes(char reportKind);

    /// Writes every default layout that `folder` (ending with '/') does not hold yet; an
    /// existing file of that name is the user's and stays. Returns the files written. Throws
    /// std::runtime_error when a file cannot be written.
    static QStringList install(const QString& folder);
};

} // namespace rova::app
