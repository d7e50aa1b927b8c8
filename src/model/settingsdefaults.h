#pragma once

#include "model/settingsrow.h"

namespace rova::model {

/// The values the settings dialog stores on OK for fields that are still
/// empty, so every reader finds a choice.
class SettingsDefaults {
public:
    /// Fills the empty choice fields in a fixed order: fZSyori "1",
    /// fZHasu "1", fTaniMd "2", fSuHa "1", fKinHa "1", fGSyori "1",
    /// fSuSyo "3", fTanSyo "1", fKouRen "2", fYusen "1"; an empty fWa
    /// becomes 0. An empty fKouRen shows 連動する in the dialog but is
    /// stored as "2" (記入しない) unless the user chose a link setting.
    static void fillEmpty(SettingsRow& row);
};

} // namespace rova::model
