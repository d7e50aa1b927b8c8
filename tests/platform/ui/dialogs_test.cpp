#include "platform/ui/commondialogs.h"
#include "platform/ui/filtertypenames.h"
#include "platform/ui/modalrunner.h"
#include "platform/ui/qttranslations.h"
#include "support/screenshot.h"
#include "support/tempdir.h"
#include "support/uiscript.h"
#include "support/waitbound.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <optional>

using namespace rova;
using rova::test::UiScript;

namespace {

// A small dialog in the shape of the system's forms: named controls, OK sets
// a custom result.
class TFrmSample : public QDialog {
public:
    TFrmSample()
    {
        setObjectName(QStringLiteral("FrmSample"));
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit1"));
    }
    QLineEdit* edit;
};

int fillAndAccept(QDialog& dialog, const QString& text)
{
    dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(text);
    return QDialog::Accepted;
}

} // namespace

TEST(ModalRunner, HandlerFillsTheDialogAndReturnsItsResult)
{
    UiScript script;
    script.dialogs().on(QStringLiteral("FrmSample"),
        [](QDialog& d) { return fillAndAccept(d, QStringLiteral("12")); });
    TFrmSample dialog;
    EXPECT_EQ(ui::ModalRunner::run(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.edit->text(), QStringLiteral("12"));
    EXPECT_EQ(script.dialogs().shown(), QStringList{QStringLiteral("FrmSample")});
}

TEST(ModalRunner, HandlersMatchByTypeAndLatestRegistrationWins)
{
    UiScript script;
    script.dialogs().on(QStringLiteral("FrmSample"), [](QDialog&) { return 5; });
    script.dialogs().on<TFrmSample>([](TFrmSample& d) {
        d.edit->setText(QStringLiteral("typed"));
        return 7;
    });
    TFrmSample dialog;
    EXPECT_EQ(ui::ModalRunner::run(dialog), 7);
    EXPECT_EQ(dialog.edit->text(), QStringLiteral("typed"));
}

// Without a hook: a dialog that hides while it works (a print run) and shows itself again
// stays modal until it is done.
TEST(ModalRunner, ADialogThatHidesAndShowsAgainStaysModal)
{
    const ui::ModalRunner::Hook previous = ui::ModalRunner::setHook({});
    TFrmSample dialog;
    bool shownAgain = false;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.hide();
        dialog.show();
        QTimer::singleShot(0, &dialog, [&] {
            shownAgain = dialog.isVisible();
            dialog.done(7);
        });
    });
    EXPECT_EQ(ui::ModalRunner::run(dialog), 7);
    EXPECT_TRUE(shownAgain);
    EXPECT_FALSE(dialog.isVisible());
    ui::ModalRunner::setHook(previous);
}

// A dialog opened smaller than its contents grows to them: the room kept for its title takes
// no minimum of its own from the layout.
TEST(ModalRunner, ADialogOpensAsWideAsItsContentsNeed)
{
    UiScript script;
    TFrmSample dialog;
    dialog.setWindowTitle(QStringLiteral("金額設定プレビュー"));
    auto* wide = new QLabel(&dialog);
    wide->setMinimumWidth(900);
    auto* layout = new QHBoxLayout(&dialog);
    layout->addWidget(dialog.edit);
    layout->addWidget(wide);
    dialog.resize(400, 100);
    int shownWidth = 0;
    script.dialogs().on(QStringLiteral("FrmSample"), [&](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        shownWidth = d.width();
        return int(QDialog::Rejected);
    });
    ui::ModalRunner::run(dialog);
    EXPECT_GE(shownWidth, 900 + dialog.edit->minimumSizeHint().width());
}

TEST(ModalRunner, UnhandledDialogFailsTheTestAndIsRejected)
{
    EXPECT_NONFATAL_FAILURE(
        {
            UiScript script;
            TFrmSample dialog;
            EXPECT_EQ(ui::ModalRunner::run(dialog), QDialog::Rejected);
        },
        "unexpected dialog: FrmSample");
}

TEST(CommonDialogs, FileAndFolderDialogsAreAnsweredWithAPath)
{
    UiScript script;
    script.dialogs().answerFile(QStringLiteral("OpenDialog"), QStringLiteral("/tmp/a.qi6"));
    script.dialogs().answerFile(QStringLiteral("SaveDialog"), QStringLiteral("/tmp/new.qi6"));
    script.dialogs().answerFile(QStringLiteral("FolderDialog"), QStringLiteral("/tmp"));
    EXPECT_EQ(ui::CommonDialogs::openFileName(nullptr, {}, QStringLiteral("/tmp"), {}),
        QStringLiteral("/tmp/a.qi6"));
    EXPECT_EQ(ui::CommonDialogs::saveFileName(nullptr, {}, QStringLiteral("/tmp"), {}),
        QStringLiteral("/tmp/new.qi6"));
    EXPECT_EQ(ui::CommonDialogs::folder(nullptr, {}, QStringLiteral("/")), QStringLiteral("/tmp"));
}

TEST(CommonDialogs, CancelledDialogsGiveNothing)
{
    UiScript script;
    for (const char* name : {"OpenDialog", "ColorDialog", "InputQuery"})
        script.dialogs().reject(QString::fromLatin1(name));
    EXPECT_TRUE(ui::CommonDialogs::openFileName(nullptr, {}, {}, {}).isEmpty());
    EXPECT_FALSE(ui::CommonDialogs::color(nullptr, Qt::red).isValid());
    QString value = QStringLiteral("keep");
    EXPECT_FALSE(ui::CommonDialogs::inputQuery(QStringLiteral("t"), QStringLiteral("p"), value));
    EXPECT_EQ(value, QStringLiteral("keep"));
    EXPECT_EQ(ui::CommonDialogs::inputBox(
                  QStringLiteral("t"), QStringLiteral("p"), QStringLiteral("default")),
        QStringLiteral("default"));
}

// Every save dialog gives a name typed without extension the one of the chosen filter entry and
// asks before it replaces the file that will be written; いいえ keeps the file.
TEST(CommonDialogs, ASaveDialogAsksAboutTheFileWithItsExtensionBeforeReplacingIt)
{
    test::TempDir folder;
    struct Case {
        QString filter;
        QString written;
    } const cases[] = {
        {QStringLiteral("ｴｸｾﾙﾌｧｲﾙ (*.xlsx)"), QStringLiteral("a.xlsx")},
        {QStringLiteral("PDF (*.pdf)"), QStringLiteral("a.pdf")},
        {QStringLiteral("固定長ﾚｺｰﾄﾞ (*.dat)|*.dat|全てのﾌｧｲﾙ (*.*)|*.*"), QStringLiteral("a.dat")},
        {QStringLiteral("ﾛｳﾞｧ 6 (*.qi6)"), QStringLiteral("a.qi6")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        const QString existing = QDir(folder.path()).filePath(c.written);
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const QString question = QDir::toNativeSeparators(existing)
            + QStringLiteral("は既に存在します。上書きしますか？");
        for (const ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Yes}) {
            UiScript script;
            script.dialogs().typeFile(
                QStringLiteral("SaveDialog"), QDir(folder.path()).filePath(QStringLiteral("a")));
            script.answer(answer);
            const QString chosen
                = ui::CommonDialogs::saveFileName(nullptr, {}, folder.path(), c.filter);
            EXPECT_EQ(script.onlyMessage(), question);
            EXPECT_EQ(chosen, answer == ui::MsgResult::Yes ? existing : QString());
        }
    }
}

// A save dialog of a file whose kind was chosen before keeps the name typed into it whatever
// file type is picked after it, with the keys or from the opened list, the entry already shown
// too (Qt gives the name the entry's extension each time an entry is picked).
TEST(CommonDialogs, ASaveDialogOfAKindKeepsTheTypedNameWhateverTypeIsPicked)
{
    test::TempDir folder;
    UiScript script;
    script.dialogs().on(QStringLiteral("SaveDialog"), [](QDialog& d) {
        auto& name = *d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto& types = *d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        const auto pickShownEntry = [&] {
            QTest::keyClick(&types, Qt::Key_F4);
            QTest::keyClick(types.view(), Qt::Key_Return);
        };
        QTest::keyClicks(&name, QStringLiteral("x.csv"));
        pickShownEntry();
        EXPECT_EQ(name.text(), QStringLiteral("x.csv")) << "the shown entry picked again";
        QTest::keyClick(&types, Qt::Key_Down);
        EXPECT_EQ(types.currentIndex(), 1);
        EXPECT_EQ(name.text(), QStringLiteral("x.csv")) << "another entry";
        name.clear();
        QTest::keyClicks(&name, QStringLiteral("y.csv"));
        pickShownEntry();
        EXPECT_EQ(name.text(), QStringLiteral("y.csv")) << "the name typed last, not an older one";
        d.accept();
        return d.result();
    });
    const QString filter = QStringLiteral("ﾃｷｽﾄ (*.txt)|*.txt|webﾍﾟｰｼﾞ (*.htm)|*.htm");
    EXPECT_EQ(ui::CommonDialogs::saveFileNameOfKind(
                  nullptr, {}, folder.path(), filter, 0, QStringLiteral("csv")),
        QDir(folder.path()).filePath(QStringLiteral("y.csv")));
}

TEST(CommonDialogs, ColourAndInputAreAnswered)
{
    UiScript script;
    script.dialogs().answerColor(QColor(10, 20, 30));
    script.dialogs().answerText(QStringLiteral("/data/新規"));
    EXPECT_EQ(ui::CommonDialogs::color(nullptr, Qt::red), QColor(10, 20, 30));
    QString value = QStringLiteral("/data/");
    EXPECT_TRUE(ui::CommonDialogs::inputQuery(
        QStringLiteral("新規ﾌｫﾙﾀﾞ作成"), QStringLiteral("ﾌｫﾙﾀﾞ名を入力して下さい"), value));
    EXPECT_EQ(value, QStringLiteral("/data/新規"));
}

TEST(FilterTypeNames, FilesAreNamedByTheMostSpecificFilterEntry)
{
    const ui::FilterTypeNames names(QStringLiteral(
        "ﾛｳﾞｧ ﾌｧｲﾙ (*.qi6 *.qi5 *.qi4);;ﾛｳﾞｧ 6 (*.qi6);;ﾛｳﾞｧDOSﾌｧｲﾙ(*.qv4);;すべて (*)"));
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"見積.qi6", "ﾛｳﾞｧ 6"},
        {"OLD.QI5", "ﾛｳﾞｧ ﾌｧｲﾙ"},
        {"dos.qv4", "ﾛｳﾞｧDOSﾌｧｲﾙ"},
        {"note.txt", ""}, // "*" names no type
        {"a.qi6.bak", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names.nameOf(QString::fromUtf8(c.file)), QString::fromUtf8(c.name)) << c.file;
}

/// Waits until the file dialog's model lists `count` entries of `folder`: its worker thread
/// reads the folder in its own time, a folder before it perhaps (each one loaded is told).
bool waitForEntries(QDialog& dialog, const QString& folder, int count)
{
    const auto* model = dialog.findChild<QFileSystemModel*>();
    return QTest::qWaitFor(
        [&] { return model->rowCount(model->index(folder)) >= count; }, test::kWaitBoundMs);
}

/// The texts of the file dialog's detail list as it shows them, row by row, columns joined by
/// "|", and whether each column is wide enough for its texts and the list for its columns.
struct ShownFileList {
    QStringList rows;
    bool columnsFit = true;
    bool listFits = true;
};

ShownFileList shownFileList(const QTreeView& view)
{
    ShownFileList shown;
    const QAbstractItemModel& list = *view.model();
    const QFontMetrics metrics(view.font());
    for (int row = 0; row < list.rowCount(view.rootIndex()); ++row) {
        QStringList cells;
        for (int column = 0; column < list.columnCount(view.rootIndex()); ++column) {
            const QString text = list.index(row, column, view.rootIndex()).data().toString();
            cells << text;
            if (column > 0 && metrics.horizontalAdvance(text) >= view.header()->sectionSize(column))
                shown.columnsFit = false;
        }
        shown.rows << cells.join(u'|');
    }
    shown.listFits = view.header()->length() <= view.viewport()->width();
    return shown;
}

// The open dialog speaks Japanese throughout, and its detail list, at the size the dialog opens
// with (again too), shows every column whole: folders, sizes and dates the Japanese way, our own
// files named by the filter.
TEST(QtTranslations, TheStandardDialogsSpeakJapaneseAndNameOurFileTypes)
{
    std::optional<ui::QtJapanese> japanese(std::in_place);
    ASSERT_TRUE(japanese->installed()) << "Qt's Japanese translations are not installed";
    test::TempDir folder;
    QFile estimate(folder.path() + QStringLiteral("/見積.qi6"));
    ASSERT_TRUE(estimate.open(QIODevice::WriteOnly));
    estimate.close();
    const QDateTime stamp(QDate(2026, 12, 28), QTime(20, 48));
    ASSERT_TRUE(estimate.open(QIODevice::ReadWrite));
    ASSERT_TRUE(estimate.setFileTime(stamp, QFileDevice::FileModificationTime));
    estimate.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("過去")));
    UiScript script;
    QString lookIn;
    ShownFileList shown;
    script.dialogs().on(QStringLiteral("OpenDialog"), [&](QDialog& dialog) {
        if (const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel")))
            lookIn = label->text();
        EXPECT_TRUE(waitForEntries(dialog, folder.path(), 2));
        static_cast<QFileDialog&>(dialog).setViewMode(QFileDialog::Detail);
        dialog.show();
        QCoreApplication::processEvents();
        shown = shownFileList(*dialog.findChild<QTreeView*>(QStringLiteral("treeView")));
        test::screenshotIfAsked(dialog, QStringLiteral("open-dialog"));
        return int(QDialog::Rejected);
    });
    const auto open = [&folder] {
        ui::CommonDialogs::openFileName(
            nullptr, {}, folder.path(), QStringLiteral("ﾛｳﾞｧ 6 (*.qi6);;ﾛｳﾞｧDOSﾌｧｲﾙ(*.qv4)"));
    };
    open();
    EXPECT_TRUE(shown.listFits) << "the list shows all its columns";
    open(); // with the column widths Qt kept from the last time
    japanese.reset();
    EXPECT_FALSE(lookIn.isEmpty());
    EXPECT_NE(lookIn, QStringLiteral("Look in:"));
    ASSERT_EQ(shown.rows.size(), 2) << shown.rows.join(u'\n').toStdString();
    EXPECT_TRUE(shown.rows[0].startsWith(QStringLiteral("過去||フォルダ|20")))
        << shown.rows[0].toStdString();
    EXPECT_EQ(shown.rows[1].toStdString(), "見積.qi6|0 バイト|ﾛｳﾞｧ 6|2026/12/28 20:48");
    EXPECT_TRUE(shown.columnsFit) << "every column is wide enough for its texts";
    EXPECT_TRUE(shown.listFits) << "the list shows all its columns";
}

// A filter written as pairs of a shown name and its patterns ("name|*.a; *.b|...") shows its
// names as written, lists the files its patterns take and names their type; Qt's own form
// keeps its entries.
TEST(CommonDialogs, FileDialogsShowTheProgramsFiltersByName)
{
    using namespace Qt::StringLiterals;
    test::TempDir folder;
    for (const char* name : {"a.txt", "b.csv", "c.dat", "d.qi6"}) {
        QFile file(folder.path() + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        QString filter;
        QStringList shown;
        QStringList listed; ///< by the first entry
    };
    const Case cases[] = {
        {u"ﾃｷｽﾄ ﾌｧｲﾙ (*.txt; *.csv; *.dat)|*.txt; *csv; *dat|全てのﾌｧｲﾙ (*.*)|*.*"_s,
            {u"ﾃｷｽﾄ ﾌｧｲﾙ (*.txt; *.csv; *.dat)"_s, u"全てのﾌｧｲﾙ (*.*)"_s},
            {u"a.txt"_s, u"b.csv"_s, u"c.dat"_s}},
        {u"CSVファイル(*.csv)|*.csv"_s, {u"CSVファイル(*.csv)"_s}, {u"b.csv"_s}},
        {u"ﾛｳﾞｧ 6 (*.qi6);;全て (*)"_s, {u"ﾛｳﾞｧ 6 (*.qi6)"_s, u"全て (*)"_s}, {u"d.qi6"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        UiScript script;
        QStringList shown;
        QStringList listed;
        QString typeOfFirst;
        script.dialogs().on(QStringLiteral("OpenDialog"), [&](QDialog& dialog) {
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; types && i < types->count(); ++i)
                shown << types->itemText(i);
            EXPECT_TRUE(waitForEntries(dialog, folder.path(), int(c.listed.size())));
            auto* model = dialog.findChild<QFileSystemModel*>();
            auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
            typeOfFirst = model->type(model->index(folder.path() + u'/' + c.listed.first()));
            if (c.filter.contains(u"全てのﾌｧｲﾙ"_s)) {
                dialog.resize(640, 360);
                test::screenshotIfAsked(dialog, u"open-dialog-program-filter"_s);
            }
            return int(QDialog::Rejected);
        });
        ui::CommonDialogs::openFileName(nullptr, {}, folder.path(), c.filter);
        EXPECT_EQ(shown, c.shown);
        listed.sort();
        EXPECT_EQ(listed, c.listed);
        EXPECT_TRUE(!typeOfFirst.isEmpty() && c.shown.first().startsWith(typeOfFirst))
            << typeOfFirst.toStdString();
    }
}
