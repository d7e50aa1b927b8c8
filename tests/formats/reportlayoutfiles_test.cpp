// Layout files as a whole: the reader's choice of format, the paper, picture files and the
// encoder the layout tool writes with.
#include "formats/layoutpicturefile.h"
#include "formats/reportlayoutdecoder.h"
#include "formats/reportlayoutencoder.h"
#include "formats/reportlayoutreader.h"
#include "formats/reportpaper.h"
#include "layoutrecordbuilder.h"
#include "platform/os/fileerror.h"
#include "support/tempdir.h"
#include "support/unreadablepath.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QSizeF>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace rova::formats;
using namespace Qt::StringLiterals;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// A file on a disk that fails every read, as the system reports it.
class FailingDisk : public QIODevice {
public:
    // The device opens itself read-only so the reader gets a device that is already open. It then
    // reaches readData and fails there, and does not fail at the open.
    FailingDisk() { open(QIODevice::ReadOnly); }
    // Reporting one record's size lets a reader that checks the size before reading go on to the
    // read that fails.
    qint64 size() const override { return kLayoutRecordSize; }

protected:
    qint64 readData(char*, qint64) override
    {
        // errno is set before returning -1 so the reader can build its message from the system's
        // cause. The test below expects the text for EIO.
        errno = EIO;
        return -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

/// A local socket bound at `path` while the object lives: a name that exists but opens as no
/// file.
class SocketFile {
public:
    // The path is copied into an address that starts zero-filled. At most sizeof(sun_path) - 1
    // bytes are copied, so a zero byte always ends the name, even when the path is too long and
    // gets cut.
    explicit SocketFile(const QString& path)
        : fd_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(),
            std::min(sizeof(address.sun_path) - 1, std::size_t(name.size())));
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    }
    // Closing the descriptor does not remove the socket's name from the folder.
    ~SocketFile() { ::close(fd_); }
    // Copying is deleted because two copies would close the same descriptor twice.
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;

private:
    int fd_;
};

/// A layout with every kind of control, as the encoder writes them.
ReportLayout everyKind()
{
    // Each section gets values that differ from their defaults and from each other, so a round
    // trip that dropped, swapped or shifted a field would break the equality check in the encoder
    // test.
    ReportLayout layout;
    LayoutPageSetup page;
    page.reportKind = '3';
    page.paperCode = 5;
    page.leftMargin = 150;
    page.bandHeights = {{{300, 200}, {75, 75}, {90, 90}, {80, 0}}};
    page.firstPageRows = 20;
    page.followingPageRows = 30;
    page.numbering = {2, 1, 2};
    page.trimDecimals = page.zeroSuppression = true;
    page.carryForwardText = u"次頁へ"_s;
    page.followingTitle = u"内訳"_s;
    page.titleSource = '3';
    page.ownPattern2 = {true, false, false, true};
    page.dateStyle = 1;
    page.dateSeparator = u'-';
    layout.pageSetup = page;
    layout.titleTexts[0] = LayoutTitleTexts{u"一"_s, u"二"_s, u"三"_s};
    layout.repeatText = u"〃"_s;
    // The indices vary each field across the nine shapes so that no two neighbouring shape records
    // are equal. For example, i = 5 gives 1 + 5 % 4 = 2, 1 + 5 % 7 = 6 and 5 % 6 = 5.
    for (int i = 0; i < 9; ++i)
        layout.shapes.push_back(
            {{1 + i % 4, 1 + i % 7, i, 2 * i, 100, 10, i}, 0xFF, 1, 0x00, 0, 2, i % 6});
    layout.pictures.push_back({{2, 1, 1, 2, 3, 4, 5}, u"logo.bmp"_s, true, false});
    layout.freeLabels.push_back(
        {{1, 2, 10, 20, 30, 40, 1}, u"御見積書"_s, 2, {u"ＭＳ 明朝"_s, 20, 1, 0u}});
    // Only code 27 sets comma, yen and wordWrap, and only code 4 gets a name suffix. A decoder
    // that attached these flags to the wrong label record would therefore fail.
    for (int code : {1, 27, 999, 4}) {
        LayoutItemLabel label{
            {2, 1, code, 5, 300, 45, 2}, code, 1, {u"ＭＳ ゴシック"_s, 9, 0, 0xFFu}};
        label.comma = label.yen = label.wordWrap = code == 27;
        label.characterSpacing = -3;
        label.nameSuffix = code == 4 ? 2 : 0;
        layout.itemLabels.push_back(label);
    }
    // All nineteen column positions start at zero and only the first two are set. This checks that
    // unset trailing positions survive a round trip as zeros.
    LayoutRuledGrid grid{{2, 2, 0, 0, 1850, 75, 3}, {}, std::vector<int>(19, 0)};
    grid.lines = {0xFFFFFF, 1, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {1, 2}, {1, 0}, 3, 30};
    grid.columnPositions[0] = 265;
    grid.columnPositions[1] = 340;
    layout.ruledGrids.push_back(grid);
    layout.detailGrids.push_back({{2, 1, 0, 0, 1850, 75, 1}, grid.lines, {70, 20, 30, 40, 50}});
    layout.takeOffGrids.push_back({{1, 3, 5, 6, 800, 65, 0}, grid.lines, 25, 15});
    // Only patterns[1] is filled, so an index shifted by one while encoding or decoding shows up
    // as a mismatch.
    std::array<LayoutPattern, 5> patterns{};
    patterns[1] = {u"工事項目B"_s, {300, 70, 90, 80}, 28, {true, false, true, false}};
    layout.patterns = patterns;
    return layout;
}

} // namespace

TEST(ReportLayoutFiles, TheExtensionChoosesTheRecordFormat)
{
    // The extension is compared without regard to case ("RP4"). The rp5, rp4 and rp2 extensions
    // all map to Current, and any other extension maps to Old, including one the program does not
    // know, such as .txt.
    EXPECT_EQ(ReportLayoutReader::formatOf(u"a/見積書.rp5"_s), LayoutFormat::Current);
    EXPECT_EQ(ReportLayoutReader::formatOf(u"x.RP4"_s), LayoutFormat::Current);
    EXPECT_EQ(ReportLayoutReader::formatOf(u"x.rp2"_s), LayoutFormat::Current);
    EXPECT_EQ(ReportLayoutReader::formatOf(u"x.vrp"_s), LayoutFormat::Old);
    EXPECT_EQ(ReportLayoutReader::formatOf(u"x.txt"_s), LayoutFormat::Old);
}

TEST(ReportLayoutFiles, TheEncoderWritesWhatTheDecoderReads)
{
    const ReportLayout layout = everyKind();
    const QByteArray bytes = encodeReportLayout(layout);
    // The encoder writes whole records only, so the size is always a multiple of
    // kLayoutRecordSize.
    EXPECT_EQ(bytes.size() % kLayoutRecordSize, 0);
    EXPECT_EQ(decodeReportLayout(bytes), layout);
}

TEST(ReportLayoutFiles, AFileHoldingOnlyAPageSetupReadsAsAnEmptyLayout)
{
    rova::test::TempDir dir;
    ReportLayout page;
    page.pageSetup = everyKind().pageSetup;
    writeFile(dir.file(u"p.rp5"_s), encodeReportLayout(page));
    ReportLayoutReader reader;
    ASSERT_TRUE(reader.read(dir.file(u"p.rp5"_s))) << qPrintable(reader.errorString());
    EXPECT_EQ(reader.layout().pageSetup, page.pageSetup);
    EXPECT_TRUE(reader.layout().itemLabels.empty());

    // One reader is reused after a successful read. When this second read fails, the page setup is
    // gone, so a failed read leaves nothing from the earlier layout.
    writeFile(dir.file(u"p.rp5"_s), encodeReportLayout(page) + QByteArray(100, '\x07'));
    EXPECT_FALSE(reader.read(dir.file(u"p.rp5"_s))) << "a file that ends inside a record";
    EXPECT_TRUE(reader.errorString().contains(u"途中で切れています"_s))
        << qPrintable(reader.errorString());
    EXPECT_FALSE(reader.layout().pageSetup);
}

TEST(ReportLayoutFiles, ThePrintDialogsReadOnlyTheFirstRecord)
{
    rova::test::TempDir dir;
    writeFile(dir.file(u"all.rp5"_s), encodeReportLayout(everyKind()));
    ReportLayoutReader reader;
    // readPageSetup stops after the first record. The shapes and title texts that the file does
    // hold stay empty.
    ASSERT_TRUE(reader.readPageSetup(dir.file(u"all.rp5"_s)));
    EXPECT_EQ(reader.layout().pageSetup->reportKind, '3');
    EXPECT_TRUE(reader.layout().shapes.empty());
    EXPECT_FALSE(reader.layout().titleTexts[0]);
}

TEST(ReportLayoutFiles, AFileThatCannotBeReadIsAnError)
{
    rova::test::TempDir dir;
    ReportLayoutReader reader;
    EXPECT_FALSE(reader.read(dir.file(u"missing.rp5"_s)));
    EXPECT_FALSE(reader.errorString().isEmpty());
    // The .vrp name takes the Old-format path, so a missing file fails through both formats and
    // both entry points.
    EXPECT_FALSE(reader.readPageSetup(dir.file(u"missing.vrp"_s)));
}

TEST(ReportLayoutFiles, AFileLargerThanAnyLayoutIsRefused)
{
    // The buffer is one byte over kMaxFileSize, and reading it must leave no page setup.
    QByteArray huge(ReportLayoutReader::kMaxFileSize + 1, '\0');
    QBuffer buffer(&huge);
    buffer.open(QIODevice::ReadOnly);
    ReportLayoutReader reader;
    EXPECT_FALSE(reader.read(buffer, LayoutFormat::Current));
    EXPECT_FALSE(reader.layout().pageSetup);
}

TEST(ReportPaper, PaperCodesGiveSizeOrientationAndTheirNames)
{
    struct Case {
        int code;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        const char* text;
    };
    // Each portrait code and its landscape code share one page size id and differ only in
    // orientation.
    const Case cases[] = {
        {pcB5, QPageSize::JisB5, QPageLayout::Portrait, "B5"},
        {pcA4, QPageSize::A4, QPageLayout::Portrait, "A4"},
        {pcB4, QPageSize::JisB4, QPageLayout::Portrait, "B4"},
        {pcA3, QPageSize::A3, QPageLayout::Portrait, "A3"},
        {pcB5Landscape, QPageSize::JisB5, QPageLayout::Landscape, "B5横"},
        {pcA4Landscape, QPageSize::A4, QPageLayout::Landscape, "A4横"},
        {pcB4Landscape, QPageSize::JisB4, QPageLayout::Landscape, "B4横"},
        {pcA3Landscape, QPageSize::A3, QPageLayout::Landscape, "A3横"},
    };
    for (const Case& c : cases) {
        const auto layout = pageLayoutOf(c.code, 0, 0);
        ASSERT_TRUE(layout) << c.code;
        EXPECT_EQ(layout->pageSize().id(), c.size) << c.code;
        EXPECT_EQ(layout->orientation(), c.orientation) << c.code;
        EXPECT_EQ(paperText(c.code, 0, 0), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(pageLayoutOf(pc15x11Inch, 0, 0)->pageSize().size(QPageSize::Inch), QSizeF(15, 11));
    EXPECT_EQ(paperText(pc10x11Inch, 0, 0), u"10×11ｲﾝﾁ"_s);
    // Custom sizes are given in tenths of a millimetre: 2105 becomes 210.5 mm and 1480 becomes 148
    // mm. Both the page size and the name are built from them.
    EXPECT_EQ(pageLayoutOf(pcCustom, 2105, 1480)->pageSize().size(QPageSize::Millimeter),
        QSizeF(210.5, 148));
    EXPECT_EQ(paperText(pcCustom, 2105, 1480), u"ｶｽﾀﾑ 210.5×148"_s);
    // A custom size with zero width gives no layout. Neither does code 11, and code -1 has no
    // name.
    EXPECT_FALSE(pageLayoutOf(pcCustom, 0, 1480));
    EXPECT_FALSE(pageLayoutOf(11, 0, 0));
    EXPECT_TRUE(paperText(-1, 0, 0).isEmpty());
}

TEST(LayoutPictureFile, NamesResolveInsideTheLayoutFolderOnly)
{
    rova::test::TempDir dir;
    const QString folder = dir.file(u"layouts"_s);
    writeFile(folder + u"/Logo.BMP"_s, "bm");
    writeFile(folder + u"/Sub/stamp.png"_s, "png");
    writeFile(folder + u"/Sub/stamp.jpg"_s, "jpg");
    writeFile(dir.file(u"secret.bmp"_s), "no");
    QFile::link(dir.file(u"secret.bmp"_s), folder + u"/link.bmp"_s);

    // Each part of the name is matched against the folder without regard to case, and a backslash
    // separates parts. So "logo.bmp" finds "Logo.BMP", and "sub\STAMP.png" finds "Sub/stamp.png"
    // and not the jpg beside it.
    EXPECT_EQ(LayoutPictureFile::resolve(folder, u"logo.bmp"_s), folder + u"/Logo.BMP"_s);
    EXPECT_EQ(
        LayoutPictureFile::resolve(folder, u"sub\\STAMP.png"_s), folder + u"/Sub/stamp.png"_s);
    // Names are refused when they climb out of the folder, when they are absolute in either style,
    // when they are a link leading outside, when they are missing, or when they are empty.
    for (const QString& refused :
        {u"../secret.bmp"_s, u"sub\\..\\..\\secret.bmp"_s, dir.file(u"secret.bmp"_s),
            u"C:\\secret.bmp"_s, u"link.bmp"_s, u"missing.bmp"_s, u""_s})
        EXPECT_FALSE(LayoutPictureFile::resolve(folder, refused)) << qPrintable(refused);
}

// A picture name that is no file to read is refused in the program's words, as every reader
// refuses such a file, instead of printing a blank: a folder, a pipe, a device and links that
// never end.
TEST(LayoutPictureFile, ANameThatIsNoFileToReadIsRefusedInTheProgramsWords)
{
    rova::test::TempDir dir;
    const QString folder = dir.file(u"layouts"_s);
    writeFile(folder + u"/Sub/stamp.bmp"_s, "bm");
    // A pipe and a link to a device both report ENODEV. The two links pointing at each other
    // report ELOOP.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + u"/pipe.bmp"_s).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, folder + u"/device.bmp"_s));
    ASSERT_TRUE(QFile::link(folder + u"/loop2.bmp"_s, folder + u"/loop.bmp"_s));
    ASSERT_TRUE(QFile::link(folder + u"/loop.bmp"_s, folder + u"/loop2.bmp"_s));
    const struct {
        QString name;
        QString path;
        int cause;
    } cases[] = {{u"sub"_s, u"/Sub"_s, EISDIR}, {u"PIPE.bmp"_s, u"/pipe.bmp"_s, ENODEV},
        {u"device.bmp"_s, u"/device.bmp"_s, ENODEV}, {u"loop.bmp"_s, u"/loop.bmp"_s, ELOOP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // resolve must throw for each of these names. Returning any value, even an empty one,
        // counts as a failure.
        try {
            LayoutPictureFile::resolve(folder, c.name);
            ADD_FAILURE() << "taken for a picture";
        } catch (const std::runtime_error& refused) {
            EXPECT_EQ(QString::fromStdString(refused.what()),
                rova::os::readErrorText(folder + c.path, c.cause));
        }
    }
}

TEST(LayoutPictureFile, TheFormatDecidesWhichFileALayoutPictureLoads)
{
    rova::test::TempDir dir;
    const QString folder = dir.path();
    writeFile(folder + u"/logo.bmp"_s, "bm");
    writeFile(folder + u"/stamp.png"_s, "png");
    writeFile(folder + u"/stamp.jpg"_s, "jpg");
    writeFile(folder + u"/alone.png"_s, "png");
    // In the Current format a .png name loads the .jpg with the same base name. When no such jpg
    // exists, as for "alone.png", nothing is loaded. In the Old format a name without an extension
    // gets .bmp.
    EXPECT_EQ(LayoutPictureFile::toLoad(folder, u"logo.bmp"_s, LayoutFormat::Current),
        folder + u"/logo.bmp"_s);
    EXPECT_EQ(LayoutPictureFile::toLoad(folder, u"stamp.png"_s, LayoutFormat::Current),
        folder + u"/stamp.jpg"_s);
    EXPECT_FALSE(LayoutPictureFile::toLoad(folder, u"alone.png"_s, LayoutFormat::Current));
    EXPECT_EQ(
        LayoutPictureFile::toLoad(folder, u"logo"_s, LayoutFormat::Old), folder + u"/logo.bmp"_s);
    EXPECT_TRUE(LayoutPictureFile::isItemPlaceholder(u"KPr21293"_s));
    // One extra character turns "KPr21293" into a name that is not a placeholder. A placeholder
    // never loads a file.
    EXPECT_FALSE(LayoutPictureFile::isItemPlaceholder(u"KPr212930"_s));
    EXPECT_FALSE(LayoutPictureFile::toLoad(folder, u"KPr21293"_s, LayoutFormat::Current));
}

// A layout file that cannot be opened or read is named with its own cause in the program's
// words, never in the library's English: a folder, a missing file, one without permission and
// a failed read each say what happened.
TEST(ReportLayoutFilesTest, AFileThatCannotBeOpenedGivesItsOwnCauseInTheProgramsWords)
{
    rova::test::TempDir dir;
    // The folder carries a .vrp name so the Old-format reader meets it, while the other names take
    // the Current path.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"旧書式.vrp"_s));
    writeFile(dir.file(u"鍵.rp5"_s), encodeReportLayout(everyKind()));
    // Fresh readers are used for both read and readPageSetup, so each entry point is shown to
    // report the same cause on its own.
    const auto expectRefused = [&](const QString& name, const QString& cause) {
        ReportLayoutReader reader;
        EXPECT_FALSE(reader.read(dir.file(name))) << name.toStdString();
        EXPECT_EQ(reader.errorString(), cause);
        ReportLayoutReader pageSetup;
        EXPECT_FALSE(pageSetup.readPageSetup(dir.file(name)));
        EXPECT_EQ(pageSetup.errorString(), cause);
    };
    expectRefused(u"旧書式.vrp"_s, u"ﾌｧｲﾙではなくﾌｫﾙﾀﾞです"_s);
    expectRefused(u"無い.rp5"_s, u"ﾌｧｲﾙまたはﾌｫﾙﾀﾞが見つかりません"_s);
    const SocketFile socket(dir.file(u"接続.rp5"_s));
    expectRefused(u"接続.rp5"_s, u"ﾌｧｲﾙではありません"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file(u"管.rp5"_s)).constData(), 0600), 0);
    // A pipe must be refused from its file type alone, because opening it for reading would block
    // until something writes to it.
    expectRefused(u"管.rp5"_s, u"ﾌｧｲﾙではありません"_s); // opening it would wait for a writer

    FailingDisk disk;
    ReportLayoutReader reader;
    EXPECT_FALSE(reader.read(disk, LayoutFormat::Current));
    // The message joins the program's read-failure text with the system's cause for EIO.
    EXPECT_EQ(reader.errorString(), u"ﾌｧｲﾙを読み込めません: ディスクの読み書きに失敗しました"_s);

    // The permission case comes last because GTEST_SKIP ends the test. Every check above has
    // already run for users who can read any file.
    const rova::test::UnreadablePath locked(dir.file(u"鍵.rp5"_s));
    if (locked.readable())
        GTEST_SKIP() << "this user reads files whatever their mode";
    expectRefused(u"鍵.rp5"_s, u"アクセスが許可されていません"_s);
}
