#pragma once

#include "features/editor/amounts/amountsettingrules.h"

#include <QString>

#include <array>
#include <optional>

namespace rova::editor {

/// What the amount-setting dialog keeps between uses in kinset.dat of the work folder: the six
/// band codes, and the ten exclusion boxes as typed (kind 1, code 1, ... kind 5, code 5).
struct AmountSettingFile {
    AmountBandCodes bands{};
    std::array<QString, 10> exclusionTexts{};
    bool hasExclusions = false; ///< the file had its second line

    /// The file's content; nothing when it is missing or its first line is not six whole
    /// numbers. Band codes outside a band's entries are clamped to them; a second line of
    /// anything but ten fields of digits is ignored.
    static std::optional<AmountSettingFile> read(const QString& fileName);
    /// Writes both lines, each ended by CR LF; false with the reason in `error` on failure.
    bool write(const QString& fileName, QString* error = nullptr) const;
};

} // namespace rova::editor
