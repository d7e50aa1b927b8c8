/*
 * Keeps the estimate list's state as a fixed 52-byte record in the work folder, and its folder
 * history as CP932 text lines. EstimateListStateRecord and EstimateListStateOf build and parse the
 * record; the read and write functions wrap them with file access. The filter fills bytes 30 to
 * 47. Its two generation bytes give both the generation list and part of the rule that decides
 * whether the filter counts as active.
 */
#include "features/masters/estimatelist/estimateliststate.h"

#include "formats/recordfileerror.h"
#include "platform/os/readablefile.h"
#include "platform/os/savefile.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

#include <QDir>
#include <QFile>

namespace rova::masters {

namespace {

// Layout: the sort column is an int32 at 0 and the flag is at 4. Eleven int16 widths fill bytes 6
// to 27, the filter fills 30 to 47, and the sub-folder flag is at 48.
constexpr int kRecordSize = 52;
constexpr int kWidthsOffset = 6;
constexpr int kCurrentGenerationOffset = 46;
constexpr int kOlderGenerationsOffset = 47;
constexpr int kSubFoldersOffset = 48;

QString workFile(const QString& workFolder, const char* name)
{
    return QDir(workFolder).filePath(QString::fromLatin1(name));
}

void writeWholeFile(const QString& path, QByteArrayView bytes)
{
    QString error;
    // A failed save becomes a RecordFileError that carries the save's error text.
    if (!os::SaveFile::writeFile(path, bytes, &error))
        throw formats::RecordFileError(error);
}

void writeFilter(QByteArray& record, const EstimateListFilter& filter)
{
    text::writeUInt8(record, 30, std::uint8_t(filter.orderState));
    text::writeUInt8(record, 31, std::uint8_t(filter.kind));
    text::writeInt32(record, 32, filter.dateFrom);
    text::writeInt32(record, 36, filter.dateTo);
    // Codes are stored as 16 bits, so the record keeps codes from -32768 to 32767.
    text::writeInt16(record, 40, std::int16_t(filter.customerCode));
    text::writeInt16(record, 42, std::int16_t(filter.personCode));
    text::writeInt16(record, 44, std::int16_t(filter.ownCompanyCode));
    // One byte each records whether the generation list contains ".qi6" (current) and ".qi5"
    // (older).
    text::writeUInt8(record, kCurrentGenerationOffset, filter.generations.contains(u".qi6"));
    text::writeUInt8(record, kOlderGenerationsOffset, filter.generations.contains(u".qi5"));
}

EstimateListFilter filterOf(QByteArrayView record)
{
    EstimateListFilter filter;
    filter.orderState = text::readUInt8(record, 30);
    filter.kind = text::readUInt8(record, 31);
    filter.dateFrom = text::readInt32(record, 32);
    filter.dateTo = text::readInt32(record, 36);
    filter.customerCode = text::readInt16(record, 40);
    filter.personCode = text::readInt16(record, 42);
    filter.ownCompanyCode = text::readInt16(record, 44);
    const bool current = text::readUInt8(record, kCurrentGenerationOffset) != 0;
    const bool older = text::readUInt8(record, kOlderGenerationsOffset) != 0;
    filter.generations = generationList(current, older);
    // The filter is active when any value is set or either generation is left out. Example: both
    // bytes 1 and no values give an inactive filter.
    filter.active = filter.hasValues() || !current || !older;
    return filter;
}

} // namespace

QByteArray EstimateListStateRecord(const EstimateListState& state)
{
    // The record starts zero-filled, so bytes 5, 28, 29 and 49 to 51 stay 0.
    QByteArray record(kRecordSize, '\0');
    text::writeInt32(record, 0, state.sortColumn);
    text::writeUInt8(record, 4, state.sortFlag ? 1 : 0);
    for (std::size_t i = 0; i < state.widths.size(); ++i)
        text::writeInt16(record, kWidthsOffset + 2 * qsizetype(i), std::int16_t(state.widths[i]));
    writeFilter(record, state.filter);
    text::writeUInt8(record, kSubFoldersOffset, state.subFolders ? 1 : 0);
    return record;
}

std::optional<EstimateListState> EstimateListStateOf(QByteArrayView record)
{
    // A shorter record, such as a truncated file, gives no state. A longer one is read from its
    // first 52 bytes.
    if (record.size() < kRecordSize)
        return std::nullopt;
    EstimateListState state;
    state.sortColumn = text::readInt32(record, 0);
    for (std::size_t i = 0; i < state.widths.size(); ++i)
        state.widths[i] = text::readInt16(record, kWidthsOffset + 2 * qsizetype(i));
    state.filter = filterOf(record);
    state.subFolders = text::readUInt8(record, kSubFoldersOffset) != 0;
    return state;
}

std::optional<EstimateListState> ReadEstimateListState(const QString& workFolder)
{
    const QString path = workFile(workFolder, kEstimateListStateFile);
    // Reads within the settings size limit; a missing file gives no bytes.
    const std::optional<QByteArray> bytes = os::readFileIfExists(path, os::kSettingsFileLimit);
    if (!bytes)
        return std::nullopt;
    // A file shorter than 52 bytes also gives no state, just as a missing one does.
    return EstimateListStateOf(*bytes);
}

void WriteEstimateListState(const QString& workFolder, const EstimateListState& state)
{
    writeWholeFile(workFile(workFolder, kEstimateListStateFile), EstimateListStateRecord(state));
}

QStringList ReadEstimateListFolders(const QString& workFolder)
{
    const QString path = workFile(workFolder, kEstimateListFolderLog);
    const std::optional<QByteArray> bytes = os::readFileIfExists(path, os::kSettingsFileLimit);
    if (!bytes)
        return {};
    QStringList folders;
    for (const QByteArray& line : bytes->split('\n')) {
        // Lines may end in LF or in CR LF. The CR is cut, and blank lines are dropped, including
        // the empty piece after the last line break.
        const QByteArray trimmed = line.endsWith('\r') ? line.chopped(1) : line;
        if (!trimmed.isEmpty())
            folders << text::fromCp932(trimmed);
    }
    return folders;
}

void WriteEstimateListFolders(const QString& workFolder, const QStringList& folders)
{
    QByteArray bytes;
    for (const QString& folder : folders)
        bytes += text::toCp932(folder) + "\r\n";
    writeWholeFile(workFile(workFolder, kEstimateListFolderLog), bytes);
}

bool HasEstimateListFolders(const QString& workFolder)
{
    // Only existence counts: an empty pathlog.dat still counts as a history, so
    // restoreFolderHistory does not seed it.
    return QFile::exists(workFile(workFolder, kEstimateListFolderLog));
}

} // namespace rova::masters
