#include "platform/sheet/xlsxfile.h"

#include "platform/os/fileerror.h"
#include "platform/os/savefile.h"
#include "platform/os/standarderrorcapture.h"
#include "platform/os/temporaryrunfolder.h"
#include "platform/sheet/sheeterror.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace rova::sheet {

namespace {

constexpr double kPointsPerInch = 72.0;
/// libxlsxwriter takes a header or footer margin of 0 as "not given" (0.3 inch): the
/// smallest margin it writes as given.
constexpr double kSmallestHeaderMargin = 0.001;
const char* const kFontName = "ＭＳ Ｐゴシック";
/// The Japanese character set of the font, as the spreadsheet program records it.
constexpr uint8_t kShiftJisCharset = 128;

Q_LOGGING_CATEGORY(lcXlsx, "rova.sheet.xlsx")

/// The height libxlsxwriter is given for a row of `points`. The library leaves out the height
/// of a row equal to its own default (LXW_DEF_ROW_HEIGHT, 15 points) whatever the sheet's
/// default is, so such a row would print at the sheet's 13.5: it gets the next larger double,
/// which the library writes with its 16 digits as "15" and marks as the row's own height.
double writtenRowHeight(double points)
{
    return points == LXW_DEF_ROW_HEIGHT ? std::nextafter(points, 2 * points) : points;
}

/// A libxlsxwriter failure inside a save: the step, the library's code and the errno it left.
/// saveXlsx logs the library's text and tells the user about the target file.
struct LibraryFailure {
    QString step;
    lxw_error error;
    int systemError;
};

[[noreturn]] void fail(const QString& step, lxw_error error)
{
    throw LibraryFailure{step, error, errno};
}

void check(lxw_error error, const QString& step)
{
    if (error != LXW_NO_ERROR)
        fail(step, error);
}

uint8_t alignmentOf(HorizontalAlignment alignment)
{
    switch (alignment) {
    case HorizontalAlignment::Left:
        return LXW_ALIGN_LEFT;
    case HorizontalAlignment::Center:
        return LXW_ALIGN_CENTER;
    case HorizontalAlignment::Right:
        return LXW_ALIGN_RIGHT;
    case HorizontalAlignment::General:
        break;
    }
    return LXW_ALIGN_NONE;
}

using StyleKey = std::tuple<double, int, int, QString, int, int, int, int, bool>;

/// One libxlsxwriter format per distinct look.
class Formats {
public:
    explicit Formats(lxw_workbook* workbook)
        : workbook_(workbook)
    {
    }

    lxw_format* of(const CellStyle& style, double sheetFontSize)
    {
        const double size = style.fontSize.value_or(sheetFontSize);
        const auto edge = [](const std::optional<BorderLine>& line) {
            return line ? xlsxBorderStyle(*line) : LXW_BORDER_NONE;
        };
        const StyleKey key{size, int(style.horizontal), int(style.vertical), style.numberFormat,
            edge(style.left), edge(style.right), edge(style.top), edge(style.bottom),
            style.shrinkToFit};
        auto found = formats_.find(key);
        if (found != formats_.end())
            return found->second;
        lxw_format* format = workbook_add_format(workbook_);
        format_set_font_name(format, kFontName);
        format_set_font_charset(format, kShiftJisCharset);
        format_set_font_size(format, size);
        if (style.horizontal != HorizontalAlignment::General)
            format_set_align(format, alignmentOf(style.horizontal));
        if (style.vertical == VerticalAlignment::Center)
            format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        if (!style.numberFormat.isEmpty())
            format_set_num_format(format, style.numberFormat.toUtf8().constData());
        format_set_left(format, uint8_t(std::get<4>(key)));
        format_set_right(format, uint8_t(std::get<5>(key)));
        format_set_top(format, uint8_t(std::get<6>(key)));
        format_set_bottom(format, uint8_t(std::get<7>(key)));
        if (style.shrinkToFit)
            format_set_shrink(format);
        formats_.emplace(key, format);
        return format;
    }

private:
    lxw_workbook* workbook_;
    std::map<StyleKey, lxw_format*> formats_;
};

class SheetWriter {
public:
    SheetWriter(lxw_worksheet* target, const Worksheet& source, Formats& formats)
        : ws_(target)
        , s_(source)
        , formats_(formats)
    {
    }

    void write()
    {
        writePageSetup();
        worksheet_set_default_row(ws_, kDefaultRowHeight, LXW_FALSE);
        for (const auto& [column, width] : s_.columnWidths())
            check(worksheet_set_column(ws_, lxw_col_t(column - 1), lxw_col_t(column - 1), width,
                      nullptr),
                QStringLiteral("列幅"));
        for (const auto& [row, height] : s_.rowHeights())
            check(worksheet_set_row(ws_, lxw_row_t(row - 1), writtenRowHeight(height), nullptr),
                QStringLiteral("行の高さ"));
        for (const CellRange& range : s_.merges())
            writeMerge(range);
        for (const auto& [ref, cell] : s_.cells())
            writeCell(ref, cell);
        writePageBreaks();
        for (const SheetBox& box : s_.boxes())
            writeBox(box);
    }

private:
    void writePageSetup()
    {
        const PageSetup& page = s_.pageSetup();
        worksheet_set_paper(ws_, uint8_t(page.paperSize));
        if (page.landscape)
            worksheet_set_landscape(ws_);
        else
            worksheet_set_portrait(ws_);
        worksheet_set_margins(ws_, page.leftMargin / kPointsPerInch,
            page.rightMargin / kPointsPerInch, page.topMargin / kPointsPerInch,
            page.bottomMargin / kPointsPerInch);
        lxw_header_footer_options header{};
        header.margin = std::max(page.headerMargin / kPointsPerInch, kSmallestHeaderMargin);
        check(worksheet_set_header_opt(ws_, "", &header), QStringLiteral("ヘッダー余白"));
        lxw_header_footer_options footer{};
        footer.margin = std::max(page.footerMargin / kPointsPerInch, kSmallestHeaderMargin);
        check(worksheet_set_footer_opt(ws_, "", &footer), QStringLiteral("フッター余白"));
        if (page.printScale != 100)
            worksheet_set_print_scale(ws_, uint16_t(page.printScale));
    }

    void writeMerge(const CellRange& range)
    {
        const Cell topLeft = s_.cell(range.first);
        check(worksheet_merge_range(ws_, lxw_row_t(range.first.row - 1),
                  lxw_col_t(range.first.column - 1), lxw_row_t(range.last.row - 1),
                  lxw_col_t(range.last.column - 1), "",
                  formats_.of(topLeft.style, s_.sheetFontSize())),
            QStringLiteral("セル結合 %1:%2").arg(cellName(range.first), cellName(range.last)));
    }

    void writeCell(CellRef ref, const Cell& cell)
    {
        const auto row = lxw_row_t(ref.row - 1);
        const auto column = lxw_col_t(ref.column - 1);
        lxw_format* format = formats_.of(cell.style, s_.sheetFontSize());
        const QString step = QStringLiteral("セル %1").arg(cellName(ref));
        if (const auto number = cell.number())
            check(worksheet_write_number(ws_, row, column, *number, format), step);
        else if (cell.hasValue())
            check(worksheet_write_string(ws_, row, column, cell.text().toUtf8().constData(),
                      format),
                step);
        else
            check(worksheet_write_blank(ws_, row, column, format), step);
    }

    void writePageBreaks()
    {
        if (s_.pageBreaks().empty())
            return;
        std::vector<lxw_row_t> breaks;
        for (const int row : s_.pageBreaks())
            breaks.push_back(lxw_row_t(row - 1)); // the row above the break, 1-based
        breaks.push_back(0);
        check(worksheet_set_h_pagebreaks(ws_, breaks.data()), QStringLiteral("改ページ"));
    }

    void writeBox(const SheetBox& box)
    {
        const QByteArray png = stampBoxPng(box);
        constexpr double pixelsPerPoint = 96.0 / 72.0;
        lxw_image_options options{};
        options.x_offset = int32_t(std::lround(box.left * pixelsPerPoint));
        options.y_offset = int32_t(std::lround(box.top * pixelsPerPoint));
        options.x_scale = 1.0 / 3;
        options.y_scale = 1.0 / 3;
        // A box keeps its size whatever the widths of the columns it lies over.
        options.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
        check(worksheet_insert_image_buffer_opt(ws_, 0, 0,
                  reinterpret_cast<const unsigned char*>(png.constData()), size_t(png.size()),
                  &options),
            QStringLiteral("印鑑枠"));
    }

    lxw_worksheet* ws_;
    const Worksheet& s_;
    Formats& formats_;
};

/// What the user reads about a failed save: the target file and, where the system said why,
/// the cause in the program's words; never the library's text or the temporary file.
QString failureMessage(const QString& fileName, const LibraryFailure& failure)
{
    const bool systemCause = failure.systemError != 0
        && (failure.error == LXW_ERROR_CREATING_XLSX_FILE || failure.error == LXW_ERROR_CREATING_TMPFILE
            || failure.error == LXW_ERROR_ZIP_FILE_OPERATION || failure.error == LXW_ERROR_ZIP_FILE_ADD
            || failure.error == LXW_ERROR_ZIP_CLOSE);
    return QStringLiteral("エクセルファイルを作成できません。\n%1")
        .arg(os::fileErrorText(fileName, systemCause ? failure.systemError : 0));
}

/// The workbook's own font (that of its Normal style, by which column widths are measured)
/// is the cells' Japanese font instead of libxlsxwriter's Latin default: its first format.
void nameDefaultFont(lxw_workbook* workbook)
{
    lxw_format* normal = STAILQ_FIRST(workbook->formats);
    format_set_font_name(normal, kFontName);
    format_set_font_charset(normal, kShiftJisCharset);
}

/// The library keeps the first kMostPageBreaks breaks of a sheet and drops the rest without a
/// word: a sheet holding more is refused before anything is written.
void refuseLostPageBreaks(const Workbook& workbook, const QString& fileName)
{
    for (int index = 0; index < workbook.sheetCount(); ++index) {
        const Worksheet& sheet = workbook.sheet(index);
        if (sheet.pageBreaks().size() <= kMostPageBreaks)
            continue;
        throw SheetError(
            QStringLiteral("エクセルファイルを作成できません。\n%1\n"
                           "ｼｰﾄ %2 の改ページが %3 か所あります。1ｼｰﾄには %4 か所までです。")
                .arg(QDir::toNativeSeparators(fileName), sheet.name())
                .arg(sheet.pageBreaks().size())
                .arg(kMostPageBreaks));
    }
}

void writeWorkbook(const Workbook& workbook, const QString& path, const QString& scratchFolder)
{
    QByteArray scratch = QFile::encodeName(scratchFolder);
    lxw_workbook_options options{};
    options.tmpdir = scratch.data();
    lxw_workbook* target = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!target)
        fail(QStringLiteral("ブック"), LXW_ERROR_MEMORY_MALLOC_FAILED);
    struct Closer {
        lxw_workbook* workbook;
        bool closed = false;
        ~Closer()
        {
            if (!closed)
                workbook_close(workbook);
        }
    } closer{target};
    nameDefaultFont(target);
    Formats formats(target);
    for (int index = 0; index < workbook.sheetCount(); ++index) {
        const Worksheet& sheet = workbook.sheet(index);
        lxw_worksheet* added =
            workbook_add_worksheet(target, sheet.name().toUtf8().constData());
        if (!added)
            fail(QStringLiteral("シート %1").arg(sheet.name()), LXW_ERROR_SHEETNAME_ALREADY_USED);
        SheetWriter(added, sheet, formats).write();
    }
    closer.closed = true;
    errno = 0;
    check(workbook_close(target), QStringLiteral("保存"));
}

/// writeWorkbook with what libxlsxwriter writes to standard error itself (its "[ERROR] …"
/// lines) taken into the log, where the failure's own log line goes too: the user reads the
/// program's message only.
void writeWorkbookLogged(
    const Workbook& workbook, const QString& path, const QString& scratchFolder)
{
    os::StandardErrorCapture libraryOutput(
        QDir(scratchFolder).filePath(QStringLiteral("library-output.txt")));
    std::optional<LibraryFailure> failure;
    try {
        writeWorkbook(workbook, path, scratchFolder);
    } catch (const LibraryFailure& thrown) {
        failure = thrown;
    }
    if (const QByteArray output = libraryOutput.finish().trimmed(); !output.isEmpty())
        qCWarning(lcXlsx).noquote() << "libxlsxwriter:" << QString::fromLocal8Bit(output);
    if (failure)
        throw *failure;
}

} // namespace

int xlsxBorderStyle(const BorderLine& line)
{
    constexpr int xlNone = -4142;
    if (line.lineStyle == xlNone)
        return LXW_BORDER_NONE;
    if (line.lineStyle == 2)
        return line.weight >= 3 ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DOTTED;
    if (line.lineStyle != 0 && line.lineStyle != 1)
        return LXW_BORDER_THIN;
    switch (line.weight) {
    case 1:
        return LXW_BORDER_HAIR;
    case 3:
        return LXW_BORDER_MEDIUM;
    case 4:
        return LXW_BORDER_THICK;
    default:
        return LXW_BORDER_THIN;
    }
}

void saveXlsx(Workbook workbook, const QString& fileName)
{
    refuseLostPageBreaks(workbook, fileName);
    for (int index = 0; index < workbook.sheetCount(); ++index)
        workbook.sheet(index).settleMergedValues();
    // libxlsxwriter writes a whole file under a name of its own: that file lives in a folder of
    // this run, which a killed run leaves only where the next run clears it, and the finished
    // bytes go into place as every other output does (synced, renamed over the target).
    os::TemporaryRunFolder run(QStringLiteral("workbook"));
    if (!run.isValid())
        throw SheetError(QStringLiteral("エクセルファイルを作成できません。\n%1\n%2")
                             .arg(QDir::toNativeSeparators(fileName), run.errorString()));
    const QString written = run.filePath(QStringLiteral("workbook.xlsx"));
    try {
        writeWorkbookLogged(workbook, written, run.path());
    } catch (const LibraryFailure& failure) {
        qCWarning(lcXlsx).noquote() << "libxlsxwriter:" << failure.step << written
                                    << lxw_strerror(failure.error) << failure.systemError;
        throw SheetError(failureMessage(fileName, failure));
    }
    QString error;
    if (!os::SaveFile::copyFile(written, fileName, &error))
        throw SheetError(QStringLiteral("エクセルファイルを保存できません。\n%1").arg(error));
}

} // namespace rova::sheet
