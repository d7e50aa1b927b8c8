#pragma once

#include <QString>

namespace rova::os {

/// The n-th name (from 1) a file called `fileName` takes where the ones before are taken: the
/// name itself, then "stem.n.suffix" ("見積.qi6", "見積.2.qi6", "見積.3.qi6"; "name.n" for a
/// name without a suffix).
QString numberedFileName(const QString& fileName, int n);

} // namespace rova::os
