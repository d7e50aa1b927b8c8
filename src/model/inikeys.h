#pragma once

// Section and keys of the program's INI file. Every value is a folder, written with a
// trailing path delimiter.

namespace rova::model::inikeys {

inline constexpr char kPathSection[] = "Path";
inline constexpr char kWorkFolder[] = "AliasIni"; ///< work folder (alias RUDUZOD6)
inline constexpr char kMastersFolder[] = "AliasTbl"; ///< masters folder (alias VADEREV6)
inline constexpr char kEstimatesFolder[] = "DatDir"; ///< estimate files
inline constexpr char kLayoutsFolder[] = "RepDir"; ///< report layout files
inline constexpr char kItemsBackupFolder[] = "HbkDir"; ///< items-master backups
/// Items-master folder of older versions: read once, then deleted.
inline constexpr char kLegacyItemsFolder[] = "AliasHin";

} // namespace rova::model::inikeys
