// Estimate documents without a window: keys, opening, the open-file test and saving.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "documents/newestimaterows.h"
#include "documents/opendocuments.h"
#include "model/schema/tablenames.h"
#include "model/settingsmirrors.h"
#include "model/tablerows.h"
#include "platform/db/databaseerror.h"
#include "platform/db/table.h"
#include "support/uiscript.h"

#include <QFile>

namespace rova::editor::test {
namespace {

using documents::EstimateDocument;
using documents::OpenDocuments;
using documents::OpenMode;

class OpenDocumentsTest : public MainWindowTest {
protected:
    model::SettingsMirrors mirrors;
    OpenDocuments list{dbm.get(), mirrors, startup.iniFile};
};

TEST_F(OpenDocumentsTest, KeysAreTheLowestFreeAndClosingRemovesTheRows)
{
    rova::test::UiScript ui;
    EstimateDocument& first = list.create();
    EstimateDocument& second = list.create();
    EstimateDocument& third = list.create();
    EXPECT_EQ(first.key(), QStringLiteral("FrmMis"));
    EXPECT_EQ(second.key(), QStringLiteral("FrmMis_1"));
    EXPECT_EQ(third.caption(), QStringLiteral("無題3"));
    EXPECT_EQ(rowCount(model::schema::kHeaderTable, QStringLiteral("FrmMis_1")), 1);

    list.close(second);
    EXPECT_EQ(rowCount(model::schema::kHeaderTable, QStringLiteral("FrmMis_1")), 0);
    EXPECT_EQ(list.create().key(), QStringLiteral("FrmMis_1"));
    EXPECT_EQ(list.untitledCount(), 4);
    EXPECT_EQ(list.documents().size(), 3);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(OpenDocumentsTest, OpenedFilesAreKnownByTheirCanonicalPath)
{
    rova::test::UiScript ui;
    const QString file = writeEstimate(QStringLiteral("工事.qi6"));
    EstimateDocument* document = list.open(file, OpenMode::Ordinary);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->caption(), QStringLiteral("工事"));
    EXPECT_EQ(document->generation(), 600);
    EXPECT_FALSE(document->isModified());
    EXPECT_TRUE(list.isFileOpen(estimatesFolder() + QStringLiteral("/./工事.qi6")));
    EXPECT_FALSE(list.isFileOpen(file, document->key()));
    EXPECT_FALSE(document->isFileOpenElsewhere(file));

    // A working copy keeps no path: saving it asks for a name.
    EstimateDocument* copy = list.open(file, OpenMode::WorkingCopy);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->filePath().isEmpty());
    EXPECT_TRUE(copy->needsSaveAs());
    EXPECT_FALSE(document->needsSaveAs());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(OpenDocumentsTest, AFileThatIsNoEstimateLeavesNoDocument)
{
    rova::test::UiScript ui;
    const QString file = temp.file(QStringLiteral("notes.qi6"));
    QFile notes(file);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("no estimate");
    notes.close();
    ui.answer(ui::MsgResult::Yes);
    EXPECT_EQ(list.open(file, OpenMode::Ordinary), nullptr);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].buttons, ui::MsgButtons::Yes);
    EXPECT_EQ(ui.beeps(), std::vector<ui::BeepTone>{ui::BeepTone::Information});
    EXPECT_TRUE(list.documents().isEmpty());
    EXPECT_EQ(rowCount(model::schema::kHeaderTable, QStringLiteral("FrmMis")), 0);
}

TEST_F(OpenDocumentsTest, SavingWithoutAWindowWritesTheChangedHeader)
{
    rova::test::UiScript ui;
    const QString file = writeEstimate(QStringLiteral("save.qi6"));
    EstimateDocument* document = list.open(file, OpenMode::Ordinary);
    ASSERT_TRUE(document);
    db::Table& header = document->header();
    header.edit();
    header.field(fld::fKMei).setAsString(QStringLiteral("書き換えた工事"));
    header.post();
    EXPECT_TRUE(document->isModified());
    document->save();
    EXPECT_FALSE(document->isModified());
    list.close(*document);

    EstimateDocument* again = list.open(file, OpenMode::Ordinary);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->header().field(fld::fKMei).asString(), QStringLiteral("書き換えた工事"));
    EXPECT_TRUE(ui.messages().empty());
}

// A new estimate takes the settings' labour prices whole: one its six-character fields hold
// (2,462.8, 999,999) as it is, and one they would cut (24,628.8, which they would keep as 24,629)
// not at all: 新規作成 refuses it, naming the setting to mend, and writes no header.
TEST_F(OpenDocumentsTest, ANewEstimateKeepsTheSettingsLabourPricesWhole)
{
    db::Table& settings = dbm->TblDrv();
    settings.open();
    settings.first();
    settings.edit();
    settings.field(fld::fRou1).setAsFloat(2462.8);
    settings.field(fld::fRou2).setAsFloat(999999);
    settings.post();
    const QString key = QStringLiteral("FrmMis");
    documents::NewEstimateRows(*dbm, key).create();
    EXPECT_EQ(headerValue(key, fld::fRoumu1), QStringLiteral("2462.8"));
    EXPECT_EQ(headerValue(key, fld::fRoumu2), QStringLiteral("999999"));

    settings.edit();
    settings.field(fld::fRou1).setAsFloat(24628.8);
    settings.post();
    const QString cut = QStringLiteral("FrmMis2");
    try {
        documents::NewEstimateRows(*dbm, cut).create();
        ADD_FAILURE() << "a figure the header would cut is taken";
    } catch (const std::runtime_error& refused) {
        EXPECT_EQ(QString::fromStdString(refused.what()),
            QStringLiteral("初期設定の「労務単価A」では新しい見積を作れません。初期設定で直してください。"
                           "\r\n24628.8 は項目 '労務単価A' に適した値ではありません。-99999 から "
                           "999999 の範囲が許されます"));
    }
    EXPECT_EQ(headerValue(cut, fld::fRoumu1), QStringLiteral("<none>")) << "no header written";
}

// A header the work table refuses (its key is taken) comes out as the error, the row dropped
// and the tables closed: the way out never posts it again, which would end the program.
TEST_F(OpenDocumentsTest, ANewHeaderTheTableRefusesIsDroppedNotPostedAgain)
{
    rova::test::UiScript ui;
    const QString key = QStringLiteral("FrmMis");
    db::Table header(dbm->workSession());
    documents::OpenWorkTable(header, model::schema::kHeaderTable);
    model::appendRow(header, {{fld::fMisNo, key}, {fld::fKMei, QStringLiteral("先の工事")}});
    header.close();

    EXPECT_THROW(documents::NewEstimateRows(*dbm, key).create(), db::KeyViolation);

    EXPECT_FALSE(dbm->TblKen().active());
    EXPECT_FALSE(dbm->TblKbn().active());
    EXPECT_EQ(rowCount(model::schema::kHeaderTable, key), 1);
    EXPECT_EQ(headerValue(key, fld::fKMei), QStringLiteral("先の工事"));
    EXPECT_EQ(rowCount(model::schema::kWorkItemsTable, key), 0);
}

// An estimate closed while a change of its header is pending that the table refuses (here
// its key made another estimate's): the change goes with the estimate, and the close ends
// normally instead of throwing out of the document's destruction, the other estimate whole.
TEST_F(OpenDocumentsTest, ClosingDropsAPendingChangeTheTableRefuses)
{
    rova::test::UiScript ui;
    EstimateDocument& closed = list.create();
    const EstimateDocument& other = list.create();
    const QString key = closed.key();
    db::Table& header = closed.header();
    header.edit();
    header.field(fld::fKMei).setAsString(QStringLiteral("書きかけの工事"));
    header.field(fld::fMisNo).setAsString(other.key());

    list.close(closed);

    EXPECT_EQ(list.documents(), QList<EstimateDocument*>{const_cast<EstimateDocument*>(&other)});
    EXPECT_EQ(rowCount(model::schema::kHeaderTable, key), 0);
    EXPECT_EQ(rowCount(model::schema::kWorkItemsTable, key), 0);
    EXPECT_EQ(rowCount(model::schema::kHeaderTable, other.key()), 1);
    EXPECT_EQ(headerValue(other.key(), fld::fKMei), QString());
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
} // namespace rova::editor::test
