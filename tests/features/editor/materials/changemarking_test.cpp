// Every command that changes an open estimate marks it changed and asks for its backup copy,
// whatever path it writes through (the window's cursors, the engine's rows in a transaction, a
// bulk append): run through the window on an unchanged estimate, the close asks to save; No
// leaves the file as it was, Yes puts the change into it. A command that changes nothing
// leaves the estimate unchanged.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"
#include "support/menuchoice.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "features/editor/guides/materialguidewindow.h"
#include "features/editor/materials/materialtotals.h"
#include "features/editor/materials/materialtotalsgrid.h"
#include "features/editor/materials/materialtotalspage.h"
#include "formats/autobackup.h"
#include "formats/demoestimate.h"
#include "formats/worktablestore.h"
#include "model/schema/tablenames.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/stringgrid.h"
#include "support/estimatefileio.h"
#include "support/namedchild.h"
#include "support/typetext.h"
#include "support/uiscript.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;
using rova::test::namedChild;
using rova::test::UiScript;
using ui::MsgResult;

// Reads the whole file for a byte-for-byte comparison; a file that can't be opened gives an empty
// array, the same result as an empty file.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Renders one field value the same way every time so two row texts compare as strings: null
// becomes "<null>", strings pass through, byte arrays become hex, and the remaining numeric
// alternatives print with 17 significant digits so two doubles that differ only in their last bits
// still print differently.
QString textOf(const formats::FieldValue& value)
{
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return QStringLiteral("<null>");
            else if constexpr (std::is_same_v<T, QString>)
                return v;
            else if constexpr (std::is_same_v<T, QByteArray>)
                return QString::fromLatin1(v.toHex());
            else
                return QString::number(v, 'g', 17);
        },
        value);
}

/// The rows of an estimate as texts, "table field=value", leaving out the key and what a save
/// stamps on the header (its path and dates).
QStringList rowTexts(const formats::EstimateContent& content)
{
    // Field names are matched against this list without regard to case, so a backup, a fresh write
    // and the saved file compare equal even though each was stamped at a different moment or path.
    static const QStringList stamped{fld::fMisNo, fld::fPass, fld::fEdDate, fld::fCrDate,
        fld::fNengo1, fld::fYY1, fld::fWa1, fld::fMM1, fld::fDD1};
    QStringList texts;
    // Each row becomes one text: the table label, a space, then name=value pairs joined by commas;
    // a row with fields A=1 and B=x in the lines gives "line A=1,B=x".
    const auto add = [&](const char* table, const formats::Row& row) {
        QStringList fields;
        for (int column = 0; column < row.size(); ++column) {
            const QString name = row.def().fields.at(column).name;
            if (!stamped.contains(name, Qt::CaseInsensitive))
                fields << name + u'=' + textOf(row.at(column));
        }
        texts << QString::fromLatin1(table) + u' ' + fields.join(u',');
    };
    // The order is fixed (header, work items, lines, memo) because differences compares the two
    // lists position by position, so the same estimate must always give the same order.
    add("header", content.header);
    for (const formats::Row& row : content.workItems)
        add("work item", row);
    for (const formats::Row& row : content.lines)
        add("line", row);
    texts << QStringLiteral("memo ") + content.memo;
    return texts;
}

/// The fields in which two row lists differ, "row: field=a | field=b", empty when equal.
std::string differences(const QStringList& actual, const QStringList& expected)
{
    // A difference in row count is reported first; the rows both lists have are still compared, so
    // a dropped row shows up as a count line plus shifted field mismatches.
    QStringList lines;
    if (actual.size() != expected.size())
        lines << QStringLiteral("%1 rows, expected %2").arg(actual.size()).arg(expected.size());
    for (qsizetype row = 0; row < std::min(actual.size(), expected.size()); ++row) {
        // Splitting on commas undoes the join in rowTexts; the first piece still carries the table
        // label, so a row of another table also shows as a mismatch.
        const QStringList a = actual[row].split(u',');
        const QStringList e = expected[row].split(u',');
        // Only the fields both rows have are compared; for "line A=1,B=2" against "line A=1,B=3"
        // at index 5 this gives "row 5: B=2 | B=3".
        for (qsizetype field = 0; field < std::min(a.size(), e.size()); ++field)
            if (a[field] != e[field])
                lines << QStringLiteral("row %1: %2 | %3").arg(row).arg(a[field], e[field]);
    }
    // Returned as std::string so a failed EXPECT_EQ against "" prints the mismatched fields.
    return lines.join(u'\n').toStdString();
}

/// A command as the user runs it on the window, its dialogs answered through `ui`.
using Command = std::function<void(EstimateEditor& window, UiScript& ui)>;

// One named command for the change tests; the name goes into SCOPED_TRACE so a failure says which
// command it came from.
struct CommandCase {
    const char* name;
    Command run;
    /// What the estimate file holds before the command, when it needs more than the sample.
    std::function<void(formats::EstimateContent&)> prepare = {};
};

/// Line `gyoNo` of work item `kouNo` of `content`.
formats::Row& lineOf(formats::EstimateContent& content, int kouNo, int gyoNo)
{
    // Matches on both key fields; both values must hold qint64, or std::get throws.
    for (formats::Row& row : content.lines)
        if (std::get<qint64>(row.value(fld::fKouNo)) == kouNo
            && std::get<qint64>(row.value(fld::fGyoNo)) == gyoNo)
            return row;
    // On no match the failure is recorded and the first line is handed back so the caller can go
    // on, which needs the content to have at least one line.
    ADD_FAILURE() << "no line " << kouNo << ":" << gyoNo;
    return content.lines.front();
}

// Declared here so the fixture's helpers can use them; they are defined under "driving the
// window".
void choose(EstimateEditor& window, const char* menu, const char* item);
void goTo(EstimateEditor& window, int kouNo, int gyoNo, const char* field = fld::fHinCD);

class ChangeMarkingTest : public MainWindowTest {
protected:
    // The database gets supplier 1, a compound formula for kind 100 and the guide item before the
    // main window is shown.
    ChangeMarkingTest()
    {
        addSupplier(1, QStringLiteral("山田商店"));
        giveKindACompoundFormula(100);
        addGuideItem();
        main = showMain();
    }

    /// Item 1901 ｶﾞｲﾄﾞ品 (of classification 1), for picking from the material guide.
    void addGuideItem()
    {
        // The table is opened only if it was closed and closed again only in that case, so it is
        // left in the state it was found in.
        db::Table& items = dbm->TblHin();
        const bool wasOpen = items.active();
        if (!wasOpen)
            items.open();
        items.append();
        // Code 1901 is what pickFromMaterialGuide later expects to find in the line.
        items.field(fld::fCD).setAsInteger(1901);
        items.field(fld::fMei).setAsString(QStringLiteral("ｶﾞｲﾄﾞ品"));
        items.field(fld::fTani).setAsString(QStringLiteral("個"));
        items.field(fld::fTanka).setAsFloat(700);
        items.post();
        if (!wasOpen)
            items.close();
    }

    /// Item kind `kind` prices compound lines by the formula B*2.
    void giveKindACompoundFormula(int kind)
    {
        db::Table& formulas = dbm->TblFuk();
        // The formula table is opened and closed unconditionally, unlike the item and kind tables.
        formulas.open();
        formulas.append();
        // Formula code 7 is the value the kind's FTanCD is set to below; that shared value is what
        // links kind `kind` to the formula B*2.
        formulas.field(fld::fCD).setAsInteger(7);
        formulas.field(fld::fSiki1).setAsString(QStringLiteral("B*2"));
        formulas.post();
        formulas.close();
        db::Table& kinds = dbm->TblHsy();
        const bool wasOpen = kinds.active();
        if (!wasOpen)
            kinds.open();
        // The kind must already exist; on failure the ASSERT returns from this function before
        // anything is edited.
        ASSERT_TRUE(kinds.findKey({kind}));
        kinds.edit();
        kinds.field(fld::fFTanCD).setAsInteger(7);
        kinds.post();
        if (!wasOpen)
            kinds.close();
    }

    /// Opens the estimate file as it stands; it counts as unchanged.
    EstimateEditor& openUnchanged()
    {
        // The newly opened estimate is taken as the last editor window, so nothing else may open a
        // window between the open and this lookup.
        main->OpenEstimateFile(path);
        EstimateEditor& window = *main->editorWindows().last();
        EXPECT_FALSE(window.document().isModified());
        return window;
    }

    QString workFolder() const
    {
        // The folder behind the work alias of the database's work session; every scratch file and
        // work table of these tests lives there.
        return dbm->workSession().aliasPath(QString::fromLatin1(model::schema::kWorkAlias));
    }

    /// The rows of the estimate file `file`, read as opening it reads them.
    QStringList fileRows(const QString& file)
    {
        // Every call reads into the same work-table key, so the rows are removed again before
        // returning; without that the next read would meet rows left under "check".
        const QString key = QStringLiteral("check");
        formats::WorkTableStore tables(workFolder());
        rova::test::readEstimateFile(tables, file, key);
        // Converted to texts before the rows are removed, so the result no longer depends on the
        // tables.
        const QStringList rows = rowTexts(tables.load(key));
        documents::RemoveEstimateRows(dbm->workSession(), key);
        return rows;
    }

    /// The rows of the open estimate `window` shows as a saved file holds them.
    QStringList windowRows(EstimateEditor& window)
    {
        // The window's estimate is written to a scratch file and read back through fileRows, so
        // both sides of each comparison pass through the same write and read and lose the same
        // stamped fields.
        const QString copy = QDir(workFolder()).filePath(QStringLiteral("expected.qi6"));
        formats::WorkTableStore tables(workFolder());
        rova::test::writeEstimateFile(tables, copy, window.key());
        const QStringList rows = fileRows(copy);
        // The scratch file is removed so the next call writes it afresh.
        QFile::remove(copy);
        return rows;
    }

    QString backupOf(const EstimateEditor& window) const
    {
        return formats::autoBackupPath(dbm->BackupDir(), window.document().autosaveName());
    }

    /// Closes the window answering the save question with `answer`; the question must come.
    void closeAnswering(EstimateEditor& window, MsgResult answer, UiScript& ui)
    {
        // The caption is read before the close, since deleting the frame takes the window with it.
        const QString caption = window.document().caption();
        // Messages are counted before the close, so the first message after this count is the one
        // the close raised.
        const size_t before = ui.messages().size();
        // The answer is queued before the close so the save question finds it when it comes.
        ui.answer(answer);
        QWidget* frame = window.parentWidget();
        EXPECT_TRUE(frame->close());
        delete frame;
        // At least one new message must have appeared; otherwise the ASSERT stops here, before the
        // text check indexes past the end.
        ASSERT_GT(ui.messages().size(), before);
        EXPECT_EQ(ui.messages().at(before).text,
            QStringLiteral("\r\n'%1' は変更されています。保存しますか？").arg(caption));
    }

    /// Line `gyoNo` of 仮設工事 is opened in its code cell with Enter, item ｶﾞｲﾄﾞ品 is searched for
    /// by name in the material guide and Enter on its row puts its code into the line.
    void pickFromMaterialGuide(EstimateEditor& window, int gyoNo)
    {
        // The cursor goes to the code cell of the line first, so Enter there acts on line `gyoNo`.
        goTo(window, 1, gyoNo);
        QTest::keyClick(&detailGrid(window), Qt::Key_Return);
        editor::MaterialGuideWindow& guide = *main->materialGuideWindow();
        guide.show();
        // SpBtn2 is clicked before the name is typed into EdMei, and Button1 after it; the rows
        // found land in HinGrd1.
        QTest::mouseClick(&namedChild<QAbstractButton>(guide, "SpBtn2"), Qt::LeftButton);
        namedChild<QLineEdit>(guide, "EdMei").setText(QStringLiteral("ｶﾞｲﾄﾞ品"));
        QTest::mouseClick(&namedChild<QAbstractButton>(guide, "Button1"), Qt::LeftButton);
        auto& found = namedChild<ui::DataGrid>(guide, "HinGrd1");
        found.setFocus();
        // HinGrd1 is focused before Enter so the key reaches it and not another widget.
        QTest::keyClick(&found, Qt::Key_Return);
        // The document's lines table must now hold the guide item's code and name on its current
        // record; a wrong code ends the pick with an ASSERT.
        ASSERT_EQ(window.document().lines().field(fld::fHinCD).asString(), QStringLiteral("1901"));
        EXPECT_EQ(window.document().lines().field(fld::fMei).asString(), QStringLiteral("ｶﾞｲﾄﾞ品"));
    }

    /// A line or the header a command left in edit is posted, as moving on does (a save
    /// would post it too).
    static void postPendingEdits(EstimateEditor& window)
    {
        documents::EstimateDocument& document = window.document();
        // Pending edits are committed first; any of the three tables still in edit afterwards is
        // then posted.
        document.commitPendingEdits();
        for (db::Table* table : {&document.lines(), &document.header(), &document.memo()}) {
            if (table->isEditing()) {
                // The post runs under ui::guarded and must report Done; an error there fails the
                // case instead of escaping the test.
                EXPECT_EQ(ui::guarded([table] { table->post(); }), ui::Outcome::Done);
            }
        }
    }

    /// The estimate file is saved once by the program, as an estimate the user works on was
    /// (the header carries its registration date).
    void saveOnce()
    {
        EstimateEditor& window = openUnchanged();
        // Save1 goes through the program's own save path, so the file then carries what a save
        // stamps on the header.
        choose(window, "MnFile", "Save1");
        QWidget* frame = window.parentWidget();
        // The close after a save is expected to succeed without a save question.
        EXPECT_TRUE(frame->close());
        delete frame;
    }

    /// Writes the estimate file the command starts from.
    void writeFile(const CommandCase& c)
    {
        // Each case writes the demo estimate with only its own preparation applied, and path then
        // points at that file for openUnchanged.
        formats::EstimateContent content = formats::demoEstimate();
        if (c.prepare)
            c.prepare(content);
        path = writeEstimate(QStringLiteral("変更.qi6"), content);
    }

    /// Runs `c` on the unchanged estimate twice: closed without saving the file stays as it
    /// was, closed with saving the file holds what the window held.
    void expectChange(const CommandCase& c)
    {
        SCOPED_TRACE(c.name);
        writeFile(c);
        // The original bytes are kept to show that answering No leaves the file exactly as it was.
        const QByteArray original = bytesOf(path);
        {
            UiScript ui;
            EstimateEditor& window = openUnchanged();
            // The backup path is taken from the window's autosave name, so it is only known once
            // the estimate is open.
            const QString backup = backupOf(window);
            QFile::remove(backup); // a copy of an opening within the same second
            c.run(window, ui);
            // The mark must be set by the command itself; it is checked again after posting, so a
            // post must not clear it either.
            EXPECT_TRUE(window.document().isModified());
            postPendingEdits(window);
            EXPECT_TRUE(window.document().isModified());
            // Backups the document still has pending are waited for before the file is checked, so
            // the check sees the last one.
            window.document().waitForBackups();
            EXPECT_TRUE(QFileInfo::exists(backup)) << "no backup copy was asked for";
            if (QFileInfo::exists(backup)) {
                // The backup must hold what the window holds once edits are posted, not an earlier
                // state.
                EXPECT_EQ(differences(fileRows(backup), windowRows(window)), "")
                    << "the backup copy is behind";
            }
            // The close must ask; No must leave every byte of the file as it was.
            closeAnswering(window, MsgResult::No, ui);
            EXPECT_EQ(bytesOf(path), original);
        }
        {
            UiScript ui;
            // The second run starts from the original file again, because the first round closed
            // with No.
            EstimateEditor& window = openUnchanged();
            c.run(window, ui);
            postPendingEdits(window);
            // The rows are taken before the close, since the window is gone after it.
            const QStringList changed = windowRows(window);
            closeAnswering(window, MsgResult::Yes, ui);
            // The bytes must change and the rows must match the window's; stamped header fields
            // are outside the row comparison, so the rows show the command's change itself reached
            // the file.
            EXPECT_NE(bytesOf(path), original);
            EXPECT_EQ(differences(fileRows(path), changed), "");
        }
    }

    /// Runs `c` on the unchanged estimate: it stays unchanged and the close asks nothing.
    void expectNoChange(const CommandCase& c)
    {
        SCOPED_TRACE(c.name);
        writeFile(c);
        UiScript ui;
        // The file is saved once by the program before the window under test is opened, as the doc
        // comment of saveOnce describes; that save's close happens before `before` is counted.
        saveOnce();
        EstimateEditor& window = openUnchanged();
        // Rows are taken right after opening, so only the command's effect is compared.
        const QStringList rowsBefore = windowRows(window);
        c.run(window, ui);
        EXPECT_EQ(differences(windowRows(window), rowsBefore), "");
        EXPECT_FALSE(window.document().isModified());
        // Counted after the command, so messages the command raised itself (such as a copy's save
        // question) don't count against this close.
        const size_t before = ui.messages().size();
        QWidget* frame = window.parentWidget();
        EXPECT_TRUE(frame->close());
        delete frame;
        // No new message may appear, that is, closing asks nothing.
        EXPECT_EQ(ui.messages().size(), before);
    }

    // Owns the main window the fixture shows; each editor window lives in a frame that the tests
    // delete themselves.
    std::unique_ptr<shell::MainWindow> main;
    // The estimate file written by writeFile, reopened by every openUnchanged of the current case.
    QString path;
};

// ---- driving the window ----

/// Opens the menu `menu` as a click on it does and chooses `item`, which must be enabled.
void choose(EstimateEditor& window, const char* menu, const char* item)
{
    // The item name goes into the failure message, since several cases use the same menu.
    EXPECT_TRUE(chooseMenuItem(window, menu, item)) << item;
}

/// The detail page shows work item `kouNo` (仮設工事 is 1) with the grid's cursor on line
/// `gyoNo` in the column of `field`, the grid focused, in line mode.
void goTo(EstimateEditor& window, int kouNo, int gyoNo, const char* field)
{
    // Page Tbs2 is shown and the work item chosen before the grid is focused, so the grid shows
    // the lines of `kouNo`.
    showPage(window, "Tbs2");
    window.ShowWorkItem(kouNo);
    controls::RecordGrid& grid = detailGrid(window);
    grid.setFocus();
    // findKey moves the lines table's current record to the line; the grid's cursor follows that
    // record.
    ASSERT_TRUE(window.document().lines().findKey({window.key(), kouNo, gyoNo})) << gyoNo;
    // Every column whose field name matches without regard to case is selected in turn, so the
    // last match wins; with no match the selected column stays where it was.
    for (int column = 0; column < grid.columnCount(); ++column)
        if (grid.columns()
                .at(size_t(column))
                .fieldName.compare(QLatin1String(field), Qt::CaseInsensitive)
            == 0)
            grid.setSelectedIndex(column);
}

/// Marks lines `from` to `to` of the shown work item as Shift+Down does.
void markLines(EstimateEditor& window, int kouNo, int from, int to)
{
    goTo(window, kouNo, from);
    for (int n = from; n < to; ++n)
        QTest::keyClick(&detailGrid(window), Qt::Key_Down, Qt::ShiftModifier);
}

QLineEdit& box(QDialog& dialog, const char* name)
{
    return namedChild<QLineEdit>(dialog, name);
}

// Clicks the button and returns the dialog's result code; the dialog handlers return that code as
// their answer.
int click(QDialog& dialog, const char* button)
{
    namedChild<QPushButton>(dialog, button).click();
    return dialog.result();
}

/// The row-range dialog answers lines `first` to `last`.
void answerRange(UiScript& ui, int first, int last)
{
    // Registers the answer for the range dialog FrmHani1; commands that ask for a range before
    // their own dialog need it registered before the menu is chosen.
    ui.dialogs().on("FrmHani1", [first, last](QDialog& dialog) {
        box(dialog, "Edit1").setText(QString::number(first));
        box(dialog, "Edit2").setText(QString::number(last));
        return click(dialog, "Button1");
    });
}

/// A CSV file of two lines for the detail-line import: code, name, quantity.
QString importFile(const QString& folder)
{
    // The file goes into the given folder under a fixed name, so a second call overwrites it.
    const QString file = QDir(folder).filePath(QStringLiteral("明細.csv"));
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    // CRLF line ends; three fields per line as the doc comment gives them. The file is closed when
    // `out` goes out of scope at the return.
    out.write("1001,a,1\r\n1002,b,2\r\n");
    return file;
}

/// A batch conversion `item` (dialog `form`) doubling lines 2 to 4 of 仮設工事.
CommandCase conversion(const char* name, const char* item, const char* form)
{
    // `item` and `form` are copied into the closure; they point at string literals, so they
    // outlive the case.
    return {name, [item, form](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 2);
                ui.dialogs().on(QString::fromLatin1(form), [](QDialog& dialog) {
                    // Edit1 and Edit2 hold the range 2 to 4 and Edit3 holds 200, the doubling the
                    // doc comment names.
                    box(dialog, "Edit1").setText(QStringLiteral("2"));
                    box(dialog, "Edit2").setText(QStringLiteral("4"));
                    box(dialog, "Edit3").setText(QStringLiteral("200"));
                    return click(dialog, "Button2");
                });
                choose(window, "MnMitumori", item);
            }};
}

/// A value calculator `item` of the price cell of line 4 of 仮設工事, times 4.
CommandCase valueCalculator(const char* name, const char* item)
{
    return {name, [item](EstimateEditor& window, UiScript& ui) {
                // The cursor is put in the price column, the cell the calculator works on.
                goTo(window, 1, 4, fld::fMTan);
                ui.dialogs().on("FrmKei3", [](QDialog& dialog) {
                    // Edit1 is filled only when the dialog leaves it empty, so a value the dialog
                    // brings with it stays.
                    if (box(dialog, "Edit1").text().isEmpty()) // 金額 has no value of its own
                        box(dialog, "Edit1").setText(QStringLiteral("1000"));
                    box(dialog, "Edit2").setText(QStringLiteral("4"));
                    return click(dialog, "Button1");
                });
                choose(window, "MnMitumori", item);
            }};
}

/// The special line `item` in the code cell of line 4 of 仮設工事.
CommandCase specialLine(const char* name, const char* item)
{
    // No dialog is answered: choosing the item is the whole command.
    return {name, [item](EstimateEditor& window, UiScript&) {
                goTo(window, 1, 4);
                choose(window, "MnMitumori", item);
            }};
}

// ---- the commands ----

TEST_F(ChangeMarkingTest, LineCommandsMarkTheEstimateChanged)
{
    // Every case here must mark the estimate changed, ask for a backup matching the window, and
    // reach the file only when the close is answered Yes.
    const CommandCase cases[] = {
        {"見積明細ﾃｷｽﾄ入力 (lines appended in bulk)",
            [this](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 2);
                // The open dialog is answered with a freshly written CSV in the work folder.
                ui.dialogs().answerFile(QStringLiteral("OpenDialog"), importFile(workFolder()));
                ui.dialogs().on("FrInpMei", [](QDialog& dialog) {
                    auto& grid = namedChild<ui::StringGrid>(dialog, "StrGrd1");
                    // Row 1 of StrGrd1 gets values in columns 1, 4 and 5 before EdHinCD and
                    // EdHinsyu are filled; 100 is the kind the fixture gave a compound formula.
                    grid.setCells(1, 1, QStringLiteral("1"));
                    grid.setCells(1, 4, QStringLiteral("2"));
                    grid.setCells(1, 5, QStringLiteral("3"));
                    box(dialog, "eHinCD").setText(QStringLiteral("1001"));
                    box(dialog, "eHinsyu").setText(QStringLiteral("100"));
                    return click(dialog, "BtOK");
                });
                choose(window, "MnFile", "MnInpMei");
            }},
        {"数量0の明細行を削除",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 2);
                ui.dialogs().on("FrDelMei", [](QDialog& dialog) { return click(dialog, "BtOk"); });
                choose(window, "Edit1", "M1");
            },
            [](formats::EstimateContent& content) {
                lineOf(content, 1, 3).set(fld::fMSu, QStringLiteral("0"));
            }},
        {"ｿｰﾄ over lines out of order",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 2);
                answerRange(ui, 2, 4);
                ui.dialogs().on(
                    "FrmSort1", [](QDialog& dialog) { return click(dialog, "Button1"); });
                choose(window, "MnMitumori", "SMnSort1");
            },
            [](formats::EstimateContent& content) {
                formats::Row& first = lineOf(content, 1, 2);
                formats::Row& last = lineOf(content, 1, 4);
                first.set(fld::fGyoNo, qint64(4));
                last.set(fld::fGyoNo, qint64(2));
            }},
        {"ｿｰﾄ merging two lines of one item (数量を集計する)",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 2);
                answerRange(ui, 2, 4);
                ui.dialogs().on("FrmSort1", [](QDialog& dialog) {
                    // The merge option CBox1 must already be ticked when the dialog opens; the
                    // test does not tick it.
                    EXPECT_TRUE(namedChild<QCheckBox>(dialog, "CBox1").isChecked());
                    return click(dialog, "Button1");
                });
                choose(window, "MnMitumori", "SMnSort1");
                EXPECT_FALSE(window.document().lines().findKey({window.key(), 1, 4}))
                    << "the lines were not merged";
            },
            [](formats::EstimateContent& content) {
                formats::Row twin = lineOf(content, 1, 2);
                twin.set(fld::fGyoNo, qint64(3));
                lineOf(content, 1, 3) = twin;
            }},
        {"削除 of marked lines",
            [](EstimateEditor& window, UiScript& ui) {
                markLines(window, 1, 2, 3);
                // Yes is queued for the confirmation the delete asks.
                ui.answer(MsgResult::Yes);
                choose(window, "Edit1", "Delete1");
            }},
        {"切り取り of marked lines",
            [](EstimateEditor& window, UiScript&) {
                markLines(window, 1, 3, 4);
                choose(window, "Edit1", "Cut1");
            }},
        {"貼り付け of copied lines",
            [](EstimateEditor& window, UiScript& ui) {
                markLines(window, 1, 2, 3);
                choose(window, "Edit1", "Copy1");
                goTo(window, 1, 4);
                ui.dialogs().on("FrmPst", [](QDialog& dialog) { return click(dialog, "Button1"); });
                choose(window, "Edit1", "Paste1");
            }},
        {"再計算 of an estimate whose line amount is wrong",
            [](EstimateEditor& window, UiScript& ui) {
                ui.dialogs().on(QStringLiteral("FrSai1"),
                    [](QDialog& dialog) { return click(dialog, "Button1"); });
                choose(window, "MnMitumori", "K11");
            },
            [](formats::EstimateContent& content) {
                lineOf(content, 1, 2).set(fld::fKin, QStringLiteral("1"));
            }},
        {"a code typed into a line",
            [](EstimateEditor& window, UiScript&) {
                goTo(window, 1, 2);
                // Typed through the grid cell, as a user types; if enterLine fails the case stops.
                ASSERT_TRUE(enterLine(window, 2, fld::fHinCD, QStringLiteral("1004")));
            }},
        {"a code picked in the material guide",
            [this](EstimateEditor& window, UiScript&) { pickFromMaterialGuide(window, 2); }},
        {"明細ﾌﾟﾛﾊﾟﾃｨ",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 2);
                ui.dialogs().on("FrMeiEd1", [](QDialog& dialog) {
                    // The item name is replaced in DbMei and the dialog closed with Button2.
                    box(dialog, "DbMei").setText(QStringLiteral("変えた品名"));
                    return click(dialog, "Button2");
                });
                choose(window, "MnMitumori", "MnMEdit");
            }},
    };
    for (const CommandCase& c : cases)
        expectChange(c);
}

TEST_F(ChangeMarkingTest, LayoutAndPrintSettingsMarkTheEstimateChanged)
{
    const CommandCase cases[] = {
        {"明細ﾍｯﾀﾞ選択",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 2);
                ui.dialogs().on("FrmPrh", [](QDialog& dialog) { return click(dialog, "BtnOk"); });
                choose(window, "MnMitumori", "MnHSet");
            }},
        {"明細ﾚｲｱｳﾄ",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 2);
                ui.dialogs().on("FrmLay", [](QDialog& dialog) {
                    auto& layouts = namedChild<QComboBox>(dialog, "CbLayout");
                    // The combo is set to its last entry before OK.
                    layouts.setCurrentIndex(layouts.count() - 1);
                    return click(dialog, "BtOk");
                });
                choose(window, "MnMitumori", "MnLayout");
            }},
        {"内訳を印刷しない",
            [](EstimateEditor& window, UiScript&) {
                goTo(window, 1, 2);
                choose(window, "MnMitumori", "MnPrtNo");
            }},
        {"全て印刷する",
            [](EstimateEditor& window, UiScript&) { choose(window, "MnMitumori", "A1"); },
            [](formats::EstimateContent& content) {
                // Only the third work item (index 2) differs from the demo, by this print flag;
                // at() throws if the demo has fewer than three work items.
                content.workItems.at(2).set(fld::fPrtFlg, qint64(1));
            }},
        {"条件名変更",
            [](EstimateEditor& window, UiScript& ui) {
                ui.dialogs().on("FrmJMei", [](QDialog& dialog) {
                    auto& grid = namedChild<controls::RecordGrid>(dialog, "DBGrd1");
                    // Row 1, column 1 of DBGrd1 is made current before OK.
                    grid.setCurrentIndex(grid.model()->index(1, 1));
                    return click(dialog, "BtnOk");
                });
                choose(window, "MnMitumori", "MnJyo");
            }},
        {"明細パターン 1 (its layout stored the first time)",
            [](EstimateEditor& window, UiScript&) {
                // The same command with pattern 0 is in the no-change test.
                goTo(window, 1, 2);
                choose(window, "MnMitumori", "MnPat1");
            }},
    };
    for (const CommandCase& c : cases)
        expectChange(c);
}

TEST_F(ChangeMarkingTest, BatchConversionsMarkTheEstimateChanged)
{
    // The first five cases share the answer built by conversion and differ only in menu item and
    // dialog.
    const CommandCase cases[] = {
        conversion("単価一括変換", "MnTanHen", "FrmTan1"),
        conversion("原価一括変換", "MnGenHen", "FrmTan1"),
        conversion("数量一括変換", "MnSuHen", "FrmTan2"),
        conversion("見積数量一括変換", "MnMSuHen", "FrmTan3"),
        conversion("原価数量一括変換", "MnGSuHen", "FrmTan3"),
        {"歩掛一括変換", conversion("", "MnKakeHen", "FrmTan4").run,
            [](formats::EstimateContent& content) {
                for (int gyoNo = 2; gyoNo <= 4; ++gyoNo)
                    lineOf(content, 1, gyoNo).set(fld::fKake, 0.5);
            }},
        {"発注先一括入力",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 2);
                ui.dialogs().on("FrEdHat", [](QDialog& dialog) {
                    box(dialog, "Edit1").setText(QStringLiteral("2"));
                    box(dialog, "Edit2").setText(QStringLiteral("4"));
                    // Supplier code 1 is the one the fixture's constructor added.
                    box(dialog, "EdHatCD").setText(QStringLiteral("1"));
                    return click(dialog, "Button2");
                });
                choose(window, "MnMitumori", "MnEdHat");
            }},
    };
    for (const CommandCase& c : cases)
        expectChange(c);
}

TEST_F(ChangeMarkingTest, CalculatorsAndSpecialLinesMarkTheEstimateChanged)
{
    const CommandCase cases[] = {
        {"雑材率１",
            [](EstimateEditor& window, UiScript&) {
                goTo(window, 1, 4, fld::fMTan);
                choose(window, "MnMitumori", "MnZai1");
            },
            [](formats::EstimateContent& content) {
                lineOf(content, 1, 2).set(fld::fRitsu1, qint64(10));
            }},
        {"労務費",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 4, fld::fMTan);
                ui.dialogs().on("FrmRoum1", [](QDialog& dialog) {
                    box(dialog, "Edit2").setText(QStringLiteral("2000"));
                    return click(dialog, "Button1");
                });
                choose(window, "MnMitumori", "MnRoum");
            },
            [](formats::EstimateContent& content) { lineOf(content, 1, 2).set(fld::fKake, 0.5); }},
        {"合計×％",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 4, fld::fMTan);
                ui.dialogs().on("FrmKei2", [](QDialog& dialog) {
                    // A percentage of 20 in Edit3.
                    box(dialog, "Edit3").setText(QStringLiteral("20"));
                    return click(dialog, "Button1");
                });
                choose(window, "MnMitumori", "MnKei");
            }},
        {"範囲×％",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 4, fld::fMTan);
                // The range 2 to 3 is answered first, then 10 % in FrmKei1.
                answerRange(ui, 2, 3);
                ui.dialogs().on("FrmKei1", [](QDialog& dialog) {
                    box(dialog, "Edit3").setText(QStringLiteral("10"));
                    return click(dialog, "Button1");
                });
                choose(window, "MnMitumori", "MnHaniP");
            }},
        valueCalculator("金額×％", "MnKinP"),
        valueCalculator("単価×％", "MnTanP"),
        valueCalculator("原価×％", "MnGenP"),
        valueCalculator("定価×％", "MnTeiP"),
        {"歩掛×", valueCalculator("", "MnKakeP").run,
            [](formats::EstimateContent& content) {
                lineOf(content, 1, 4).set(fld::fMKake1, 1.5);
            }},
        {"複合単価に変更",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 4, fld::fMTan);
                // FrChgFuku is accepted with Button1 unchanged.
                ui.dialogs().on(QStringLiteral("FrChgFuku"),
                    [](QDialog& dialog) { return click(dialog, "Button1"); });
                choose(window, "MnMitumori", "MnSelFuku");
            }},
        {"単価文字",
            [](EstimateEditor& window, UiScript&) {
                goTo(window, 1, 4, fld::fMTan);
                // No dialog is answered for this item.
                choose(window, "MnMitumori", "MnTMoji");
            }},
        specialLine("小計行", "MnSyou"),
        specialLine("消費税行", "MnZei"),
        specialLine("注釈行", "MnRem"),
        {"歩掛切換",
            [](EstimateEditor& window, UiScript& ui) {
                // The cursor goes to the 歩掛 column, which the prepared file adds to the layout.
                goTo(window, 1, 2, fld::fKake);
                ui.dialogs().on("FrSelKake", [](QDialog& dialog) {
                    // Row 2, column 1 of StrSelGrd1 is made current before OK.
                    namedChild<ui::StringGrid>(dialog, "StrSelGrd1").setCurrentCell(2, 1);
                    return click(dialog, "BtnOk");
                });
                choose(window, "MnMitumori", "MnKake");
            },
            [](formats::EstimateContent& content) {
                lineOf(content, 1, 2).set(fld::fMKake2, 0.5);
                // The new layout column is a copy of the last one, numbered one past the count
                // taken before the push (five rows give No 6) and pointed at the 歩掛 field, so goTo
                // finds a Kake column in the grid.
                formats::Row column = content.layoutRows.back();
                column.set(fld::fNo, qint64(content.layoutRows.size() + 1));
                column.set(fld::fFldName, QString::fromLatin1(fld::fKake));
                content.layoutRows.push_back(column);
            }},
    };
    for (const CommandCase& c : cases)
        expectChange(c);
}

TEST_F(ChangeMarkingTest, AmountsHeaderAndPrintSlotMarkTheEstimateChanged)
{
    const CommandCase cases[] = {
        {"金額設定",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 2);
                ui.dialogs().on("FrmKin", [](QDialog& dialog) {
                    box(dialog, "Edit2").setText(QStringLiteral("2000000"));
                    return click(dialog, "Button1");
                });
                choose(window, "MnMitumori", "MnKin");
            }},
        {"材料集計の単価変更",
            [](EstimateEditor& window, UiScript& ui) {
                // FrmJyou is answered before the page is shown and accepted without touching
                // anything.
                ui.dialogs().on("FrmJyou", [](QDialog&) { return int(QDialog::Accepted); });
                showPage(window, "Tbs4");
                MaterialTotalsGrid& grid = window.materialTotalsPage().grid();
                grid.setCurrentIndex(grid.model()->index(1, MtName)); // 仮囲い, 24 ｍ
                ui.dialogs().on("FrZaiTan1", [](QDialog& dialog) {
                    // The new price is typed into EdNewTan the way a user retypes it, then the
                    // dialog is accepted.
                    rova::test::retypeText(dialog, "EdNewTan", QStringLiteral("1500"));
                    return int(QDialog::Accepted);
                });
                // BtnTan1 sits on the window itself, not in a dialog.
                namedChild<QPushButton>(window, "BtnTan1").click();
            }},
        {"請求項目",
            [](EstimateEditor& window, UiScript& ui) {
                showPage(window, "Tbs1");
                ui.dialogs().on("FrSeikyu", [](QDialog& dialog) {
                    // DbZenSei gets 8000; the prepared file has PHyo "2" in the header first.
                    box(dialog, "DbZenSei").setText(QStringLiteral("8000"));
                    return click(dialog, "Button2");
                });
                namedChild<QPushButton>(window, "BtSei").click();
            },
            [](formats::EstimateContent& content) {
                content.header.set(fld::fPHyo, QStringLiteral("2"));
            }},
        {"印刷 to a file (the slot used goes to the header)",
            [this](EstimateEditor& window, UiScript& ui) {
                // The save dialog is answered with a PDF path in the work folder, so the print
                // goes to a file.
                ui.dialogs().answerFile(QStringLiteral("SaveDialog"),
                    QDir(workFolder()).filePath(QStringLiteral("p.pdf")));
                ui.dialogs().on("FrmPg1", [](QDialog& dialog) {
                    // The dialog is shown before its controls are driven; slot 0 of ListBox1 is
                    // chosen and cbOut ticked before BtnPrt is clicked.
                    dialog.show();
                    namedChild<QListWidget>(dialog, "ListBox1").setCurrentRow(0);
                    namedChild<QCheckBox>(dialog, "cbOut").setChecked(true);
                    namedChild<QPushButton>(dialog, "BtnPrt").click();
                    // The dialog itself returns Rejected, so any change must come from the print
                    // alone.
                    return int(QDialog::Rejected);
                });
                choose(window, "MnFile", "PrintSetup1");
            },
            [](formats::EstimateContent& content) { content.header.set(fld::fPPatNo, QString()); }},
    };
    for (const CommandCase& c : cases)
        expectChange(c);
}

// A copy is made from the estimate as it stands: its source stays as it was. The carried-over
// invoice counts as changed; its close asks to save.
TEST_F(ChangeMarkingTest, CopiesLeaveTheirSourceUnchanged)
{
    // The source and the copy must be the only two editor windows, the copy being the last; a
    // changed copy is closed answering No so nothing is saved, an unchanged one is closed without
    // a question.
    const auto copyOf = [this](EstimateEditor& source, UiScript& ui, bool changed) {
        ASSERT_EQ(main->editorWindows().size(), 2);
        EstimateEditor& copy = *main->editorWindows().last();
        ASSERT_NE(&copy, &source);
        EXPECT_EQ(copy.document().isModified(), changed);
        if (changed) {
            closeAnswering(copy, MsgResult::No, ui);
        } else {
            QWidget* frame = copy.parentWidget();
            EXPECT_TRUE(frame->close());
            delete frame;
        }
    };
    // These run through expectNoChange: the source must stay unchanged and its close must ask
    // nothing.
    const CommandCase cases[] = {
        {"見積書を複製",
            [copyOf](EstimateEditor& window, UiScript& ui) {
                choose(window, "Edit1", "MnCopy2");
                copyOf(window, ui, false);
            }},
        {"請求繰越処理",
            [copyOf](EstimateEditor& window, UiScript& ui) {
                ui.dialogs().on("FrKuri1", [](QDialog& dialog) { return click(dialog, "BtOk"); });
                choose(window, "MnMitumori", "MnKuri");
                copyOf(window, ui, true);
            },
            [](formats::EstimateContent& content) {
                // The header gets PHyo "2" before the carry-over.
                content.header.set(fld::fPHyo, QStringLiteral("2"));
            }},
    };
    for (const CommandCase& c : cases)
        expectNoChange(c);
}

TEST_F(ChangeMarkingTest, ACommandThatChangesNothingLeavesTheEstimateUnchanged)
{
    // Each case repeats a command from the change tests on a file where it finds nothing to do,
    // and must leave the estimate unchanged and the close silent.
    const CommandCase cases[] = {
        {"opening and closing", [](EstimateEditor&, UiScript&) {}},
        {"ｿｰﾄ of lines in order",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 2);
                // The demo's lines are already in order, unlike the prepared file of the sort in
                // the change tests.
                answerRange(ui, 2, 4);
                ui.dialogs().on(
                    "FrmSort1", [](QDialog& dialog) { return click(dialog, "Button1"); });
                choose(window, "MnMitumori", "SMnSort1");
            }},
        {"単価一括変換 by 100 %",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 2);
                ui.dialogs().on("FrmTan1", [](QDialog& dialog) {
                    // Edit3 is left as the dialog sets it, which the case name takes as 100 %.
                    box(dialog, "Edit1").setText(QStringLiteral("2"));
                    box(dialog, "Edit2").setText(QStringLiteral("4"));
                    return click(dialog, "Button2");
                });
                choose(window, "MnMitumori", "MnTanHen");
            }},
        {"金額表示",
            [](EstimateEditor& window, UiScript& ui) {
                ui.dialogs().on(
                    QStringLiteral("FrmKinH"), [](QDialog&) { return int(QDialog::Rejected); });
                choose(window, "MnMitumori", "K6");
            }},
        {"明細パターン 0 again",
            [](EstimateEditor& window, UiScript&) {
                goTo(window, 1, 2);
                choose(window, "MnMitumori", "MnPat0");
            }},
        {"再計算 of an estimate that agrees with its lines",
            [](EstimateEditor& window, UiScript& ui) {
                // On the plain demo the amounts already agree with the lines, so recalculation has
                // nothing to correct.
                ui.dialogs().on(QStringLiteral("FrSai1"),
                    [](QDialog& dialog) { return click(dialog, "Button1"); });
                choose(window, "MnMitumori", "K11");
            }},
        {"数量0の明細行を削除 without such lines",
            [](EstimateEditor& window, UiScript& ui) {
                goTo(window, 1, 2);
                // The plain demo has no line with quantity 0, so the delete finds nothing.
                ui.dialogs().on("FrDelMei", [](QDialog& dialog) { return click(dialog, "BtOk"); });
                choose(window, "Edit1", "M1");
            }},
    };
    for (const CommandCase& c : cases)
        expectNoChange(c);
}

} // namespace
} // namespace rova::editor::test
