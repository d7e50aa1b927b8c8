#pragma once

#include "features/masters/estimatelist/estimatelistfilter.h"
#include "formats/estimatelistheader.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace rova::masters {

/// The columns of the estimate list grid (`StrGrd1`); 0 is the row number, never stored.
enum EstimateListColumn {
    kRowNumberColumn = 0,
    kFileNameColumn = 1,
    kEstimateNoColumn = 2,
    kConstructionNameColumn = 3,
    kSubmitTo1Column = 4,
    kSubmitTo2Column = 5,
    kSubmissionDateColumn = 6,
    kPersonColumn = 7,
    kOrderStateColumn = 8,
    kKindColumn = 9,
    kCreatedColumn = 10,
    kModifiedColumn = 11,
    kPrintedColumn = 12,
    kFolderColumn = 13,
    kEstimateListColumns = 14,
};

/// One listed estimate file: the texts of the grid's columns (`kEstimateListColumns`).
struct EstimateListRow {
    QStringList cells;
    bool marked = false; ///< chosen for opening

    const QString& cell(int column) const { return cells.at(column); }
    /// Folder column + file name column.
    QString path() const { return cell(kFolderColumn) + cell(kFileNameColumn); }
};

/// The row of a file named `fileName` in `folder` (with its trailing delimiter): the header's
/// texts, the submission date in era years ("17/04/01"), the order state and kind names, and
/// the creation, modification and printing dates (the creation date of older generations
/// from its year, month and day; the modification date when no creation date is kept).
EstimateListRow EstimateListRowOf(
    const QString& folder, const QString& fileName, const formats::EstimateListHeader& header);

/// As wide a text as the columns of dates (作成日, 修正日, 印刷日) show: a date "yyyy/mm/dd".
QString WidestListDate();
/// As wide a text as 提出日 shows: a date in era years "yy/mm/dd".
QString WidestSubmissionDate();

/// What a scan of a folder lists.
struct EstimateListScan {
    QString folder;
    bool subFolders = true; ///< "ｻﾌﾞﾌｫﾙﾀﾞ内も表示"
    bool backups = false; ///< only "~=" files (backups mode), else only the others
    EstimateListFilter filter; ///< applied when active; its generation list always
};

/// The rows of the estimate files of the scan's folder (ScanEstimateFolder), depth first in
/// the order the file system gives. Links to folders are not followed and folders that cannot
/// be read are passed over. Throws formats::EstimateFileError when a file cannot be read.
std::vector<EstimateListRow> ScanEstimateFolder(const EstimateListScan& scan);

/// The folder with exactly one trailing delimiter (a root stays as it is).
QString ListFolderWithDelimiter(const QString& folder);

} // namespace rova::masters
