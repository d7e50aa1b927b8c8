// The items text export TFrmHOut: the dialog driven as the user does, the file it writes and
// its settings file.

#include "../itemsmasterfixture.h"

#include "features/masters/imports/itemtextexportdialog.h"
#include "formats/itemexportsettings.h"
#include "model/schema/fieldnames.h"
#include "platform/text/cp932.h"
#include "platform/ui/stringgrid.h"
#include "support/filebytes.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

// Each test gets the fixture's session and folder with three items, 1001, 1002 and 2001. The
// code-range cases select among them, and the default export writes three records.
class ItemTextExportTest : public ItemsMasterTest {
protected:
    ItemTextExportTest()
    {
        // The name of 1001 takes 6 bytes in CP932, so the fixed record pads it with 74 blanks to
        // fill its 80-byte name field.
        addItem(1001, u"あいう"_s);
        addItem(1002, u"x"_s);
        addItem(2001, u"y"_s);
    }

    std::unique_ptr<ItemTextExportDialog> dialog()
    {
        // The 3 given here appears in every fixed record, as the four bytes checked at offset 227
        // show.
        return std::make_unique<ItemTextExportDialog>(session, folder.file(u"work"_s), 3);
    }
    // Both helpers find widgets by object name. setText changes the box without key events, while
    // click() emits the button's clicked signal as a user's click does.
    static void type(QDialog& d, const char* name, const QString& text)
    {
        d.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
    }
    static void choose(QDialog& d, const char* name)
    {
        d.findChild<QRadioButton*>(QString::fromLatin1(name))->click();
    }
    /// "出力" into `file`, a message expected when `answer` is given; the messages shown.
    std::vector<ui::MessageRecord> output(
        QDialog& d, const QString& file, std::optional<ui::MsgResult> answer = std::nullopt)
    {
        // The script answers dialogs and collects messages only while it lives, so it must exist
        // before the click.
        rova::test::UiScript ui;
        // A Yes answer is passed only where the code range is refused, and no file name is
        // scripted for the save dialog there.
        if (!answer || *answer != ui::MsgResult::Yes)
            ui.dialogs().answerFile(u"SaveDialog"_s, file);
        if (answer)
            ui.answer(*answer);
        d.findChild<QPushButton*>(u"BtOut"_s)->click();
        return ui.messages();
    }
    QList<QByteArray> lines(const QString& file)
    {
        // Splitting "a\r\nb\r\n" at '\n' gives "a\r", "b\r" and an empty last piece, which is
        // dropped. Each line keeps its '\r'.
        QList<QByteArray> split = rova::test::readFile(file).split('\n');
        split.removeLast();
        return split;
    }
    QString out(const char* name) { return folder.file(QString::fromLatin1(name)); }
};

TEST_F(ItemTextExportTest, TheDefaultFixedLayoutWritesRecordsOf471Bytes)
{
    const auto d = dialog();
    rova::test::screenshotIfAsked(*d, u"item-text-export"_s);
    // The sum is the layout's bytes over the record length less 2 for CR LF: 471 - 2 = 469.
    EXPECT_EQ(d->findChild<QLabel*>(u"LbSum"_s)->text(), u"469/469"_s);
    EXPECT_TRUE(output(*d, out("items.dat")).empty());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    const QByteArray bytes = rova::test::readFile(out("items.dat"));
    ASSERT_EQ(bytes.size(), 3 * 471);
    const QByteArray first = bytes.left(471);
    EXPECT_TRUE(first.startsWith(
        "1001 " + text::toCp932(u"あいう") + QByteArray(74, ' ') + "    " + "100.1     "));
    // The offset works out as 5 + 80 + 4 + 70 + 4 + 64 = 227.
    EXPECT_EQ(first.mid(5 + 80 + 4 + 10 * 7 + 4 + 64, 4), "3   "); // the master's number
    EXPECT_TRUE(first.endsWith("\r\n"));
}

// A name typed without extension under 全てのﾌｧｲﾙ takes the kind's own extension, as under the
// kind's entry: the save dialog is answered as its user does, the type chosen from its list.
TEST_F(ItemTextExportTest, UnderAllFilesANameWithoutExtensionTakesTheKindsOwn)
{
    const std::pair<const char*, const char*> kinds[]
        = {{"RgKind0", "見本.dat"}, {"RgKind1", "見本.txt"}, {"RgKind2", "見本.csv"}};
    // A new dialog is made for each kind, so one kind's choice does not carry into the next
    // through the open dialog.
    for (const auto& [kind, written] : kinds) {
        const auto d = dialog();
        choose(*d, kind);
        rova::test::UiScript ui;
        ui.dialogs().typeFile(u"SaveDialog"_s, out("見本"), u"全てのﾌｧｲﾙ"_s);
        d->findChild<QPushButton*>(u"BtOut"_s)->click();
        EXPECT_TRUE(ui.messages().empty()) << kind;
        EXPECT_TRUE(QFile::exists(out(written))) << written;
        EXPECT_FALSE(QFile::exists(out("見本"))) << kind;
    }
}

TEST_F(ItemTextExportTest, TheCodeRangeChoosesTheItems)
{
    struct Case {
        QString start, end;
        QList<QByteArray> codes; ///< empty: refused
    };
    // An empty start reads as 0, so "" to 1001 takes only 1001. A start with no end is refused.
    const Case cases[] = {
        {{}, {}, {"1001", "1002", "2001"}}, {{}, u"1001"_s, {"1001"}}, // only an end: 0 to the end
        {u"1002"_s, u"2001"_s, {"1002", "2001"}}, {u"1002"_s, {}, {}}, // a start without an end
    };
    for (const Case& c : cases) {
        const auto d = dialog();
        // CSV is chosen so that each line begins with its item's four-digit code, read back with
        // left(4).
        choose(*d, "RgKind2");
        type(*d, "eStrCD", c.start);
        type(*d, "eEndCD", c.end);
        // The file is removed first so that the refused case proves nothing was written, rather
        // than finding an earlier case's file.
        QFile::remove(out("items.csv"));
        const auto messages = output(*d, out("items.csv"),
            c.codes.isEmpty() ? std::optional(ui::MsgResult::Yes) : std::nullopt);
        if (c.codes.isEmpty()) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, u"品ｺｰﾄﾞ範囲設定の誤り"_s);
            EXPECT_FALSE(QFile::exists(out("items.csv")));
            continue;
        }
        QList<QByteArray> codes;
        for (const QByteArray& line : lines(out("items.csv")))
            codes << line.left(4);
        EXPECT_EQ(codes, c.codes) << c.start.toStdString() << "-" << c.end.toStdString();
    }
}

TEST_F(ItemTextExportTest, DelimitedFilesKeepTheirFieldsApart)
{
    itemTable->findKey({1002});
    itemTable->edit();
    // The name holds a comma, quotes and a tab. In CSV it comes back quoted, with each quote
    // doubled.
    itemTable->field(fld::fMei).setAsString(u"a,\"b\"\tc"_s);
    itemTable->post();
    const auto csv = dialog();
    choose(*csv, "RgKind2");
    // The byte sum is shown only for the fixed layout. Under CSV the label is empty.
    EXPECT_TRUE(csv->findChild<QLabel*>(u"LbSum"_s)->text().isEmpty());
    output(*csv, out("items.csv"));
    EXPECT_TRUE(lines(out("items.csv"))[1].startsWith("1002,\"a,\"\"b\"\"\tc\",,100.2,"));
    // The kind this dialog shows was saved by the first dialog's export.
    const auto tab = dialog(); // the kind read back from the settings file
    EXPECT_TRUE(tab->findChild<QRadioButton*>(u"RgKind2"_s)->isChecked());
    choose(*tab, "RgKind1");
    output(*tab, out("items.txt"));
    EXPECT_EQ(lines(out("items.txt"))[1].split('\t').size(), 21);
}

TEST_F(ItemTextExportTest, ALayoutLongerThanItsRecordIsRefusedAndNoFileWritten)
{
    const auto d = dialog();
    type(*d, "eRecLen", u"400"_s);
    // setText emits no editingFinished, so the signal is emitted here to make the dialog recompute
    // the sum to 400 - 2 = 398.
    d->findChild<QLineEdit*>(u"eRecLen"_s)->editingFinished();
    EXPECT_EQ(d->findChild<QLabel*>(u"LbSum"_s)->text(), u"469/398"_s);
    const auto messages = output(*d, out("items.dat"), ui::MsgResult::Ok);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(u"ﾚｺｰﾄﾞ長"_s));
    EXPECT_FALSE(QFile::exists(out("items.dat")));
    EXPECT_NE(d->result(), QDialog::Accepted);
}

TEST_F(ItemTextExportTest, RowsDeletedDownToOneAndTheLayoutKeptForNextTime)
{
    const auto d = dialog();
    auto* grid = d->findChild<ui::StringGrid*>(u"StrGrd1"_s);
    auto* remove = d->findChild<QPushButton*>(u"BtDel"_s);
    // Row 0 is the header, so the loop stops at one data row. Each pass deletes row 1, leaving the
    // layout's last row, 定価.
    while (grid->rowCount() > 2) {
        ASSERT_TRUE(remove->isEnabled());
        grid->setCurrentCell(1, 1);
        remove->click();
    }
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(grid->cells(1, 1), u"定価"_s);
    type(*d, "eRecLen", u"12"_s);
    output(*d, out("items.dat"));
    // With a record length of 12, each record is the 10 bytes of 定価 followed by CR LF.
    EXPECT_EQ(rova::test::readFile(out("items.dat")).left(12), QByteArray(10, ' ') + "\r\n");
    const auto again = dialog();
    // A new dialog reads the one row and the length back from the settings file.
    EXPECT_EQ(
        again->settings().rows, (QList<formats::ItemExportRow>{{u"定価"_s, u"10"_s, u"fTeika"_s}}));
    EXPECT_EQ(again->settings().recordLength, u"12"_s);
}

} // namespace
} // namespace rova::masters::test
