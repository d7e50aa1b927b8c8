/*
 * Scans a folder, and its subfolders when asked, for estimate files and turns each readable,
 * listed header into a row of cell texts. FolderScan walks the folders depth first and keeps a
 * file only when its extension is in the filter's generations, its backup state matches the scan
 * and, for an active filter, its header passes; EstimateListRowOf then formats the header's fields
 * per column.
 */
#include "features/masters/estimatelist/estimatelistrows.h"

#include "platform/text/datetimeformat.h"
#include "platform/text/numberformat.h"

#include <QDir>
#include <QFileInfo>

namespace rova::masters {

namespace {

const QString kDatePattern = QStringLiteral("00/00/00");

QString dateNumberText(int year, int month, int day)
{
    // The date is packed as one number yyyymmdd, so year 12, month 3 and day 4 give 120304, which
    // the pattern lays out.
    return text::FormatFloat(kDatePattern, double(year) * 10000 + month * 100 + day);
}

QString submissionDateText(const formats::EstimateListHeader& header)
{
    // A year of 0 stays 0 rather than having the era offset subtracted.
    const int year = header.submitYear == 0 ? 0 : header.submitYear - header.eraOffset;
    return dateNumberText(year, header.submitMonth, header.submitDay);
}

QString oldCreationDateText(const formats::EstimateListHeader& header)
{
    // Any part out of range leaves the cell empty.
    if (header.createdYear < 1 || header.createdYear > 9999 || header.createdMonth < 1
        || header.createdMonth > 12 || header.createdDay < 1 || header.createdDay > 31)
        return {};
    return dateNumberText(header.createdYear, header.createdMonth, header.createdDay);
}

QString shortDateText(double dayCount)
{
    // A day count of 0 means no date.
    if (dayCount == 0)
        return {};
    return text::FormatDateTime(QStringLiteral("yyyy/mm/dd"), dayCount);
}

QString orderStateText(int state)
{
    switch (state) {
    // 0 and 1 both show 未定.
    case 0:
    case 1:
        return QStringLiteral("未定");
    case 2:
        return QStringLiteral("受注");
    case 3:
        return QStringLiteral("失注");
    default:
        return {};
    }
}

QString kindText(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("見積書");
    case 2:
        return QStringLiteral("請求書");
    case 3:
        return QStringLiteral("その他");
    default:
        return {};
    }
}

bool isBackupName(const QString& name)
{
    return name.startsWith(QStringLiteral("~="));
}

class FolderScan {
public:
    explicit FolderScan(const EstimateListScan& scan)
        : scan_(scan)
    {
    }

    std::vector<EstimateListRow> run()
    {
        scanFolder(ListFolderWithDelimiter(scan_.folder));
        return std::move(rows_);
    }

private:
    void scanFolder(const QString& folder)
    {
        QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot;
        // Folders are only listed when subfolders are scanned; hidden files are always included.
        if (scan_.subFolders)
            filters |= QDir::Dirs;
        const QFileInfoList entries = QDir(folder).entryInfoList(filters, QDir::Unsorted);
        for (const QFileInfo& entry : entries) {
            if (entry.isDir()) {
                // Links to folders and unreadable folders are not entered, so a link pointing back
                // up cannot repeat the walk.
                if (!entry.isSymLink() && entry.isReadable())
                    scanFolder(folder + entry.fileName() + u'/');
            } else {
                addFile(folder, entry.fileName());
            }
        }
    }

    void addFile(const QString& folder, const QString& name)
    {
        // A scan lists either backups (names starting with ~=) or everything else, never both.
        if (!IsListedGeneration(scan_.filter.generations, name)
            || isBackupName(name) != scan_.backups)
            return;
        const std::optional<formats::EstimateListHeader> header = reader_.read(folder + name);
        // Files whose header cannot be read are skipped.
        if (!header || (scan_.filter.active && !MatchesListFilter(scan_.filter, *header)))
            return;
        rows_.push_back(EstimateListRowOf(folder, name, *header));
    }

    const EstimateListScan& scan_;
    formats::EstimateListHeaderReader reader_;
    std::vector<EstimateListRow> rows_;
};

} // namespace

QString WidestListDate()
{
    return QStringLiteral("0000/00/00");
}

QString WidestSubmissionDate()
{
    return kDatePattern;
}

EstimateListRow EstimateListRowOf(
    const QString& folder, const QString& fileName, const formats::EstimateListHeader& header)
{
    // Column 0 stays empty; the model shows the row number there.
    QStringList cells(kEstimateListColumns);
    cells[kFileNameColumn] = fileName;
    cells[kEstimateNoColumn] = header.estimateNo;
    cells[kConstructionNameColumn] = header.constructionName;
    cells[kSubmitTo1Column] = header.submitTo1;
    cells[kSubmitTo2Column] = header.submitTo2;
    cells[kSubmissionDateColumn] = submissionDateText(header);
    cells[kPersonColumn] = header.personName;
    cells[kOrderStateColumn] = orderStateText(header.orderState);
    cells[kKindColumn] = kindText(header.kind);
    // Generation 5 and later carry day counts for all three dates; older files only have creation
    // date parts, leaving modified and printed empty.
    if (header.generation >= 5) {
        cells[kCreatedColumn] = shortDateText(header.created);
        cells[kModifiedColumn] = shortDateText(header.modified);
        cells[kPrintedColumn] = shortDateText(header.printed);
    } else {
        cells[kCreatedColumn] = oldCreationDateText(header);
    }
    // An empty creation date falls back to the modified one.
    if (cells[kCreatedColumn].isEmpty())
        cells[kCreatedColumn] = cells[kModifiedColumn];
    cells[kFolderColumn] = folder;
    return EstimateListRow{cells, false};
}

std::vector<EstimateListRow> ScanEstimateFolder(const EstimateListScan& scan)
{
    return FolderScan(scan).run();
}

QString ListFolderWithDelimiter(const QString& folder)
{
    QString result = folder;
    // Trailing slashes go, keeping at least one character, then one is added: "a//" gives "a/",
    // while "///" and "" both give "/".
    while (result.size() > 1 && result.endsWith(u'/'))
        result.chop(1);
    return result == QStringLiteral("/") ? result : result + u'/';
}

} // namespace rova::masters
