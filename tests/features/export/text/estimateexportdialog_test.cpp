// The estimate text export dialog over an editor window: its start lists and list handling,
// a file of every kind through 出力 with the same bytes from estimate-tool export, the
// settings file, and the mail of the export and of the estimate file.
#include "../exporttestsupport.h"

#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/window/estimateeditor.h"
#include "features/export/text/estimateexportdialog.h"
#include "features/export/text/exportlistpage.h"
#include "formats/demoestimate.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/text/cp932.h"
#include "platform/ui/mailsending.h"
#include "platform/ui/stringgrid.h"
#include "shell/estimateexportsource.h"
#include "support/filebytes.h"
#include "support/mainwindowfixture.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QUrlQuery>

using namespace rova;
using namespace rova::exports;
using namespace Qt::StringLiterals;

namespace {

using editor::EstimateEditor;

// Each test starts with the main window open and the demo estimate 見本.qi6 settled in an editor
// window. The `captured` member swaps the mail program and the shell open handler for the test's
// lifetime, so nothing leaves the machine.
class EstimateExportDialogTest : public editor::test::MainWindowTest {
protected:
    void SetUp() override
    {
        main = showMain();
        window = &editor::test::openSettled(
            *main, writeEstimate(u"見本.qi6"_s, formats::demoEstimate()));
    }

    // The save callback counts its calls in `saves` and returns `savedFile`. An empty optional
    // stands for a save the user cancelled.
    EstimateExportSource source()
    {
        return shell::estimateExportSource(*window, [this]() -> std::optional<QString> {
            ++saves;
            return savedFile;
        });
    }

    /// Opens the dialog as 見積書ﾃｷｽﾄ出力 does and lets `drive` work it.
    void exportWith(const std::function<void(EstimateExportDialog&)>& drive)
    {
        // The handler has to be registered before `showEstimateExportDialog`, because the dialog
        // runs modally and `drive` only gets control inside it. `opened` catches a command that
        // returns without showing the dialog.
        bool opened = false;
        ui.dialogs().on("FrmExp", [&](QDialog& d) {
            opened = true;
            d.show();
            drive(dynamic_cast<EstimateExportDialog&>(d));
            // `drive` closes the dialog by accepting or rejecting it, so its result is final by
            // then.
            return d.result();
        });
        showEstimateExportDialog(*dbm, source(), window);
        EXPECT_TRUE(opened);
    }

    // The dialog saves its choices here only when it writes a file, so several tests check whether
    // this file exists to tell whether the choices were saved.
    QString settingsFile() const
    {
        return QDir(dbm->AliasPath(QString::fromLatin1(model::schema::kWorkAlias)))
            .filePath(u"ExpMei50.dat"_s);
    }

    template <class W> static W* child(QDialog& d, const char* name)
    {
        return d.findChild<W*>(QString::fromLatin1(name));
    }
    static ui::StringGrid& grid(QDialog& d, const char* name)
    {
        return *child<ui::StringGrid>(d, name);
    }
    static void chooseKind(QDialog& d, EstimateExportKind kind)
    {
        // This takes the radio button at position `int(kind)`, so it relies on the buttons
        // standing in the enum's order: Tab, Csv, Html, Fields.
        child<QWidget>(d, "rKind")->findChildren<QRadioButton*>().at(int(kind))->click();
    }

    /// The file `estimate-tool export` writes for `format` with the dialog's saved lists.
    QByteArray toolOutput(const QString& format, const QString& out)
    {
        // `--options` makes the tool read the lists the dialog saved. The tool must therefore run
        // after the dialog's export for both to use the same choices. The wait allows up to 120 s.
        QProcess tool;
        tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
            {u"export"_s, QDir(estimatesFolder()).filePath(u"見本.qi6"_s), out, u"--format"_s,
                format, u"--options"_s, settingsFile()});
        EXPECT_TRUE(tool.waitForFinished(120000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        return test::readFile(out);
    }

    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main;
    EstimateEditor* window = nullptr;
    // `captured` is declared before the three references below, so they bind to an object that is
    // already constructed.
    exporttest::MailCapture captured;
    QString& mailEntry = captured.mailEntry;
    QList<QStringList>& mails = captured.mails;
    QList<QUrl>& links = captured.links;
    int saves = 0;
    std::optional<QString> savedFile;
};

QString bodyOf(const QUrl& link)
{
    // The query is read fully encoded so that a `&` or `=` inside the body cannot split it into
    // items. The body is percent-decoded only after its value has been taken out.
    const QUrlQuery query(link.query(QUrl::FullyEncoded));
    return QUrl::fromPercentEncoding(query.queryItemValue(u"body"_s, QUrl::FullyEncoded).toUtf8());
}

} // namespace

TEST_F(EstimateExportDialogTest, StartListsAndTheirHandling)
{
    exportWith([&](EstimateExportDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"見積書ﾃｷｽﾄ出力設定"_s);
        // Both header grids have a title row plus 39 start items, which gives 40 rows; cell (1,
        // 39) is the last item's label.
        EXPECT_EQ(grid(d, "InGrd2").rowCount(), 40);
        EXPECT_EQ(grid(d, "ExpGrd2").rowCount(), 40);
        EXPECT_EQ(grid(d, "ExpGrd2").cells(1, 39), u"定価金額"_s);
        ui::StringGrid& lineFields = grid(d, "InGrd1");
        QStringList offered;
        // Row 0 is the title row, so the offered fields are read from row 1. Index 6 in `offered`
        // is therefore grid row 7, which is used below.
        for (int row = 1; row < lineFields.rowCount(); ++row)
            offered << lineFields.cells(0, row);
        EXPECT_EQ(offered.first(), u"工事項目No"_s);
        EXPECT_TRUE(offered.contains(u"名称"_s)) << "labels lose their spaces";
        EXPECT_EQ(offered.indexOf(u"発注先名"_s), offered.indexOf(u"発注"_s) + 1);
        EXPECT_FALSE(offered.contains(u"画像"_s));
        EXPECT_TRUE(d.choices().cover);
        EXPECT_EQ(d.choices().kind, EstimateExportKind::Tab);
        rova::test::screenshotIfAsked(d, u"estimate-export-dialog"_s);

        // 見積No. is in the list already: adding it again changes nothing.
        ui::StringGrid& header = grid(d, "InGrd2");
        // Row 1 of InGrd2 is 見積No., which is already in ExpGrd2, so Add leaves the row count at
        // 40.
        header.setCurrentCell(1, 0);
        child<QPushButton>(d, "BtnAdd")->click();
        EXPECT_EQ(grid(d, "ExpGrd2").rowCount(), 40);

        // Dragging row 3 by its position cell onto row 1 renumbers the list.
        ui::StringGrid& output = grid(d, "ExpGrd2");
        const auto cellCentre = [&](int row) {
            return output.visualRect(output.model()->index(row, 0)).center();
        };
        // The press is on row 3 and the release on row 1. The item from row 3 takes position 1,
        // the old row 1 moves down to 2, and column 0 is renumbered after the move.
        QTest::mousePress(output.viewport(), Qt::LeftButton, {}, cellCentre(3));
        QTest::mouseRelease(output.viewport(), Qt::LeftButton, {}, cellCentre(1));
        EXPECT_EQ(output.rowTexts(1), (QStringList{u"1"_s, u"提出先ｸﾞﾙｰﾌﾟNo."_s, u"fGrpCD"_s}));
        EXPECT_EQ(output.rowTexts(2), (QStringList{u"2"_s, u"見積No."_s, u"fMisNo2"_s}));

        // The only row of a list deleted leaves one empty row numbered 1.
        child<QTabWidget>(d, "PgCtrl1")->setCurrentIndex(1);
        ui::StringGrid& details = grid(d, "ExpGrd1");
        EXPECT_EQ(details.cells(1, 1), u"行"_s);
        // This deletes row 1 until only the title row and one item are left. The ASSERT stops the
        // loop as soon as a Delete fails to remove a row, and prints the row that stayed.
        for (int rows = details.rowCount(); rows > 2; --rows) {
            details.setCurrentCell(1, 1);
            child<QPushButton>(d, "BtnDel")->click();
            ASSERT_EQ(details.rowCount(), rows - 1) << details.rowTexts(1).join(u'|').toStdString();
        }
        // Deleting the last item does not remove the row. It blanks the row, renumbers it 1 and
        // disables Delete.
        details.setCurrentCell(1, 1);
        child<QPushButton>(d, "BtnDel")->click();
        EXPECT_EQ(details.rowTexts(1), (QStringList{u"1"_s, {}, {}}));
        EXPECT_FALSE(child<QPushButton>(d, "BtnDel")->isEnabled());
        const QModelIndex name = lineFields.model()->index(7, 0);
        lineFields.scrollTo(name);
        const QPoint centre = lineFields.visualRect(name).center();
        // The single click selects row 7 (名称) and the double click adds it. The new item fills the
        // empty row instead of being appended after it, which turns Delete back on.
        QTest::mouseClick(lineFields.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(lineFields.viewport(), Qt::LeftButton, {}, centre);
        EXPECT_EQ(lineFields.currentRow(), 7);
        EXPECT_EQ(details.rowTexts(1), (QStringList{u"1"_s, u"名称"_s, u"fMei"_s}));
        EXPECT_TRUE(child<QPushButton>(d, "BtnDel")->isEnabled());
        // Rejecting the dialog writes no file and no settings.
        d.reject();
    });
}

TEST_F(EstimateExportDialogTest, EveryKindWritesTheFileTheToolWritesToo)
{
    const std::tuple<EstimateExportKind, const char*, const char*> kinds[] = {
        {EstimateExportKind::Tab, "tab", ".txt"}, {EstimateExportKind::Csv, "csv", ".csv"},
        {EstimateExportKind::Html, "html", ".htm"}, {EstimateExportKind::Fields, "fields", ".xlsx"}};
    for (const auto& [kind, format, extension] : kinds) {
        // The typed name carries no extension, so the dialog has to add the kind's extension
        // itself (checked at `written`).
        const QString typed = temp.file(QString::fromLatin1(format));
        exportWith([&](EstimateExportDialog& d) {
            chooseKind(d, kind);
            // The answer is queued before the click, because the save dialog opens modally inside
            // the click.
            ui.dialogs().answerFile(u"SaveDialog"_s, typed);
            child<QPushButton>(d, "BtnOk")->click();
            EXPECT_FALSE(d.isVisible());
        });
        const QString written = typed + QString::fromLatin1(extension);
        ASSERT_TRUE(QFile::exists(written)) << "the kind's extension is given inside the dialog";
        const QString fromTool = temp.file(u"tool-"_s + QString::fromLatin1(format));
        const QByteArray toolBytes = toolOutput(QString::fromLatin1(format), fromTool);
        // For the workbook the listed XML parts are compared one by one rather than the whole
        // file's bytes.
        if (kind == EstimateExportKind::Fields) {
            for (const QString& part : {u"xl/worksheets/sheet1.xml"_s, u"xl/worksheets/sheet2.xml"_s,
                     u"xl/sharedStrings.xml"_s, u"xl/workbook.xml"_s})
                EXPECT_EQ(exporttest::xlsxPart(fromTool, part), exporttest::xlsxPart(written, part)) << part.toStdString();
            EXPECT_TRUE(exporttest::xlsxPart(written, u"xl/workbook.xml"_s).contains("件名"));
            // 732850 has to be stored as a cell number and not as the shared string "732,850".
            EXPECT_TRUE(exporttest::xlsxTypesNumber(
                written, u"xl/worksheets/sheet2.xml"_s, "732850", "732,850"))
                << "an amount goes in as a number a user can sum";
            continue;
        }
        const QByteArray bytes = test::readFile(written);
        EXPECT_EQ(toolBytes, bytes) << format;
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    }
    // This file is read after the loop's last export, Fields, which is kind 3. So the file reads
    // "3,1" for kind 3 with the cover on, then block 1040: 1000 plus 40 columns, the 項目名 label
    // column and the 39 start items.
    const QString settings = text::fromCp932(test::readFile(settingsFile()));
    EXPECT_TRUE(settings.startsWith(u"3,1\r\n1040\r\n項目名,見積No.,"_s)) << settings.toStdString();
}

TEST_F(EstimateExportDialogTest, ACancelledNameWritesNothingAndAnExtensionTypedStays)
{
    exportWith([&](EstimateExportDialog& d) {
        // When the save dialog is cancelled, the export dialog stays open and no settings are
        // saved.
        ui.dialogs().reject(u"SaveDialog"_s);
        child<QPushButton>(d, "BtnOk")->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(QFile::exists(settingsFile()));
        chooseKind(d, EstimateExportKind::Csv);
        // The cover starts on, so this click turns it off; the reopened dialog below should show
        // it off.
        child<QCheckBox>(d, "CbHyousi")->click();
        // A name typed with .txt keeps that extension under the CSV kind: the content is CSV and
        // no `.csv` is appended.
        ui.dialogs().answerFile(u"SaveDialog"_s, temp.file(u"x.txt"_s));
        child<QPushButton>(d, "BtnOk")->click();
    });
    const QByteArray csv = test::readFile(temp.file(u"x.txt"_s));
    EXPECT_TRUE(csv.contains(',')) << "a .txt name under CSV gets CSV";
    EXPECT_FALSE(QFile::exists(temp.file(u"x.txt.csv"_s)));
    exportWith([&](EstimateExportDialog& d) {
        EXPECT_EQ(d.choices().kind, EstimateExportKind::Csv);
        EXPECT_FALSE(d.choices().cover) << "the saved choices come back";
        d.reject();
    });
}

// The kind chosen in the dialog alone decides the writer and the extension of a name typed
// without one: the file type picked in the save dialog, before or after the name, decides
// nothing, and picking it after the name leaves the typed name as it is.
TEST_F(EstimateExportDialogTest, TheKindAloneDecidesWhateverFileTypeIsPicked)
{
    using When = ui::DialogScript::TypeChosen;
    // Each case picks a file type that disagrees with the kind. The file written follows the kind;
    // the x.csv case shows that a name typed with an extension before the type is picked keeps
    // that extension.
    const exporttest::TypedSave cases[] = {
        {EstimateExportKind::Tab, "E", "ｴｸｾﾙﾌｧｲﾙ", When::BeforeName, "E.txt"},
        {EstimateExportKind::Csv, "B", "webﾍﾟｰｼﾞ", When::BeforeName, "B.csv"},
        {EstimateExportKind::Html, "F", "CSV", When::BeforeName, "F.htm"},
        {EstimateExportKind::Csv, "x.csv", "ﾃｷｽﾄ", When::AfterName, "x.csv"},
        {EstimateExportKind::Tab, "G", "全てのﾌｧｲﾙ", When::AfterName, "G.txt"},
    };
    for (const exporttest::TypedSave& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets its own folder, so `expectOnlyWritten` can require exactly one file in
        // it.
        const QString folder = temp.file(QString::fromLatin1(c.written) + u"-folder"_s);
        QDir().mkpath(folder);
        exportWith([&](EstimateExportDialog& d) {
            chooseKind(d, c.kind);
            exporttest::typeSave(ui.dialogs(), folder, c);
            child<QPushButton>(d, "BtnOk")->click();
            EXPECT_FALSE(d.isVisible());
        });
        exporttest::expectOnlyWritten(folder, c);
    }
}

// The question before replacing names the file that will be written, the kind's extension
// given: No keeps it and writes nothing, Yes replaces it.
TEST_F(EstimateExportDialogTest, TheReplaceQuestionNamesTheFileOfTheKind)
{
    const QString written = temp.file(u"E.txt"_s);
    test::writeFile(written, "kept");
    for (const ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Yes}) {
        exportWith([&](EstimateExportDialog& d) {
            chooseKind(d, EstimateExportKind::Tab);
            // "E" under the Tab kind becomes E.txt, which already exists. Picking ｴｸｾﾙﾌｧｲﾙ does
            // not turn it into E.xlsx.
            ui.dialogs().typeFile(u"SaveDialog"_s, temp.file(u"E"_s), u"ｴｸｾﾙﾌｧｲﾙ"_s);
            // The message answer is queued before the click, because the replace question is asked
            // inside it.
            ui.answer(answer);
            child<QPushButton>(d, "BtnOk")->click();
            ASSERT_FALSE(ui.messages().empty()) << "no question";
            EXPECT_EQ(ui.messages().back().text,
                QDir::toNativeSeparators(written) + u"は既に存在します。上書きしますか？"_s);
            EXPECT_EQ(d.isVisible(), answer == ui::MsgResult::No) << "No leaves the name to choose";
            // After No the dialog is still open for another name, so it is closed here.
            if (d.isVisible())
                d.reject();
        });
        // The old contents survive only when the answer was No.
        EXPECT_EQ(test::readFile(written) == "kept", answer == ui::MsgResult::No);
    }
    EXPECT_FALSE(QFile::exists(temp.file(u"E.xlsx"_s)));
}

TEST_F(EstimateExportDialogTest, MailOfTheExportAsBodyOrAttachment)
{
    exportWith([&](EstimateExportDialog& d) {
        chooseKind(d, EstimateExportKind::Fields);
        // Button1 with the mail dialog's default choice sends the text as a body. A body is sent
        // as a mailto: link, so `mails` stays empty.
        ui.dialogs().on("FrSelMail", [](QDialog& c) {
            c.findChild<QPushButton*>(u"Button1"_s)->click();
            return c.result();
        });
        child<QPushButton>(d, "BtnMail")->click();
    });
    ASSERT_EQ(links.size(), 1) << "a body goes as a mailto: link";
    const QString body = bodyOf(links[0]);
    // `separatorOf(Fields)` is a comma, so the workbook kind mails CSV text rather than tab text.
    EXPECT_TRUE(body.contains(u","_s)) << "the workbook kind mails comma text";
    EXPECT_FALSE(body.contains(u"\t"_s));
    EXPECT_TRUE(mails.isEmpty());
}

TEST_F(EstimateExportDialogTest, AnAttachmentGoesOnlyToAMailProgramThatTakesIt)
{
    const auto chooseAttachment = [](QDialog& c) {
        // Radio index 1 in RbMail chooses sending the file as an attachment.
        c.findChild<QWidget*>(u"RbMail"_s)->findChildren<QRadioButton*>().at(1)->click();
        c.findChild<QPushButton*>(u"Button1"_s)->click();
        return c.result();
    };
    // Under this desktop entry the dialog refuses to attach. It shows `noAttachingProgramText`,
    // which the queued Ok answers, and it stays open.
    mailEntry = u"claws-mail.desktop"_s;
    exportWith([&](EstimateExportDialog& d) {
        ui.dialogs().on("FrSelMail", chooseAttachment);
        ui.dialogs().answerFile(u"SaveDialog"_s, temp.file(u"a"_s));
        ui.answer(ui::MsgResult::Ok);
        child<QPushButton>(d, "BtnMail")->click();
        EXPECT_TRUE(d.isVisible()) << "no mail without its file: the dialog stays";
        EXPECT_EQ(ui.onlyMessage(), ui::MailSending::noAttachingProgramText());
        // After switching to thunderbird.desktop, the second try saves "b" with the start kind's
        // .txt extension and passes it after `--attach`.
        mailEntry = u"thunderbird.desktop"_s;
        ui.dialogs().answerFile(u"SaveDialog"_s, temp.file(u"b"_s));
        child<QPushButton>(d, "BtnMail")->click();
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].mid(mails[0].indexOf(u"--attach"_s)),
        (QStringList{u"--attach"_s, temp.file(u"b.txt"_s)}));
    EXPECT_TRUE(links.isEmpty());
}

TEST_F(EstimateExportDialogTest, TheSendCommandMailsTheSavedFileOrTheDressedExport)
{
    // `savedFile` is returned by the save callback, so the send command mails the estimate file
    // itself: the callback is counted once and the path is the last argument.
    savedFile = QDir(estimatesFolder()).filePath(u"見本.qi6"_s);
    ui.dialogs().on("FrSelMail", [](QDialog& c) {
        c.findChild<QPushButton*>(u"Button1"_s)->click();
        return c.result();
    });
    ui.dialogs().on("FrDummy", [](QDialog& c) {
        EXPECT_EQ(c.windowTitle(), u"ﾒｰﾙ送信確認"_s);
        c.findChild<QPushButton*>(u"Button1"_s)->click();
        return c.result();
    });
    sendEstimateByMail(*dbm, source(), window);
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(mails.size(), 1);
    EXPECT_TRUE(mails[0].endsWith(*savedFile));

    // A cancelled save keeps the confirmation open: nothing goes out.
    savedFile.reset();
    ui.dialogs().on("FrDummy", [](QDialog& c) {
        c.findChild<QPushButton*>(u"Button1"_s)->click();
        EXPECT_NE(c.result(), QDialog::Accepted);
        return int(QDialog::Rejected);
    });
    ui.dialogs().on("FrSelMail", [](QDialog& c) {
        c.findChild<QPushButton*>(u"Button1"_s)->click();
        EXPECT_NE(c.result(), QDialog::Accepted);
        return int(QDialog::Rejected);
    });
    sendEstimateByMail(*dbm, source(), window);
    EXPECT_EQ(mails.size(), 1);

    // The body text: the export dialog dressed for mail.
    ui.dialogs().on("FrSelMail", [](QDialog& c) {
        // Radio index 0 chooses a body, which opens the export dialog dressed for mail.
        c.findChild<QWidget*>(u"RbMail"_s)->findChildren<QRadioButton*>().at(0)->click();
        c.findChild<QPushButton*>(u"Button1"_s)->click();
        return c.result();
    });
    ui.dialogs().on("FrmExp", [&](QDialog& d) {
        d.show();
        EXPECT_EQ(d.windowTitle(), u"ﾒｰﾙ送信設定"_s);
        // In this dress BtnOk is hidden and BtnMail is the default button. The Html and Fields
        // kinds (indexes 2 and 3) are hidden, leaving only Tab and CSV.
        EXPECT_FALSE(child<QPushButton>(d, "BtnOk")->isVisible());
        EXPECT_TRUE(child<QPushButton>(d, "BtnMail")->isDefault());
        const auto kinds = child<QWidget>(d, "rKind")->findChildren<QRadioButton*>();
        EXPECT_FALSE(kinds.at(2)->isVisible());
        EXPECT_FALSE(kinds.at(3)->isVisible());
        child<QPushButton>(d, "BtnMail")->click();
        return d.result();
    });
    sendEstimateByMail(*dbm, source(), window);
    ASSERT_EQ(links.size(), 1);
    // The start kind is Tab, so the body is tab text.
    EXPECT_TRUE(bodyOf(links[0]).contains(u"\t"_s)) << "tab text";
    EXPECT_FALSE(QFile::exists(settingsFile())) << "the send command saves no choices";
}

// 見積書ﾃｷｽﾄ出力 runs the totals check after posting pending edits: while a total disagrees
// with the lines the dialog does not open, and estimate-tool export writes nothing.
TEST_F(EstimateExportDialogTest, TheCommandAndTheToolStopWhileTheTotalsDisagree)
{
    int opened = 0;
    // The handler only counts opens, so any dialog that is shown is closed at once.
    ui.dialogs().on("FrmExp", [&](QDialog& d) {
        ++opened;
        return d.result();
    });
    QAction* command = window->findChild<QAction*>(u"MnExp"_s);
    db::Table& header = window->document().header();
    const qint64 agreed = header.field(fld::fKin).asCurrency();
    // The edit is left unposted on purpose: the command has to post it before it checks the
    // totals, or the check would still see the agreed total.
    header.edit();
    header.field(fld::fKin).setAsCurrency(agreed + 10000);
    // The queued Ok answers the mismatch message.
    ui.answer(ui::MsgResult::Ok);
    command->trigger();
    EXPECT_EQ(opened, 0) << "the pending edit is posted and checked";
    EXPECT_EQ(ui.onlyMessage(),
        u"総合計と明細の合計が違います。\r\n明細を修正するか再計算を行ってください。"_s);

    // Restoring the agreed total and posting it lets the command open the dialog once.
    header.edit();
    header.field(fld::fKin).setAsCurrency(agreed);
    header.post();
    command->trigger();
    EXPECT_EQ(opened, 1);

    // The tool gets an estimate file whose fKin is 10000 off the lines. It has to exit with 1,
    // print the same mismatch text and create no output.
    formats::EstimateContent content = formats::demoEstimate();
    content.header.set(fld::fKin, std::get<qint64>(content.header.value(fld::fKin)) + 10000);
    const QString out = temp.file(u"x.txt"_s);
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL),
        {u"export"_s, writeEstimate(u"x.qi6"_s, content), out, u"--format"_s, u"tab"_s});
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardError()).contains(u"総合計と明細の合計が違います。"_s));
    EXPECT_FALSE(QFile::exists(out));
}
