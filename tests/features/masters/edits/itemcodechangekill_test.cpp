// 品ｺｰﾄﾞ変更 in a process killed at every change it makes to a file in turn, the commits of the
// items and of their set rows included: opened again, as the next start opens it or as another
// workstation that reaches the items folder under another path opens it first, the items master
// holds its items and set rows as before the change or as after it, never the items moved and
// their set rows left behind. The same for a classification deleted with its items.

#include "../itemsmasterfixture.h"

#include "features/masters/edits/codechangedialog.h"
#include "features/masters/rules/classificationrules.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "support/failuresweeps.h"
#include "support/installationfolder.h"
#include "support/limiteddisk.h"
#include "support/otherworkstationview.h"
#include "support/sharedfolderkills.h"
#include "support/uiscript.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

/// The environment variable that asks a child to make the change and be killed at a step.
constexpr const char* kKillVariable = "ROVA_CODE_CHANGE_KILL";
/// The same for the classification's delete.
constexpr const char* kDeleteKillVariable = "ROVA_CLASSIFICATION_DELETE_KILL";

/// The items master and the manager's work folder of one try, below `root`.
struct MasterFolders {
    explicit MasterFolders(const QString& root)
        : items(QDir(root).filePath(u"items"_s))
        , work(QDir(root).filePath(u"work"_s))
    {
    }
    QString items;
    QString work;
};

/// What a child is asked through its environment variable: the folders of its try and the
/// step to be killed at; reading it installs the test's file layer, which counts the steps.
struct KillRequest {
    static std::optional<KillRequest> read(const char* variable)
    {
        const QStringList request = qEnvironmentVariable(variable).split(u'|');
        if (request.size() != 2)
            return std::nullopt;
        rova::test::LimitedDisk::install();
        return KillRequest{MasterFolders(request[0]), request[1].toLongLong()};
    }

    void aliasItems(db::Session& session) const
    {
        session.setAlias(QString::fromLatin1(model::schema::kItemsAlias), folders.items);
    }

    MasterFolders folders;
    qint64 step = 0;
};

/// 品ｺｰﾄﾞ変更 5001–5060 → 6001 through its dialog.
void changeCodes(db::Session& session, formats::ItemWorkFiles& files)
{
    CodeChangeDialog dialog(session, files, 0);
    rova::test::UiScript ui;
    dialog.findChild<QLineEdit*>(u"eStrHin"_s)->setText(u"5001"_s);
    dialog.findChild<QLineEdit*>(u"eEndHin"_s)->setText(u"5060"_s);
    dialog.findChild<QLineEdit*>(u"eNewHin"_s)->setText(u"6001"_s);
    dialog.findChild<QPushButton*>(u"BtOK"_s)->click();
}

/// The items and set rows of the items master in `folder`, read as the next start reads them.
std::pair<std::vector<int>, std::vector<SetRowState>> masterIn(const QString& folder)
{
    db::Session session;
    std::vector<int> codes;
    db::Table items(session);
    items.setDatabaseName(folder);
    items.setTableName(QString::fromLatin1(model::schema::kItemsTable));
    items.open();
    for (items.first(); !items.eof(); items.next())
        codes.push_back(items.field(fld::fCD).asInteger());
    std::vector<SetRowState> rows;
    db::Table sets(session);
    sets.setDatabaseName(folder);
    sets.setTableName(QString::fromLatin1(model::schema::kSetRowsTable));
    sets.open();
    for (sets.first(); !sets.eof(); sets.next())
        rows.push_back({sets.field(fld::fCD).asInteger(), sets.field(fld::fGyo).asInteger(),
            sets.field(fld::fHinCD).asInteger()});
    return {codes, rows};
}

/// Whether the items master in `folder` holds classification `code`.
bool classificationIn(const QString& folder, int code)
{
    db::Session session;
    db::Table classifications(session);
    classifications.setDatabaseName(folder);
    classifications.setTableName(QString::fromLatin1(model::schema::kClassificationsTable));
    classifications.open();
    return classifications.findKey({code});
}

class ItemCodeChangeKillTest : public ItemsMasterTest {
protected:
    /// Items 5001–5060; 5001 a set of the 18 members 5002–5019.
    ItemCodeChangeKillTest()
    {
        addClassification(5);
        addClassification(6);
        addItem(5001, u"ｾｯﾄ"_s, u"1"_s);
        for (int code = 5002; code <= 5060; ++code)
            addItem(code, u"部材%1"_s.arg(code), code <= 5019 ? u"2"_s : QString());
        for (int member = 5002; member <= 5019; ++member)
            addSetRow(5001, member - 5001, member);
    }
};

} // namespace

// Run by the next test in a child: changes the codes of the items master below the folder
// named and is killed at the change to a file named.
TEST(ItemCodeChangeKillChild, ChangesTheCodesUntilKilled)
{
    const std::optional<KillRequest> request = KillRequest::read(kKillVariable);
    if (!request)
        GTEST_SKIP() << "run by ItemCodeChangeKillTest";
    db::Session session(u"Session2"_s);
    request->aliasItems(session);
    formats::ItemWorkFiles files(request->folders.work);
    rova::test::LimitedDisk::killAtStep(request->step);
    changeCodes(session, files);
}

TEST_F(ItemCodeChangeKillTest, AKillAtAnyStepLeavesTheItemsAndTheirSetRowsOldOrNew)
{
    itemTable->close();
    setTable->close();
    const MasterFolders pristine(folder.path());
    const auto before = masterIn(pristine.items);
    ASSERT_EQ(before.second.size(), 18u);
    const auto changed = [&] {
        const MasterFolders copy(folder.file(u"changed"_s));
        rova::test::copyFolderFiles(pristine.items, copy.items);
        rova::test::copyFolderFiles(pristine.work, copy.work);
        db::Session other(u"Other"_s);
        other.setAlias(QString::fromLatin1(model::schema::kItemsAlias), copy.items);
        formats::ItemWorkFiles files(copy.work);
        changeCodes(other, files);
        return masterIn(copy.items);
    }();
    ASSERT_NE(changed, before);
    ASSERT_EQ(changed.second.front(), (SetRowState{6001, 1, 6002}));

    rova::test::killWithSharedFolderAtEveryStep(
        {u"ItemCodeChangeKillChild.ChangesTheCodesUntilKilled"_s, kKillVariable, folder.path(),
            {u"items"_s, u"work"_s}, folder.path(), rova::test::installationRootIn},
        [&](const QString& root, bool elsewhere, bool finished) {
            const MasterFolders folders(root);
            {
                const rova::test::OtherWorkstationView view(folders.work, folders.items, elsewhere);
                const auto after = masterIn(view.sharedPath());
                EXPECT_TRUE(after == before || after == changed)
                    << after.first.front() << " with " << after.second.size() << " set rows";
                if (finished)
                    EXPECT_EQ(after, changed);
            }
            rova::test::expectDataModuleStarts(QFileInfo(root).path());
        },
        11);
}

// Run by the next test in a child: deletes classification 5 with its items (OK to the question)
// in the items master below the folder named and is killed at the change to a file named.
TEST(ClassificationDeleteKillChild, DeletesTheClassificationUntilKilled)
{
    const std::optional<KillRequest> request = KillRequest::read(kDeleteKillVariable);
    if (!request)
        GTEST_SKIP() << "run by ItemCodeChangeKillTest";
    db::Session session(u"Session2"_s);
    request->aliasItems(session);
    db::Table classifications(session);
    classifications.setDatabaseName(QString::fromLatin1(model::schema::kItemsAlias));
    classifications.setTableName(QString::fromLatin1(model::schema::kClassificationsTable));
    classifications.open();
    const ClassificationRules rules(classifications, session, [] { });
    rova::test::UiScript ui;
    ui.answer(ui::MsgResult::Ok);
    ASSERT_TRUE(classifications.findKey({5}));
    rova::test::LimitedDisk::killAtStep(request->step);
    classifications.deleteRecord();
}

// Killed at any step of the delete, the classification, its 60 items and the set's 18 rows are
// all there or all gone, for this workstation and for another that opens the items master first
// under another path, and the installation's data module starts.
TEST_F(ItemCodeChangeKillTest, AKillAtAnyStepOfAClassificationsDeleteLeavesItAndItsItemsOrNone)
{
    itemTable->close();
    setTable->close();
    const MasterFolders pristine(folder.path());
    const auto before = masterIn(pristine.items);
    const decltype(before) deleted{{}, {}};
    rova::test::killWithSharedFolderAtEveryStep(
        {u"ClassificationDeleteKillChild.DeletesTheClassificationUntilKilled"_s,
            kDeleteKillVariable, folder.path(), {u"items"_s, u"work"_s}, folder.path(),
            rova::test::installationRootIn},
        [&](const QString& root, bool elsewhere, bool finished) {
            const MasterFolders folders(root);
            {
                const rova::test::OtherWorkstationView view(folders.work, folders.items, elsewhere);
                const auto after = masterIn(view.sharedPath());
                const bool classified = classificationIn(view.sharedPath(), 5);
                EXPECT_TRUE((after == before && classified) || (after == deleted && !classified))
                    << after.first.size() << " items, " << after.second.size() << " set rows, "
                    << (classified ? "classified" : "no classification");
                if (finished)
                    EXPECT_EQ(after, deleted);
            }
            rova::test::expectDataModuleStarts(QFileInfo(root).path());
        },
        11);
}

} // namespace rova::masters::test
