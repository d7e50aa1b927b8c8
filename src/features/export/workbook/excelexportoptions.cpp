/*
 * Converts the workbook export options to and from the eight-line options file, and loads or saves
 * that file in a work folder. Reading splits the bytes with settingsFileLines and routes each line
 * by its index: index 0 holds the paper digit and the flags, 1 to 6 fill the six texts in order,
 * and 7 holds the title mode and the title. Writing builds the same eight lines in the same order,
 * so a saved set of options reads back as an equal one.
 */
#include "features/export/workbook/excelexportoptions.h"

#include "features/export/text/settingsfilelines.h"

#include <QDir>
#include <QStringList>

namespace rova::exports {

namespace {

/// The digit at the start of `text` when it is below `limit`.
std::optional<int> leadingChoice(const QString& text, int limit)
{
    // An empty text or a first character that is not a digit gives no choice, and the caller keeps
    // its current value.
    if (text.isEmpty() || !text[0].isDigit())
        return std::nullopt;
    const int value = text[0].digitValue();
    // With limit 8, "7…" gives 7 while "9…" gives nothing.
    return value < limit ? std::optional<int>(value) : std::nullopt;
}

void readFirstLine(const QString& line, ExcelExportOptions& options)
{
    // A line of fewer than 5 characters leaves the paper and all five flags as they were.
    if (line.size() < 5)
        return;
    if (const auto paper = leadingChoice(line, kWorkbookPapers))
        options.paper = *paper;
    // A missing index reads as off. For "31101", paper is 3, borders, pageBreaks and
    // blankLumpSumPrice are on, sheetPerWorkItem is off, and speedFirst is off because index 5 is
    // past the end.
    const auto flag = [&line](int index) { return index < line.size() && line[index] == u'1'; };
    options.borders = flag(1);
    options.pageBreaks = flag(2);
    options.sheetPerWorkItem = flag(3);
    options.blankLumpSumPrice = flag(4);
    options.speedFirst = flag(5);
}

void readTitleLine(const QString& line, ExcelExportOptions& options)
{
    if (line.isEmpty())
        return;
    if (const auto mode = leadingChoice(line, kTitleModes))
        options.titleMode = *mode;
    // The title is taken from the second character on, even when the first character was no valid
    // mode digit.
    options.title = line.mid(1);
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString optionsFile(const QString& workFolder)
{
    return QDir(workFolder).filePath(QString::fromLatin1(kExcelExportOptionsFile));
}

} // namespace

void readExcelExportOptions(const QByteArray& bytes, ExcelExportOptions& options)
{
    const QStringList lines = settingsFileLines(bytes);
    QString* const texts[] = {&options.sentence1, &options.sentence2, &options.sentence3,
        &options.carryForwardText, &options.totalText, &options.broughtForwardText};
    // Lines after the eighth are ignored. A shorter file stops the loop early and leaves the later
    // options untouched.
    for (qsizetype index = 0; index < lines.size() && index < 8; ++index) {
        if (index == 0)
            readFirstLine(lines[index], options);
        else if (index == 7)
            readTitleLine(lines[index], options);
        else
            *texts[index - 1] = lines[index];
    }
}

QByteArray excelExportOptionsBytes(const ExcelExportOptions& o)
{
    return settingsFileBytes({QString::number(o.paper) + flagText(o.borders)
            + flagText(o.pageBreaks) + flagText(o.sheetPerWorkItem)
            + flagText(o.blankLumpSumPrice) + flagText(o.speedFirst),
        o.sentence1, o.sentence2, o.sentence3, o.carryForwardText, o.totalText,
        o.broughtForwardText, QString::number(o.titleMode) + o.title});
}

ExcelExportOptions loadExcelExportOptions(const QString& workFolder)
{
    ExcelExportOptions options;
    // When readSettingsFile yields nothing, the defaults of ExcelExportOptions are returned
    // unchanged.
    if (const auto bytes = readSettingsFile(optionsFile(workFolder)))
        readExcelExportOptions(*bytes, options);
    return options;
}

void saveExcelExportOptions(const QString& workFolder, const ExcelExportOptions& options)
{
    writeSettingsFile(optionsFile(workFolder), excelExportOptionsBytes(options));
}

} // namespace rova::exports
