#pragma once

#include <QByteArray>
#include <QString>

namespace rova::exports {

/// The choices of the workbook export dialog (TFrExpExl), as the options file Q7expexl.dat
/// keeps them; the defaults are the dialog's state at creation.
struct ExcelExportOptions {
    int paper = 0; ///< `CbPaper`: the eight layouts, 0 to 7 (`WorkbookPaper`)
    bool borders = true; ///< `CbKeisen` 罫線を付ける
    bool pageBreaks = true; ///< `CbPageBreak` 改ページ
    bool sheetPerWorkItem = false; ///< `CbSheet` 工事項目をシート別に出力
    bool blankLumpSumPrice = false; ///< `CbSiki` 数量、単位が「１式」の時単価を空白に
    bool speedFirst = false; ///< `CbSpeed1` 処理速度優先: no cell is merged
    QString sentence1 = QStringLiteral("下記の通りお見積り申し上げます。"); ///< `EdMMoji1`
    QString sentence2; ///< `EdMMoji2`
    QString sentence3; ///< `EdMMoji3`
    QString carryForwardText = QStringLiteral("次　葉　繰　越"); ///< `EdJiyo`
    QString totalText = QStringLiteral("合　　計"); ///< `EdKei`
    QString broughtForwardText; ///< `EdZenyo`: empty, no brought-forward row
    int titleMode = 2; ///< `CbHyodai`: 0 the typed title, 1 page 1's title, 2 the print header's
    QString title; ///< `EdHyodai`
    friend bool operator==(const ExcelExportOptions&, const ExcelExportOptions&) = default;
};

constexpr int kWorkbookPapers = 8;
constexpr int kTitleModes = 3;

/// The options file's name in the work folder.
inline constexpr char kExcelExportOptionsFile[] = "Q7expexl.dat";

/// Reads the lines of an options file (CP932, CR LF or LF) over `options`: line 1 the paper
/// digit and five flag characters ("1" checked; a line of fewer than 5 characters changes
/// nothing, one of 5 leaves 処理速度優先 off), lines 2 to 7 the six texts, line 8 the title
/// mode digit and the title (an empty line changes nothing). A file ending early leaves the
/// later options. A paper or title-mode character that is no digit of the lists keeps that
/// choice as it was.
void readExcelExportOptions(const QByteArray& bytes, ExcelExportOptions& options);
/// The eight lines of the options file, CP932 with CR LF.
QByteArray excelExportOptionsBytes(const ExcelExportOptions& options);

/// The options of the file in `workFolder`; the defaults when there is none.
ExcelExportOptions loadExcelExportOptions(const QString& workFolder);
/// Writes the options file into `workFolder` (safely replaced); throws std::runtime_error
/// naming the file and the cause.
void saveExcelExportOptions(const QString& workFolder, const ExcelExportOptions& options);

} // namespace rova::exports
