#pragma once

#include <QString>

namespace rova::reports {

/// The preview page file of a run: `chosen` when it is not empty, else "prv.dat" in the
/// per-user data folder. Throws std::runtime_error when there is no such folder.
QString previewFileName(const QString& chosen);

} // namespace rova::reports
