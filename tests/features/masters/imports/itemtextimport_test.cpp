// The items text import TFrmHLd: kind detection, the code range and codes from the file, the
// name join, fixed records written by the export, and the dialog driven as the user does.

#include "../itemsmasterfixture.h"

#include "features/masters/folders/itemsmasterfiles.h"
#include "features/masters/imports/itemtextexport.h"
#include "features/masters/imports/itemtextexportdialog.h"
#include "features/masters/imports/itemtextimport.h"
#include "features/masters/imports/itemtextimportdialog.h"
#include "model/schema/fieldnames.h"
#include "platform/text/cp932.h"
#include "platform/ui/stringgrid.h"
#include "support/filebytes.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;
using formats::ItemTextKind;

class ItemTextImportTest : public ItemsMasterTest {
protected:
    ItemTextImportTest()
    {
        addClassification(4);
        addClassification(5);
    }
    QString work() const { return folder.file(u"work"_s); }
    QString write(const QByteArray& bytes, const char* name = "items.txt")
    {
        const QString file = folder.file(QString::fromLatin1(name));
        rova::test::writeFile(file, bytes);
        return file;
    }
    /// Options mapping `field` to `position` (and byte count) for each pair given.
    static ItemTextImportOptions optionsOf(ItemTextKind kind,
        std::initializer_list<std::tuple<const char*, int, int>> positions)
    {
        ItemTextImportOptions options;
        options.kind = kind;
        options.mappings = DefaultItemFieldMappings();
        for (const auto& [field, position, bytes] : positions)
            for (ItemFieldMapping& mapping : options.mappings)
                if (mapping.field == QLatin1String(field)) {
                    mapping.position = position;
                    mapping.bytes = bytes;
                }
        return options;
    }
    ItemImportCounts import(const QString& file, const ItemTextImportOptions& options)
    {
        return ImportItemsText(session, work(), file, options);
    }
    /// Types `digits` into the position cell (or the cell of `column`) of mapping row `row`,
    /// as the user does.
    static void typePosition(ui::StringGrid& grid, int row, const QString& digits, int column = 1)
    {
        grid.setFocus();
        grid.setCurrentCell(row, column);
        for (const QChar c : digits)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents(); // the cell is committed from the event queue
    }
    /// What an import of fixed records through the dialog showed: the record length it
    /// detected and the message it ended with.
    struct FixedImport {
        QString recordLength;
        QString message;
    };
    /// Imports the fixed records of `file` through the dialog as its user does: codes from the
    /// file, the position and byte count of each mapping row typed (row, position, bytes).
    FixedImport importFixedRecords(
        const QString& file, std::initializer_list<std::tuple<int, QString, QString>> rows)
    {
        ItemTextImportDialog dialog(session, work(), u"ﾃﾞﾌｫﾙﾄ"_s);
        {
            rova::test::UiScript ui;
            ui.dialogs().answerFile(u"OpenDialog"_s, file);
            dialog.chooseFile();
        }
        FixedImport done{dialog.findChild<QLineEdit*>(u"eRecLen"_s)->text(), {}};
        dialog.findChild<QRadioButton*>(u"RgCode1"_s)->click();
        auto& grid = *dialog.findChild<ui::StringGrid*>(u"StrGrd1"_s);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        for (const auto& [row, position, bytes] : rows) {
            typePosition(grid, row, position);
            typePosition(grid, row, bytes, 2);
        }
        rova::test::UiScript ui;
        ui.answer(ui::MsgResult::Ok);
        dialog.findChild<QPushButton*>(u"BtOK"_s)->click();
        done.message = ui.onlyMessage();
        return done;
    }
    QString field(int code, const char* name)
    {
        itemTable->refresh();
        return itemTable->findKey({code}) ? itemTable->field(name).asString() : u"<none>"_s;
    }
};

TEST_F(ItemTextImportTest, DetectionReadsTheFirstLines)
{
    const formats::ItemTextDetection tab = DetectItemTextFile(write("a\tb\tc\td\r\n1\t2\t3\t4\r\n"));
    EXPECT_EQ(tab.kind, ItemTextKind::Tab);
    EXPECT_EQ(tab.information, u"項目数 4"_s);
    const formats::ItemTextDetection one = DetectItemTextFile(write("a\tb\tc\td\r\n"));
    EXPECT_EQ(one.kind, ItemTextKind::Fixed); // one line is never tab-separated
    EXPECT_TRUE(one.lineBreaks);
    EXPECT_EQ(one.recordLength, 9);
    EXPECT_EQ(DetectItemTextFile(write("1,2\r\n3,4\r\n")).kind, ItemTextKind::Csv);
    const formats::ItemTextDetection raw = DetectItemTextFile(write("ABCDEFGH"));
    EXPECT_FALSE(raw.lineBreaks);
    EXPECT_EQ(raw.kindText, u"固定長ﾚｺｰﾄﾞ"_s);
    EXPECT_THROW(DetectItemTextFile(write({})), ItemImportError);
    const formats::ItemTextDetection lf = DetectItemTextFile(write("abcd\nefgh\n"));
    EXPECT_TRUE(lf.lineBreaks);
    EXPECT_EQ(lf.recordLength, 5); // the record counts its own line end
    EXPECT_EQ(lf.kindText, u"固定長ﾚｺｰﾄﾞ（LF）"_s);
}

// Lines may end in LF, as they do on Linux, or in CR LF: tab and CSV files are taken as such
// either way and read through the dialog.
TEST_F(ItemTextImportTest, TabAndCsvFilesWithLfOrCrLfLineEndsAreTakenAsSuch)
{
    const struct {
        const char* text;
        const char* kind;
    } files[] = {
        {"ｺｰﾄﾞ,品名\n4005,鋼管\n", "種類：CSV（ｶﾝﾏ区切り)"},
        {"ｺｰﾄﾞ\t品名\n4005\t鋼管\n", "種類：ﾃｷｽﾄ（ﾀﾌﾞ区切り)"},
        {"ｺｰﾄﾞ,品名\r\n4005,鋼管\r\n", "種類：CSV（ｶﾝﾏ区切り)"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.text);
        if (itemTable->findKey({4005}))
            itemTable->deleteRecord();
        ItemTextImportDialog dialog(session, work(), u"ﾃﾞﾌｫﾙﾄ"_s);
        {
            rova::test::UiScript ui;
            ui.dialogs().answerFile(
                u"OpenDialog"_s, write(text::toCp932(QString::fromUtf8(f.text))));
            dialog.chooseFile();
        }
        EXPECT_EQ(dialog.findChild<QLabel*>(u"LbKind"_s)->text(), QString::fromUtf8(f.kind));
        dialog.findChild<QRadioButton*>(u"RgCode1"_s)->click();
        dialog.findChild<QLineEdit*>(u"eStrRec"_s)->setText(u"2"_s);
        auto& grid = *dialog.findChild<ui::StringGrid*>(u"StrGrd1"_s);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        typePosition(grid, 1, u"1"_s);
        typePosition(grid, 3, u"2"_s);
        rova::test::UiScript ui;
        ui.answer(ui::MsgResult::Ok);
        dialog.findChild<QPushButton*>(u"BtOK"_s)->click();
        EXPECT_EQ(ui.onlyMessage(),
            u"処理終了\r\n読込み件数＝1件\r\n更新件数＝1件\r\n読み飛ばし数＝0件"_s);
        EXPECT_EQ(field(4005, fld::fMei), u"鋼管"_s);
    }
}

TEST_F(ItemTextImportTest, TheCodeRangeFillsConsecutiveCodesAndSkipsMultiplesOf1000)
{
    const QString file = write("a\r\nb\r\nc\r\nd\r\n");
    ItemTextImportOptions options = optionsOf(ItemTextKind::Tab, {{fld::fMei, 1, 0}});
    options.firstCode = 5001;
    options.lastCode = 5003;
    EXPECT_EQ(import(file, options), (ItemImportCounts{3, 3, 0}));
    EXPECT_EQ(field(5003, fld::fMei), u"c"_s);
    EXPECT_EQ(field(5003, fld::fTanka), u"0"_s); // empty numbers become 0
    options.firstCode = 4998;
    options.lastCode = 6000;
    options.firstRecord = 2; // a header line skipped
    EXPECT_EQ(import(file, options), (ItemImportCounts{3, 3, 0}));
    EXPECT_EQ(field(4998, fld::fMei), u"b"_s);
    EXPECT_EQ(field(5001, fld::fMei), u"d"_s); // 5000 is no item code
}

TEST_F(ItemTextImportTest, CodesFromTheFileSkipWhatIsNoItemOfAnExistingClassification)
{
    const QString file = write(text::toCp932(
        u"4001,A,,C\r\n5000,x,,\r\n7001,y,,\r\n999,z,,\r\n\"4002\",\"q,r\",B,\r\n"_s), "items.csv");
    ItemTextImportOptions options = optionsOf(
        ItemTextKind::Csv, {{fld::fCD, 1, 0}, {fld::fMei, 2, 0}, {fld::fMei2, 3, 0}, {fld::fMei3, 4, 0}});
    options.codesFromFile = true;
    options.quoted = true;
    EXPECT_EQ(import(file, options), (ItemImportCounts{5, 2, 3}));
    EXPECT_EQ(field(4001, fld::fMei), u"A__C"_s); // the empty second part keeps its place
    EXPECT_EQ(field(4002, fld::fMei), u"q,r_B"_s);
}

// A record of bytes that are no Shift_JIS text stops the import with its number, as a record a
// field cannot take does: nothing changes, nothing is stored as escapes.
TEST_F(ItemTextImportTest, ARecordOfBytesThatAreNoShiftJisTextChangesNothing)
{
    const QString file = write("a\r\nA\x80" "B\r\n");
    ItemTextImportOptions options = optionsOf(ItemTextKind::Tab, {{fld::fMei, 1, 0}});
    options.firstCode = 5001;
    options.lastCode = 5009;
    try {
        import(file, options);
        ADD_FAILURE() << "imported";
    } catch (const ItemImportError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), u"ﾚｺｰﾄﾞ 2: 2 ﾊﾞｲﾄ目が Shift_JIS の文字ではありません"_s);
    }
    EXPECT_EQ(field(5001, fld::fMei), u"<none>"_s);
}

TEST_F(ItemTextImportTest, TheExportsDefaultFixedLayoutReadsBack)
{
    addItem(4001, u"配管用鋼管"_s);
    ItemExportRequest request{{ItemTextKind::Fixed, {}, 471, true}, {0, 99999}, 1};
    for (const formats::ItemExportRow& row : DefaultItemExportRows())
        request.format.columns.append({row.field, row.title, row.bytes.toInt(), IsNumericExportField(row.field)});
    const QString file = folder.file(u"export.dat"_s);
    ExportItemsText(session, request, file);
    ItemTextImportOptions options = optionsOf(ItemTextKind::Fixed,
        {{fld::fCD, 1, 5}, {fld::fMei, 6, 80}, {fld::fTani, 86, 4}, {fld::fTanka, 90, 10}});
    options.recordLength = 471;
    options.codesFromFile = true;
    itemTable->findKey({4001});
    itemTable->deleteRecord();
    EXPECT_EQ(import(file, options), (ItemImportCounts{1, 1, 0}));
    EXPECT_EQ(field(4001, fld::fMei), u"配管用鋼管"_s);
    EXPECT_EQ(field(4001, fld::fTanka), u"400.1"_s);
    options.mappings[2].bytes = 300; // more than 256 bytes: refused before anything changes
    EXPECT_THROW(import(file, options), ItemImportError);
}

// The fixed-length export cuts a name too long for its field between characters and pads it
// with a blank: the import reads every record back, whatever the name's width, also where the
// field ends inside a double-byte character and a blank follows.
TEST_F(ItemTextImportTest, TheExportsFixedRecordsReadBackForNamesOfEveryWidth)
{
    QStringList names; // 76 to 84 bytes around the 80 bytes of the name field
    for (int width = 76; width <= 84; ++width) {
        QString name = width % 2 != 0 ? u"a"_s : QString();
        while (text::cp932Length(name) < width)
            name += u"鋼"_s;
        names << name;
        addItem(4001 + int(names.size()) - 1, name);
    }
    const QString file = folder.file(u"export.dat"_s);
    {
        ItemTextExportDialog exportDialog(session, work(), 1); // the default fixed layout
        rova::test::UiScript ui;
        ui.dialogs().answerFile(u"SaveDialog"_s, file);
        exportDialog.findChild<QPushButton*>(u"BtOut"_s)->click();
        EXPECT_TRUE(ui.messages().empty());
    }
    for (int code = 4001; code < 4001 + int(names.size()); ++code) {
        itemTable->findKey({code});
        itemTable->deleteRecord();
    }
    const FixedImport done = importFixedRecords(file, {{1, u"1"_s, u"5"_s}, {3, u"6"_s, u"80"_s}});
    EXPECT_EQ(done.recordLength, u"471"_s);
    EXPECT_EQ(done.message, u"処理終了\r\n読込み件数＝9件\r\n更新件数＝9件\r\n読み飛ばし数＝0件"_s);
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(field(4001 + int(i), fld::fMei), text::cutAtCharBoundary(names[i], 80))
            << text::cp932Length(names[i]) << " bytes";
}

// Fixed records of another source, cut by bytes: each mapped field is read on its own. A
// double-byte character a field's end cuts in two is left out of that field, also with a
// blank after the cut; bytes of a field that is not mapped are never read.
TEST_F(ItemTextImportTest, AFixedRecordIsReadFieldByFieldAsItsFieldsAreMapped)
{
    // code 1-4, name 5-13, a blank, two bytes nobody maps, price 17-21, CR LF
    const QByteArray cutName = text::toCp932(u"配管用鋼管"_s).left(9);
    const QString file = write(QByteArray("4001") + text::toCp932(u"鋼管"_s) + "     " + "   "
        + "  100\r\n" + "4002" + cutName + " " + "  " + "  200\r\n" + "4003"
        + text::toCp932(u"弁"_s) + "       " + " \x80\xFF" + "  300\r\n", "items.dat");
    const FixedImport done = importFixedRecords(
        file, {{1, u"1"_s, u"4"_s}, {3, u"5"_s, u"9"_s}, {7, u"17"_s, u"5"_s}});
    EXPECT_EQ(done.recordLength, u"23"_s);
    EXPECT_EQ(done.message, u"処理終了\r\n読込み件数＝3件\r\n更新件数＝3件\r\n読み飛ばし数＝0件"_s);
    EXPECT_EQ(field(4001, fld::fMei), u"鋼管"_s);
    EXPECT_EQ(field(4002, fld::fMei), u"配管用鋼"_s) << "the half of 管 is left out";
    EXPECT_EQ(field(4002, fld::fTanka), u"200"_s);
    EXPECT_EQ(field(4003, fld::fTanka), u"300"_s) << "the unmapped bytes are never read";
}

// Bytes that are no Shift_JIS text inside a mapped field still refuse the record, named by
// their place in the record; the same bytes outside every mapped field do not.
TEST_F(ItemTextImportTest, InvalidBytesInsideAMappedFixedFieldRefuseTheRecord)
{
    const struct {
        QByteArray name; ///< the 6 bytes of the name field, at 5; refusals first
        const char* refusal; ///< empty: read
        const char* read;
    } cases[] = {
        {QByteArray("ab\x80" "def", 6), "ﾚｺｰﾄﾞ 2: 7 ﾊﾞｲﾄ目が Shift_JIS の文字ではありません", ""},
        {QByteArray("\xFF" "abcde", 6), "ﾚｺｰﾄﾞ 2: 5 ﾊﾞｲﾄ目が Shift_JIS の文字ではありません", ""},
        {QByteArray("abcd\x82 ", 6), "ﾚｺｰﾄﾞ 2: 9 ﾊﾞｲﾄ目が Shift_JIS の文字ではありません", ""},
        {QByteArray("abcde\x82", 6), "", "abcde"},
        {QByteArray("ab\0\x80\xFF\x82", 6), "", "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toHex().toStdString());
        const QString file = write(QByteArray("4001abcdef\r\n4002") + c.name + "\r\n", "items.dat");
        ItemTextImportOptions options
            = optionsOf(ItemTextKind::Fixed, {{fld::fCD, 1, 4}, {fld::fMei, 5, 6}});
        options.recordLength = 12;
        options.codesFromFile = true;
        try {
            EXPECT_EQ(import(file, options), (ItemImportCounts{2, 2, 0}));
            EXPECT_STREQ(c.refusal, "");
            EXPECT_EQ(field(4002, fld::fMei), QString::fromLatin1(c.read));
        } catch (const ItemImportError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromUtf8(c.refusal));
            EXPECT_EQ(field(4002, fld::fMei), u"<none>"_s) << "nothing changed";
        }
    }
}

TEST_F(ItemTextImportTest, TheDialogDetectsTheFileAndImportsWithItsChoices)
{
    ItemTextImportDialog dialog(session, work(), u"ﾃﾞﾌｫﾙﾄ"_s);
    {
        rova::test::UiScript ui;
        ui.dialogs().answerFile(
            u"OpenDialog"_s, write(text::toCp932(u"ｺｰﾄﾞ\t品名\t単位\r\n4005\t鋼管\tm\r\n"_s)));
        dialog.chooseFile();
    }
    EXPECT_EQ(dialog.findChild<QLabel*>(u"LbKind"_s)->text(), u"種類：ﾃｷｽﾄ（ﾀﾌﾞ区切り)"_s);
    EXPECT_EQ(dialog.findChild<QListWidget*>(u"LstPreview"_s)->count(), 2);
    dialog.findChild<QRadioButton*>(u"RgCode1"_s)->click();
    auto* grid = dialog.findChild<ui::StringGrid*>(u"StrGrd1"_s);
    dialog.findChild<QLineEdit*>(u"eStrRec"_s)->setText(u"2"_s);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    typePosition(*grid, 1, u"1"_s);
    {
        rova::test::UiScript ui; // the code alone is no field to import
        ui.answer(ui::MsgResult::Ok);
        dialog.findChild<QPushButton*>(u"BtOK"_s)->click();
        EXPECT_EQ(ui.onlyMessage(), u"\r\n入力ファイルの項目位置が設定されていません"_s);
        EXPECT_EQ(field(4005, fld::fMei), u"<none>"_s);
    }
    typePosition(*grid, 3, u"2"_s);
    rova::test::screenshotIfAsked(dialog, u"item-text-import"_s);
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    dialog.findChild<QPushButton*>(u"BtOK"_s)->click();
    EXPECT_EQ(ui.onlyMessage(), u"処理終了\r\n読込み件数＝1件\r\n更新件数＝1件\r\n読み飛ばし数＝0件"_s);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(field(4005, fld::fMei), u"鋼管"_s);
    ItemTextImportDialog again(session, work(), u"ﾃﾞﾌｫﾙﾄ"_s); // the choices kept
    EXPECT_EQ(again.settings().options.value(0), u"2"_s);
    EXPECT_EQ(again.settings().positions.value(2), u"2"_s);
}

// Quoted CSV splits data lines at commas only: the program's own export, which quotes only a
// name holding a comma or a quote, comes back as it was, blanks inside names and all. (A
// comma inside a name would make the lines' comma counts differ, and the file is then taken
// for fixed records.)
TEST_F(ItemTextImportTest, TheExportsOwnCsvReadsBackThroughTheDialog)
{
    const struct {
        int code;
        QString name;
        double price, cost;
    } exported[] = {{4001, u"ｺﾝｸﾘｰﾄ 18"_s, 2500, 1800}, {4002, u"鋼管 \"A\" 25A"_s, 300, 200}};
    for (const auto& item : exported) {
        addItem(item.code, item.name);
        itemTable->edit();
        itemTable->field(fld::fTanka).setAsFloat(item.price);
        itemTable->field(fld::fGenka).setAsFloat(item.cost);
        itemTable->post();
    }
    ItemExportRequest request{{ItemTextKind::Csv, {}, 0, true}, {0, 99999}, 1};
    for (const char* field : {fld::fCD, fld::fMei, fld::fTanka, fld::fGenka})
        request.format.columns.append(
            {QString::fromLatin1(field), {}, 0, IsNumericExportField(QString::fromLatin1(field))});
    const QString file = folder.file(u"export.csv"_s);
    ExportItemsText(session, request, file);
    for (const auto& item : exported) {
        itemTable->findKey({item.code});
        itemTable->deleteRecord();
    }
    ItemTextImportDialog dialog(session, work(), u"ﾃﾞﾌｫﾙﾄ"_s);
    {
        rova::test::UiScript ui;
        ui.dialogs().answerFile(u"OpenDialog"_s, file);
        dialog.chooseFile();
    }
    dialog.findChild<QRadioButton*>(u"RgCode1"_s)->click();
    dialog.findChild<QRadioButton*>(u"RgCsv1"_s)->click();
    auto& grid = *dialog.findChild<ui::StringGrid*>(u"StrGrd1"_s);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    for (const auto& [row, position] :
        {std::pair{1, u"1"_s}, {3, u"2"_s}, {7, u"3"_s}, {8, u"4"_s}})
        typePosition(grid, row, position);
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    dialog.findChild<QPushButton*>(u"BtOK"_s)->click();
    EXPECT_EQ(
        ui.onlyMessage(), u"処理終了\r\n読込み件数＝2件\r\n更新件数＝2件\r\n読み飛ばし数＝0件"_s);
    for (const auto& item : exported) {
        EXPECT_EQ(field(item.code, fld::fMei), item.name);
        EXPECT_EQ(field(item.code, fld::fTanka), QString::number(item.price));
        EXPECT_EQ(field(item.code, fld::fGenka), QString::number(item.cost));
    }
}

// With the code range the code row's position cannot be chosen: a double click on it and a
// digit typed change no row's position.
TEST_F(ItemTextImportTest, TheCodeRowCannotBeTypedIntoWithTheCodeRange)
{
    ItemTextImportDialog dialog(session, work(), u"ﾃﾞﾌｫﾙﾄ"_s);
    {
        rova::test::UiScript ui;
        ui.dialogs().answerFile(u"OpenDialog"_s, write("4005\ta\r\n4006\tb\r\n"));
        dialog.chooseFile();
    }
    auto& grid = *dialog.findChild<ui::StringGrid*>(u"StrGrd1"_s);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    typePosition(grid, 3, u"2"_s);
    const formats::ItemImportSettings before = dialog.settings();
    const QRect code = grid.visualRect(grid.model()->index(1, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, code.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, code.center());
    QTest::keyClicks(QApplication::focusWidget(), u"5"_s);
    // Another box clicked ends whatever editor the digit opened.
    QTest::mouseClick(dialog.findChild<QLineEdit*>(u"eStrRec"_s), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dialog.settings().positions, before.positions);
}

TEST_F(ItemTextImportTest, TheToolImportsAsTheDialogDoes)
{
    itemTable->close();
    QDir().mkpath(folder.file(u"before"_s));
    ItemsMasterFiles::copy(folder.file(u"items"_s), folder.file(u"before"_s));
    ItemTextImportDialog dialog(session, work(), u"ﾃﾞﾌｫﾙﾄ"_s);
    const QString file = write(text::toCp932(u"4005\t鋼管\tm\r\n5007\t弁\tm\r\n"_s));
    {
        rova::test::UiScript ui;
        ui.dialogs().answerFile(u"OpenDialog"_s, file);
        dialog.chooseFile();
    }
    dialog.findChild<QRadioButton*>(u"RgCode1"_s)->click();
    auto* grid = dialog.findChild<ui::StringGrid*>(u"StrGrd1"_s);
    grid->setCells(1, 1, u"1"_s);
    grid->setCells(1, 3, u"2"_s);
    grid->setCells(1, 6, u"3"_s);
    {
        rova::test::UiScript ui;
        ui.answer(ui::MsgResult::Ok);
        dialog.findChild<QPushButton*>(u"BtOK"_s)->click();
    }
    const QString settings = QDir(work()).filePath(u"hinload.dat"_s);
    EXPECT_EQ(runTool({u"import"_s, u"--kind"_s, u"items"_s, file, u"--master"_s,
                  folder.file(u"before"_s), u"--settings"_s, settings, u"--out"_s, folder.file(u"tool"_s)}),
        u"処理終了\n読込み件数＝2件\n更新件数＝2件\n読み飛ばし数＝0件\n"_s);
    EXPECT_EQ(itemRowsOf(folder.file(u"tool"_s)), itemRowsOf(folder.file(u"items"_s)));
}

} // namespace
} // namespace rova::masters::test
