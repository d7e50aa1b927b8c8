/*
 * Tests that saveXlsx writes a Workbook as an .xlsx package and fails cleanly. Each test saves
 * into a fresh TempDir, reads single parts of the package back by running unzip, and searches the
 * XML text for what the Workbook set. The failure tests rewrite the target as "old" before each
 * case and point TMPDIR elsewhere with TemporaryFolderAt. They expect a SheetError whose message
 * names the target. OutputCapture redirects the standard error and the Qt message handler around a
 * save, so the test can check that the library's own text reaches the log and not the terminal.
 */
#include "platform/sheet/sheeterror.h"
#include "platform/sheet/xlsxfile.h"

#include "support/filebytes.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"
#include "support/xlsxpart.h"
#include "support/xlsxrowheights.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <utility>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace rova::sheet {
namespace {

/// One part of the .xlsx package, unzipped.
QString partOf(const QString& file, const QString& part)
{
    QProcess unzip;
    // unzip -p writes the named member to standard output, so the XML arrives as the process's
    // output. A missing member or a failed start gives an empty string, which makes the contains
    // checks fail rather than throw.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

Workbook sampleWorkbook()
{
    Workbook book;
    Worksheet& sheet = book.sheet(0);
    PageSetup& page = sheet.pageSetup();
    // Margins are in points: a topMargin of 34 appears in the sheet XML as 34 / 72 = 0.4722
    // inches, and a zero header margin appears as 0.001, as the test below checks.
    page.paperSize = PageSetup::kPaperB5;
    page.landscape = true;
    page.headerMargin = 0;
    page.topMargin = 34;
    sheet.setColumnWidth(2, 10.25);
    sheet.setRowHeight(2, 2, 28.5);
    sheet.setText(cellAt(QStringLiteral("D2")), QStringLiteral("御見積書"));
    sheet.merge(rangeAt(QStringLiteral("C2:G2")));
    sheet.setNumber(cellAt(QStringLiteral("C9")), 1234567);
    // The yen sign is quoted and the minus escaped in the negative section, so the format text,
    // yen sign included, ends up in styles.xml.
    sheet.setNumberFormat(rangeAt(QStringLiteral("C9")), QStringLiteral("\"¥\"#,##0;\"¥\"\\-#,##0"));
    // Set as text so the leading zeros survive; the test expects it among the shared strings
    // rather than as a cell value.
    sheet.setText(cellAt(QStringLiteral("B22")), QStringLiteral("001"));
    sheet.setBorder(rangeAt(QStringLiteral("B22")), Edge::Bottom, {1, 1});
    // The sheet XML stores each break one lower, so 48 and 94 appear as brk ids 47 and 93.
    sheet.addPageBreak(48);
    sheet.addPageBreak(94);
    // The box is what makes sheet1.xml carry a drawing element.
    sheet.addBox({640, 248, 37, 37});
    // The second sheet changes only its paper, which shows page setup is kept per sheet: kPaperB5
    // appears as paperSize 13 and kPaperA4 as 9.
    book.addSheet().pageSetup().paperSize = PageSetup::kPaperA4;
    return book;
}

TEST(XlsxFile, WritesPaperMergesBreaksValuesAndTheStampBox)
{
    const test::TempDir dir;
    const QString file = dir.file(QStringLiteral("estimate.xlsx"));
    saveXlsx(sampleWorkbook(), file);

    const QString sheet1 = partOf(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet1.contains(u"paperSize=\"13\"")) << sheet1.toStdString();
    EXPECT_TRUE(sheet1.contains(u"orientation=\"landscape\""));
    EXPECT_TRUE(sheet1.contains(u"<mergeCell ref=\"C2:G2\"/>"));
    EXPECT_TRUE(sheet1.contains(u"<brk id=\"47\" max=\"16383\" man=\"1\"/>"));
    EXPECT_TRUE(sheet1.contains(u"<brk id=\"93\""));
    EXPECT_TRUE(sheet1.contains(u"top=\"0.4722"));
    EXPECT_TRUE(sheet1.contains(u"header=\"0.001\""));
    EXPECT_TRUE(sheet1.contains(u"<c r=\"C9\" s=\"")) << "the amount is a number";
    EXPECT_TRUE(sheet1.contains(u"<v>1234567</v>"));
    EXPECT_TRUE(sheet1.contains(u"<drawing"));
    EXPECT_TRUE(sheet1.contains(u"ht=\"28.5\""));
    EXPECT_TRUE(sheet1.contains(u"defaultRowHeight=\"13.5\""));

    const QString strings = partOf(file, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(u"御見積書"));
    EXPECT_TRUE(strings.contains(u"<t>001</t>")) << "a code stays text";
    EXPECT_TRUE(partOf(file, QStringLiteral("xl/styles.xml")).contains(u"¥"));
    EXPECT_TRUE(partOf(file, QStringLiteral("xl/worksheets/sheet2.xml")).contains(u"paperSize=\"9\""));
    // The folder must hold only the target, so anything the save wrote beside it has been removed
    // or moved onto it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("estimate.xlsx")})
        << "no temporary file is left";
}

// Every row given a height prints at it, the spreadsheet's usual heights among them: 15 points
// (libxlsxwriter's own default, which it would leave out) as much as the sheet's default of
// 13.5 and any other; a row without one prints at the sheet's default.
TEST(XlsxFile, EveryRowKeepsTheHeightItWasGiven)
{
    const test::TempDir dir;
    const QString file = dir.file(QStringLiteral("heights.xlsx"));
    const double heights[] = {15, 13.5, 17.25, 28.5, 9.75, 15.75, 14.25};
    Workbook book;
    Worksheet& sheet = book.sheet(0);
    for (int row = 1; row <= int(std::size(heights)); ++row)
        sheet.setRowHeight(row, row, heights[row - 1]);
    // The text in A20 makes row 20 exist in the XML without a height, so it must read back as
    // kDefaultRowHeight; row 21 has no cell at all.
    sheet.setText(cellAt(QStringLiteral("A20")), QStringLiteral("既定の高さ"));
    saveXlsx(book, file);

    const rova::test::WrittenRowHeights written = rova::test::writtenRowHeights(
        rova::test::xlsxPart(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    for (int row = 1; row <= int(std::size(heights)); ++row)
        EXPECT_EQ(written.of(row), heights[row - 1]) << "row " << row;
    EXPECT_EQ(written.of(20), kDefaultRowHeight);
    EXPECT_EQ(written.of(21), kDefaultRowHeight);
}

/// Points the system's temporary folder at `path` while the object lives.
class TemporaryFolderAt {
public:
    explicit TemporaryFolderAt(const QString& path)
        : saved_(qgetenv("TMPDIR"))
    {
        // QFile::encodeName gives the path in the local 8-bit encoding the environment uses.
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    // Puts back the value read at construction, so a nested object, as in the "no temporary
    // folder" case, unwinds in reverse order.
    ~TemporaryFolderAt() { qputenv("TMPDIR", saved_); }

private:
    QByteArray saved_;
};

using rova::test::FileSizeLimit;

// Adds a second sheet named "Sheet1" beside the first; the library refuses the duplicate name when
// the workbook is saved.
Workbook twoSheetsOfOneName()
{
    Workbook book;
    book.addSheet().setName(QStringLiteral("Sheet1"));
    return book;
}

// A save that fails leaves the old file and nothing beside it, and says what failed about the
// file the user named, in the program's words: never the library's English, the temporary
// file the library wrote or the folder it wrote it in.
TEST(XlsxFile, AFailedSaveNamesTheTargetAndKeepsTheOldFile)
{
    const test::TempDir dir;
    const QString temp = dir.file(QStringLiteral("tmp"));
    // The temp folder is a fresh subfolder, so afterwards the test can check that it holds only
    // the program's own per-user folder.
    ASSERT_TRUE(QDir().mkpath(temp));
    const TemporaryFolderAt tempFolder(temp);
    const QString file = dir.file(QStringLiteral("estimate.xlsx"));
    // Its parent folder does not exist, so the file cannot even be created.
    const QString missing = dir.file(QStringLiteral("missing/estimate.xlsx"));
    // Messages show paths with native separators, so the expected text is built the same way.
    const QString native = QDir::toNativeSeparators(file);
    const struct {
        const char* what;
        QString target;
        std::function<void()> save;
        QString message;
    } cases[] = {
        {"the target's folder is missing", missing, [&] { saveXlsx(sampleWorkbook(), missing); },
            QStringLiteral("エクセルファイルを保存できません。\nﾌｧｲﾙ %1 の作成に失敗しました: "
                           "ﾌｧｲﾙまたはﾌｫﾙﾀﾞが見つかりません")
                .arg(QDir::toNativeSeparators(missing))},
        {"the library refuses the workbook", file, [&] { saveXlsx(twoSheetsOfOneName(), file); },
            QStringLiteral("エクセルファイルを作成できません。\n%1").arg(native)},
        {"the library's file cannot grow", file,
            [&] {
                // The limit lives only for this lambda's call, so the write runs out of room
                // during this save and the next case starts without it.
                const FileSizeLimit limit(4096);
                saveXlsx(sampleWorkbook(), file);
            },
            QStringLiteral("エクセルファイルを作成できません。\n%1: ﾌｧｲﾙが大きすぎます").arg(native)},
        {"no temporary folder", file,
            [&] {
                // Nested over the outer TemporaryFolderAt, this points TMPDIR at a folder that
                // does not exist, so no working folder can be made.
                const TemporaryFolderAt none(dir.file(QStringLiteral("none")));
                saveXlsx(sampleWorkbook(), file);
            },
            QStringLiteral("エクセルファイルを作成できません。\n%1\n一時ﾌｫﾙﾀﾞを作れません: %2: "
                           "ﾌｧｲﾙまたはﾌｫﾙﾀﾞが見つかりません")
                .arg(native, QDir::toNativeSeparators(dir.file(QStringLiteral("none"))))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a target holding "old", so the test can see that a failed save
        // leaves it untouched.
        test::writeFile(file, "old");
        try {
            c.save();
            // Reached only if the save returned without throwing.
            ADD_FAILURE() << "saved";
        } catch (const SheetError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), c.message);
        }
        EXPECT_EQ(test::readFile(file), "old");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("estimate.xlsx")});
        // In every case the temp folder keeps one entry, rova6- followed by the user id, and the
        // next check requires that entry to be empty.
        EXPECT_EQ(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("rova6-%1").arg(getuid())});
        EXPECT_TRUE(QDir(QStringLiteral("%1/rova6-%2").arg(temp).arg(getuid())).isEmpty())
            << "the library's folder goes with the save";
    }
}

/// Takes what reaches the standard error (the terminal) and the log while it lives.
class OutputCapture {
public:
    explicit OutputCapture(const QString& file)
        : file_(file)
    {
        // Flushing first keeps text buffered before the capture out of the file.
        std::fflush(stderr);
        // The original descriptor is duplicated so restore can put it back; descriptor 2 then
        // points at the file for every writer in the process, the library included.
        saved_ = dup(STDERR_FILENO);
        const int fd = open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        close(fd);
        // log() is static and shared, so it is cleared here; each capture sees only the messages
        // from its own lifetime.
        log().clear();
        // The handler in place before is kept so restore can reinstall it.
        previous_ = qInstallMessageHandler(&OutputCapture::record);
    }
    ~OutputCapture() { restore(); }
    /// What reached the terminal.
    QByteArray terminal()
    {
        // Restoring first flushes stderr and ends the redirection, so the file holds everything
        // written; any later output goes to the real terminal again.
        restore();
        return test::readFile(file_);
    }
    static QString& log()
    {
        static QString text;
        return text;
    }

private:
    static void record(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        // Each message is stored as "category: text" on its own line, which lets the test look for
        // the rova.sheet.xlsx category; the message type is ignored.
        log() += QString::fromLatin1(context.category) + QStringLiteral(": ") + message + u'\n';
    }
    void restore()
    {
        // saved_ is -1 once restored, so the work runs once even though both terminal() and the
        // destructor call this.
        if (saved_ < 0)
            return;
        qInstallMessageHandler(previous_);
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }

    QString file_;
    int saved_ = -1;
    QtMessageHandler previous_ = nullptr;
};

// What the library writes itself about a failure ("[ERROR] workbook_close(): …") is English for
// a support person: it goes to the log, beside the failure's own log line, never the terminal.
TEST(XlsxFile, TheLibrarysOwnTextsGoToTheLogNotTheTerminal)
{
    const test::TempDir dir;
    const QString file = dir.file(QStringLiteral("estimate.xlsx"));
    const std::pair<const char*, std::function<void()>> failures[] = {
        {"a sheet name used twice", [&] { saveXlsx(twoSheetsOfOneName(), file); }},
        {"a file that cannot grow",
            [&] {
                const FileSizeLimit limit(4096);
                saveXlsx(sampleWorkbook(), file);
            }},
    };
    for (const auto& [what, save] : failures) {
        SCOPED_TRACE(what);
        // A new capture for each case, since terminal() ends the capture.
        OutputCapture output(dir.file(QStringLiteral("terminal.txt")));
        EXPECT_THROW(save(), SheetError);
        // An empty file means nothing reached the standard error during the failed save.
        EXPECT_EQ(output.terminal(), QByteArray());
        EXPECT_TRUE(OutputCapture::log().contains(QStringLiteral("rova.sheet.xlsx: libxlsxwriter: ["))) << OutputCapture::log().toStdString();
    }
}

TEST(XlsxFile, BorderNumbersMapThroughOneTable)
{
    // {1,1} gives hair and {1,2} thin; {0,2} gives thin like {1,2}, {0,3} medium, {2,2} dotted,
    // and -4142 with 2 none. A pair outside these, such as {7,9}, falls back to thin.
    EXPECT_EQ(xlsxBorderStyle({1, 1}), LXW_BORDER_HAIR);
    EXPECT_EQ(xlsxBorderStyle({1, 2}), LXW_BORDER_THIN);
    EXPECT_EQ(xlsxBorderStyle({0, 3}), LXW_BORDER_MEDIUM);
    EXPECT_EQ(xlsxBorderStyle({0, 2}), LXW_BORDER_THIN);
    EXPECT_EQ(xlsxBorderStyle({2, 2}), LXW_BORDER_DOTTED);
    EXPECT_EQ(xlsxBorderStyle({-4142, 2}), LXW_BORDER_NONE);
    EXPECT_EQ(xlsxBorderStyle({7, 9}), LXW_BORDER_THIN);
}

} // namespace
} // namespace rova::sheet
