#pragma once

#include "features/masters/estimatelist/estimatelistfilter.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace rova::masters {

/// The sort column that means "not sorted yet".
inline constexpr int kUnsortedColumn = 99;

/// What the estimate list keeps between openings in `Q8HYO.dat` (52 bytes, little-endian).
struct EstimateListState {
    int sortColumn = kUnsortedColumn;
    /// Written at offset 4 but never read back: a restored list always starts ascending.
    bool sortFlag = false;
    std::array<int, 11> widths{}; ///< of columns 1 to 11
    EstimateListFilter filter;
    bool subFolders = true;
};

/// The state file's name in the work folder.
inline constexpr char kEstimateListStateFile[] = "Q8HYO.dat";
/// The folder history's name in the work folder.
inline constexpr char kEstimateListFolderLog[] = "pathlog.dat";

/// The 52-byte record of `state`; reserved bytes are 0.
QByteArray EstimateListStateRecord(const EstimateListState& state);
/// The state a record holds: the generation list from bytes 46 and 47 and the filter active
/// when any filter value is set or either generation byte is 0. A short record gives none.
std::optional<EstimateListState> EstimateListStateOf(QByteArrayView record);

/// Reads `Q8HYO.dat` of `workFolder`; none when it does not exist. Throws std::runtime_error
/// ("<path>: <cause>") when it cannot be read.
std::optional<EstimateListState> ReadEstimateListState(const QString& workFolder);
/// Rewrites `Q8HYO.dat`; throws formats::RecordFileError on failure.
void WriteEstimateListState(const QString& workFolder, const EstimateListState& state);

/// The folders of `pathlog.dat` (one a line, newest first); none when it does not exist.
/// Throws std::runtime_error as ReadEstimateListState.
QStringList ReadEstimateListFolders(const QString& workFolder);
/// Rewrites `pathlog.dat` with `folders`, CR LF after each; throws formats::RecordFileError.
void WriteEstimateListFolders(const QString& workFolder, const QStringList& folders);
/// True when `pathlog.dat` exists.
bool HasEstimateListFolders(const QString& workFolder);

} // namespace rova::masters
