#pragma once

#include <QString>

namespace rova::ui {

/// Asks whether the existing file `fileName` may be replaced (Yes/No); true when the user
/// agreed.
bool confirmReplacing(const QString& fileName);

} // namespace rova::ui
