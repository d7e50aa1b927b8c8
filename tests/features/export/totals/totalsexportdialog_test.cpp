// The purchase-order and material-totals text export dialogs over an editor window's
// material totals page: when their commands are offered, the start lists, the file of each
// kind through 出力 with the same bytes from estimate-tool export, the settings files, and
// the mail of either export.
#include "../exporttestsupport.h"

#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "features/editor/window/estimateeditor.h"
#include "features/export/totals/totalsexportdialog.h"
#include "formats/demoestimate.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/text/cp932.h"
#include "platform/ui/stringgrid.h"
#include "support/filebytes.h"
#include "support/mainwindowfixture.h"
#include "support/namedchild.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace rova;
using namespace rova::exports;
using namespace Qt::StringLiterals;

namespace {

using editor::EstimateEditor;

// Every test opens the demo estimate, written as 見本.qi6 with each line's fHatCD set to 1, in a
// settled editor window of a shown main window; supplier 1 is added first, so choosing index 1 in
// CbHat gives the purchase order a supplier. UiScript answers the dialogs and messages a command
// opens, and MailCapture collects the mails and mailto: links.
class TotalsExportDialogTest : public editor::test::MainWindowTest {
protected:
    void SetUp() override
    {
        formats::EstimateContent content = formats::demoEstimate();
        // Every line names supplier code 1, the same number addSupplier registers below.
        for (formats::Row& line : content.lines)
            line.set(fld::fHatCD, qint64(1));
        addSupplier(1, {});
        main = showMain();
        window = &editor::test::openSettled(*main, writeEstimate(u"見本.qi6"_s, content));
    }
    void TearDown() override
    {
        // Clears the modified flag, so the window is torn down as unmodified whatever the test
        // changed in it.
        window->document().setModified(false);
    }

    /// In the per-user folder the main window is given.
    QString orderSettings() const
    {
        // Checked for existence after a save, so a test can tell whether the dialog stored its
        // choices for that attempt.
        return QDir(options().writableFolder).filePath(u"ExpHat30.dat"_s);
    }
    QString totalsSettings() const
    {
        // The material totals keep their choices in the folder of the work alias, not in the
        // per-user folder the purchase order uses.
        return QDir(dbm->AliasPath(QString::fromLatin1(model::schema::kWorkAlias)))
            .filePath(u"ExpZai50.dat"_s);
    }

    void showTotalsPage()
    {
        // The FrmJyou dialog that showing the page may open is accepted, so the page switch goes
        // ahead without a prompt.
        ui.dialogs().on(u"FrmJyou"_s, [](QDialog&) { return int(QDialog::Accepted); });
        editor::test::showPage(*window, "Tbs4");
    }
    /// The editor's ﾌｧｲﾙ menu as it opens: whether MnExp2 and MnExp3 are offered.
    std::pair<bool, bool> exportItemsOffered() const
    {
        auto& file = rova::test::namedChild<QMenu>(*window, "MnFile");
        // Emitting aboutToShow runs what the menu does as it opens, so the enabled states read
        // below are the ones a user would see.
        emit file.aboutToShow();
        const auto offered = [&](const char* name) {
            return rova::test::namedChild<QAction>(*window, name).isEnabled();
        };
        return {offered("MnExp2"), offered("MnExp3")};
    }
    void trigger(const char* name) { rova::test::namedChild<QAction>(*window, name).trigger(); }

    /// Lets `drive` work the dialog `name` the next command opens.
    void onDialog(const char* name, const std::function<void(TotalsExportDialog&)>& drive)
    {
        // The handler is keyed by the dialog's object name and returns the dialog's own result
        // after `drive`, so the command sees the dialog closed the way the script left it.
        ui.dialogs().on(QString::fromLatin1(name), [drive](QDialog& d) {
            // Showing the dialog first lets `drive` test isVisible to tell whether a button closed
            // it.
            d.show();
            // A dialog of another class makes the reference dynamic_cast throw std::bad_cast.
            drive(dynamic_cast<TotalsExportDialog&>(d));
            return d.result();
        });
    }

    template <class W> static W& child(QDialog& d, const char* name)
    {
        return *d.findChild<W*>(QString::fromLatin1(name));
    }
    static void chooseKind(QDialog& d, EstimateExportKind kind)
    {
        // The radio buttons are taken in child order, and the enum's value is used as the index,
        // so the order of EstimateExportKind must match the order of the buttons.
        child<QWidget>(d, "rKind").findChildren<QRadioButton*>().at(int(kind))->click();
    }
    /// Adds row `row` of the source list `source` by a double click.
    static void addSourceRow(QDialog& d, const char* source, int row)
    {
        auto& grid = child<ui::StringGrid>(d, source);
        const QModelIndex index = grid.model()->index(row, 0);
        // Scrolling first puts the row inside the viewport, so the centre of its visual rectangle
        // is a point the clicks can reach.
        grid.scrollTo(index);
        const QPoint centre = grid.visualRect(index).center();
        // The single click selects the row before the double click adds it.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre);
    }

    /// The file `estimate-tool export` writes for `format` with the lists of `settings`.
    QByteArray toolOutput(const QStringList& format, const QString& settings, const QString& out)
    {
        QProcess tool;
        // Runs the command-line tool on the same 見本.qi6 with the format arguments and the settings
        // file the dialog saved, so its output can be compared byte for byte.
        tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
            QStringList{u"export"_s, QDir(estimatesFolder()).filePath(u"見本.qi6"_s), out,
                u"--format"_s}
                + format + QStringList{u"--options"_s, settings});
        // Up to 120 seconds are allowed; on a nonzero exit code the tool's error output is shown
        // with the failure.
        EXPECT_TRUE(tool.waitForFinished(120000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        return rova::test::readFile(out);
    }

    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main;
    EstimateEditor* window = nullptr;
    exporttest::MailCapture captured;
    // mails and links are references into `captured`, so they show whatever the capture recorded
    // up to that point.
    QList<QStringList>& mails = captured.mails;
    QList<QUrl>& links = captured.links;
};

} // namespace

TEST_F(TotalsExportDialogTest, ThePurchaseOrderNeedsASupplierAndWritesWhatTheToolWrites)
{
    // Neither export is offered on the cover page; on the totals page the material totals are
    // offered at once, and the purchase order only after a supplier is chosen.
    EXPECT_EQ(exportItemsOffered(), std::pair(false, false)) << "the cover page is shown";
    showTotalsPage();
    EXPECT_EQ(exportItemsOffered(), std::pair(false, true)) << "no supplier chosen";
    rova::test::namedChild<QComboBox>(*window, "CbHat").setCurrentIndex(1);
    EXPECT_EQ(exportItemsOffered(), std::pair(true, true));

    // Given without an extension; the dialog appends the kind's extension, which is why the file
    // is read as typed + ".csv" below.
    const QString typed = temp.file(u"order"_s);
    onDialog("FrmExp2", [&](TotalsExportDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"発注書ﾃｷｽﾄ出力"_s);
        EXPECT_EQ(child<ui::StringGrid>(d, "InGrd2").rowCount(), 36);
        EXPECT_EQ(child<ui::StringGrid>(d, "InGrd1").rowCount(), 21);
        // The chosen header list starts with a numbered but empty row 1.
        EXPECT_EQ(child<ui::StringGrid>(d, "ExpGrd2").rowTexts(1), (QStringList{u"1"_s, {}, {}}));
        // The purchase order offers three kinds, one fewer than the four the material totals test
        // goes through.
        EXPECT_EQ(child<QWidget>(d, "rKind").findChildren<QRadioButton*>().size(), 3);
        for (const int row : {12, 23, 25}) // 見積No., 見積金額, 工事名
            addSourceRow(d, "InGrd2", row);
        // Each added row is appended in order with its number, label and code, so the second
        // addition, 見積金額, lands on row 2 with code 14.
        EXPECT_EQ(child<ui::StringGrid>(d, "ExpGrd2").rowTexts(2),
            (QStringList{u"2"_s, u"見積金額"_s, u"14"_s}));
        child<QTabWidget>(d, "PgCtrl1").setCurrentIndex(1);
        for (const int row : {1, 4, 6, 7, 10, 12, 16}) // 行番号 品ｺｰﾄﾞ 品名 見積数量 単価 金額 工数
            addSourceRow(d, "InGrd1", row);
        chooseKind(d, EstimateExportKind::Csv);
        rova::test::screenshotIfAsked(d, u"purchase-order-export-dialog"_s);
        // With the save dialog cancelled, OK leaves the dialog open and writes no settings file;
        // settings are stored only once a file name is given.
        ui.dialogs().reject(u"SaveDialog"_s);
        child<QPushButton>(d, "BtnOk").click();
        EXPECT_TRUE(d.isVisible()) << "a cancelled name keeps the dialog";
        EXPECT_FALSE(QFile::exists(orderSettings()));
        ui.dialogs().answerFile(u"SaveDialog"_s, typed);
        child<QPushButton>(d, "BtnOk").click();
        EXPECT_FALSE(d.isVisible()) << "the purchase order closes after its file";
    });
    trigger("MnExp2");
    const QByteArray written = rova::test::readFile(typed + u".csv"_s);
    const QStringList lines = text::fromCp932(written).split(u"\r\n"_s);
    ASSERT_GE(lines.size(), 5);
    // Column 6 of the last material totals row is compared with its thousands separators removed,
    // since CSV writes the amount as a plain number.
    EXPECT_EQ(lines[1], window->materialTotalsRows().back()[6].remove(u','))
        << "見積金額 without separators in CSV";
    EXPECT_TRUE(lines[3].startsWith(u"1,"_s)) << lines[3].toStdString();
    ASSERT_TRUE(QFile::exists(orderSettings())) << "kept in the per-user folder";
    // The tool gets format order-csv and supplier 1 with the settings file the dialog stored, and
    // must produce the same bytes.
    EXPECT_EQ(toolOutput({u"order-csv"_s, u"--supplier"_s, u"1"_s}, orderSettings(),
                  temp.file(u"tool.csv"_s)),
        written);
}

TEST_F(TotalsExportDialogTest, TheMaterialTotalsStayOpenForEveryKindAsTheToolWritesIt)
{
    showTotalsPage();
    // Each kind is paired with the tool's format name and the extension the dialog appends to a
    // name typed without one.
    const std::tuple<EstimateExportKind, const char*, const char*> kinds[] = {
        {EstimateExportKind::Tab, "totals-tab", ".txt"},
        {EstimateExportKind::Csv, "totals-csv", ".csv"},
        {EstimateExportKind::Html, "totals-html", ".htm"},
        {EstimateExportKind::Fields, "totals-xlsx", ".xlsx"}};
    onDialog("FrmExp3", [&](TotalsExportDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"材料集計表ﾃｷｽﾄ出力"_s);
        // Unlike the purchase order's start lists, the material totals start with every header
        // item and every detail item chosen.
        EXPECT_EQ(child<ui::StringGrid>(d, "ExpGrd2").rowCount(), 35) << "every header item";
        EXPECT_EQ(child<ui::StringGrid>(d, "ExpGrd1").rowCount(), 20) << "every detail item";
        rova::test::screenshotIfAsked(d, u"material-totals-export-dialog"_s);
        for (const auto& [kind, format, extension] : kinds) {
            chooseKind(d, kind);
            ui.dialogs().answerFile(u"SaveDialog"_s, temp.file(QString::fromLatin1(format)));
            // Each OK writes one file and leaves the dialog open, so the loop writes all four
            // kinds in one session before the dialog is rejected.
            child<QPushButton>(d, "BtnOk").click();
            EXPECT_TRUE(d.isVisible()) << "the dialog stays for another file";
        }
        d.reject();
    });
    // Opened from the page's BtnTxt1 button rather than from the menu.
    rova::test::namedChild<QPushButton>(*window, "BtnTxt1").click();
    for (const auto& [kind, format, extension] : kinds) {
        const QString written = temp.file(QString::fromLatin1(format) + QString::fromLatin1(extension));
        ASSERT_TRUE(QFile::exists(written)) << format;
        const QString fromTool = temp.file(u"tool-"_s + QString::fromLatin1(format));
        // The tool reads the settings file stored after the last kind, while its format is given
        // explicitly for each kind.
        const QByteArray toolBytes
            = toolOutput({QString::fromLatin1(format)}, totalsSettings(), fromTool);
        if (kind == EstimateExportKind::Fields) {
            // For the workbook only these four parts of the two archives are compared, not the
            // archive bytes as a whole.
            for (const QString& part : {u"xl/worksheets/sheet1.xml"_s,
                     u"xl/worksheets/sheet2.xml"_s, u"xl/sharedStrings.xml"_s, u"xl/workbook.xml"_s})
                EXPECT_EQ(exporttest::xlsxPart(fromTool, part), exporttest::xlsxPart(written, part)) << part.toStdString();
            EXPECT_TRUE(exporttest::xlsxPart(written, u"xl/workbook.xml"_s).contains("材料集計"));
            // The cell holding 67200 must be typed as a number and shown as 67,200, so a
            // spreadsheet can sum it.
            EXPECT_TRUE(exporttest::xlsxTypesNumber(
                written, u"xl/worksheets/sheet2.xml"_s, "67200", "67,200"))
                << "an amount goes in as a number a user can sum";
            continue;
        }
        EXPECT_EQ(toolBytes, rova::test::readFile(written)) << format;
    }
    const QString tab = text::fromCp932(rova::test::readFile(temp.file(u"totals-tab.txt"_s)));
    // The tab text starts with the estimate's fMisNo2 header value on its own CRLF line.
    EXPECT_TRUE(tab.startsWith(headerValue(window->key(), fld::fMisNo2) + u"\r\n"_s));
    EXPECT_TRUE(text::fromCp932(rova::test::readFile(totalsSettings())).startsWith(u"3,1\r\n"_s));
}

// Both exports take the extension and the writer from the kind alone, whatever file type is
// picked in the save dialog, and a name typed with an extension keeps it when the type is
// picked after it.
TEST_F(TotalsExportDialogTest, TheKindAloneDecidesWhateverFileTypeIsPicked)
{
    using When = ui::DialogScript::TypeChosen;
    showTotalsPage();
    rova::test::namedChild<QComboBox>(*window, "CbHat").setCurrentIndex(1);
    // Each case gives the kind, the name typed, the file type picked in the save dialog, whether
    // it is picked before or after the name, and the one file that must appear, e.g. Tab with "E"
    // and ｴｸｾﾙﾌｧｲﾙ picked first writes E.txt, the kind's extension rather than the type's.
    const struct {
        const char* dialog;
        const char* command;
        exporttest::TypedSave save;
    } cases[] = {
        {"FrmExp3", "MnExp3",
            {EstimateExportKind::Tab, "E", "ｴｸｾﾙﾌｧｲﾙ", When::BeforeName, "E.txt"}},
        {"FrmExp3", "MnExp3",
            {EstimateExportKind::Html, "y.csv", "webﾍﾟｰｼﾞ", When::AfterName, "y.csv"}},
        {"FrmExp2", "MnExp2",
            {EstimateExportKind::Csv, "B", "webﾍﾟｰｼﾞ", When::BeforeName, "B.csv"}},
        {"FrmExp2", "MnExp2",
            {EstimateExportKind::Html, "x.csv", "ﾃｷｽﾄ", When::AfterName, "x.csv"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.save.typed);
        // Each case writes into its own fresh folder named after the dialog and the expected file,
        // so expectOnlyWritten sees nothing left by another case.
        const QString folder = temp.file(
            QString::fromLatin1(c.dialog) + u"-"_s + QString::fromLatin1(c.save.written));
        QDir().mkpath(folder);
        onDialog(c.dialog, [&](TotalsExportDialog& d) {
            chooseKind(d, c.save.kind);
            exporttest::typeSave(ui.dialogs(), folder, c.save);
            child<QPushButton>(d, "BtnOk").click();
            // FrmExp3 stays open after writing and is closed here; FrmExp2 has already closed
            // itself.
            if (d.isVisible())
                d.reject(); // the material totals stay for another file
        });
        trigger(c.command);
        exporttest::expectOnlyWritten(folder, c.save);
    }
}

TEST_F(TotalsExportDialogTest, EitherExportGoesByMailAsBodyOrAttachment)
{
    showTotalsPage();
    // Button1 is pressed with the mail choice as the dialog starts, which sends the text as a
    // message body.
    ui.dialogs().on(u"FrSelMail"_s, [](QDialog& c) {
        c.findChild<QPushButton*>(u"Button1"_s)->click();
        return c.result();
    });
    onDialog("FrmExp3", [&](TotalsExportDialog& d) {
        chooseKind(d, EstimateExportKind::Fields);
        child<QPushButton>(d, "BtnMail").click();
        EXPECT_FALSE(d.isVisible()) << "closed once the mail program opened";
    });
    trigger("MnExp3");
    ASSERT_EQ(links.size(), 1) << "a body goes as a mailto: link";
    // The mailto: query is taken fully encoded and percent-decoded to read the body text.
    const QString body = QUrl::fromPercentEncoding(links[0].query(QUrl::FullyEncoded).toUtf8());
    EXPECT_TRUE(body.contains(u","_s)) << "the workbook kind mails comma text";
    EXPECT_FALSE(body.contains(u"\t"_s));

    // The purchase order needs a supplier before MnExp2 is offered.
    rova::test::namedChild<QComboBox>(*window, "CbHat").setCurrentIndex(1);
    ui.dialogs().on(u"FrSelMail"_s, [](QDialog& c) {
        // The second radio button of RbMail sends the export as an attachment instead of a body.
        c.findChild<QWidget*>(u"RbMail"_s)->findChildren<QRadioButton*>().at(1)->click();
        c.findChild<QPushButton*>(u"Button1"_s)->click();
        return c.result();
    });
    onDialog("FrmExp2", [&](TotalsExportDialog& d) {
        // Attaching writes a file first, so the save dialog is answered with a name without
        // extension; the attachment is that name with .txt added.
        ui.dialogs().answerFile(u"SaveDialog"_s, temp.file(u"mailed"_s));
        child<QPushButton>(d, "BtnMail").click();
    });
    trigger("MnExp2");
    ASSERT_EQ(mails.size(), 1);
    // Only the arguments from --attach onward are compared, the file passed after it.
    EXPECT_EQ(mails[0].mid(mails[0].indexOf(u"--attach"_s)),
        (QStringList{u"--attach"_s, temp.file(u"mailed.txt"_s)}));
}

// An estimate whose header is gone from the work tables: 出力 writes nothing and says so, and
// the material totals keep the choices the user made all the same.
TEST_F(TotalsExportDialogTest, AMissingHeaderWritesNothingButTheChoicesAreKept)
{
    showTotalsPage();
    onDialog("FrmExp3", [&](TotalsExportDialog& d) {
        chooseKind(d, EstimateExportKind::Csv);
        {
            db::Table header(dbm->workSession());
            documents::OpenWorkTable(header, model::schema::kHeaderTable);
            ASSERT_TRUE(header.findKey({window->key()}));
            header.deleteRecord();
        }
        ui.dialogs().answerFile(u"SaveDialog"_s, temp.file(u"totals"_s));
        // Answers the failure message that OK brings up.
        ui.answer(ui::MsgResult::Ok);
        child<QPushButton>(d, "BtnOk").click();
        d.reject();
    });
    trigger("MnExp3");
    EXPECT_EQ(ui.onlyMessage(), u"\r\nファイルの出力に失敗しました。"_s);
    EXPECT_FALSE(QFile::exists(temp.file(u"totals.csv"_s)));
    ASSERT_TRUE(QFile::exists(totalsSettings()));
    // The settings file is written despite the failure, starting with the values of the choices
    // made here.
    EXPECT_TRUE(text::fromCp932(rova::test::readFile(totalsSettings())).startsWith(u"1,"_s));
}
