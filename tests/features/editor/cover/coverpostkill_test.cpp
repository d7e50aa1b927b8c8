// A cover post that registers a new customer code writes the shared customers master and the
// estimate's header, in a process killed at every change it makes to a file in turn. Another
// workstation, which cannot see this workstation's work folder and may reach the masters folder
// under another path, opens the customers master before this one starts again: it finds the
// customer registered or not, never the master torn; this workstation then finds its header
// whole, its code as before or as posted (as before where the master alone took the change).

#include "features/editor/cover/coderegistration.h"

#include "model/schema/fieldnames.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "platform/db/tablefilelock.h"
#include "support/editortables.h"
#include "support/failuresweeps.h"
#include "support/limiteddisk.h"
#include "support/otherworkstationview.h"
#include "support/sharedfolderkills.h"
#include "support/tablefile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QDir>

#include <exception>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;
namespace schema = model::schema;

/// The environment variable that asks a child to post the cover and be killed at a step.
constexpr const char* kKillVariable = "ROVA_COVER_POST_KILL";

const QString kKey = u"FrmMis"_s;
const QString kNewCustomer = u"777"_s;

/// The work folder of this workstation and the shared masters folder of one try.
struct CoverFolders {
    explicit CoverFolders(const QString& root)
        : work(QDir(root).filePath(u"work"_s))
        , masters(QDir(root).filePath(u"masters"_s))
    {
    }
    QString work;
    QString masters;
};

std::unique_ptr<db::Table> cursor(db::Session& session, const QString& folder, const char* name)
{
    auto table = std::make_unique<db::Table>(session);
    table->setDatabaseName(folder);
    table->setTableName(QString::fromLatin1(name));
    table->open();
    return table;
}

/// The header of estimate FrmMis without a customer; the three masters empty.
void seed(const CoverFolders& folders)
{
    EditorTables tables;
    tables.append(schema::kHeaderTable, {{fld::fMisNo, kKey}, {fld::fKMei, u"工事"_s}});
    rova::test::copyFolderFiles(tables.folder(), folders.work);
    QDir().mkpath(folders.masters);
    for (const char* master : {schema::kCustomersTable, schema::kPersonsTable, schema::kCustomerGroupsTable})
        rova::test::createTableFile(folders.masters, schema::tableDef(QString::fromLatin1(master)));
}

/// Whether the customers master, as another workstation opening it first finds it (without this
/// workstation's work folder, and at another path when `elsewhere`), holds the new customer.
bool customerElsewhere(const CoverFolders& folders, bool elsewhere)
{
    const rova::test::OtherWorkstationView view(folders.work, folders.masters, elsewhere);
    const QString masters = view.sharedPath();
    bool found = false;
    try {
        EXPECT_EQ(rova::test::integrityOf(QDir(masters).filePath(QString::fromLatin1(schema::kCustomersTable))), "ok");
        db::Session session(u"Elsewhere"_s);
        found = cursor(session, masters, schema::kCustomersTable)->findKey({kNewCustomer});
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the customers master is torn: " << error.what();
    }
    return found;
}

/// The header's customer code as this workstation finds it when it starts again, the header
/// file whole.
QString postedCustomer(const CoverFolders& folders)
{
    EXPECT_EQ(rova::test::integrityOf(QDir(folders.work).filePath(QString::fromLatin1(schema::kHeaderTable))), "ok");
    db::Session session(u"Again"_s);
    const auto header = cursor(session, folders.work, schema::kHeaderTable);
    return header->findKey({kKey}) ? header->field(fld::fTeiCD).asString().trimmed() : u"?"_s;
}

} // namespace

// Run by the next test in a child: the header takes the new customer code 777, registered in
// the customers master by the header's post, and the process is killed at the change named.
TEST(CoverPostKillChild, PostsTheCoverUntilKilled)
{
    const QStringList request = qEnvironmentVariable(kKillVariable).split(u'|');
    if (request.size() != 2)
        GTEST_SKIP() << "run by CoverPostKill";
    rova::test::LimitedDisk::install();
    const CoverFolders folders(request[0]);
    const db::TableFileLock ownWork = db::TableFileLock::forFolderAlone(folders.work);
    db::Session session(u"Post"_s);
    const auto header = cursor(session, folders.work, schema::kHeaderTable);
    const auto customers = cursor(session, folders.masters, schema::kCustomersTable);
    const auto persons = cursor(session, folders.masters, schema::kPersonsTable);
    const auto groups = cursor(session, folders.masters, schema::kCustomerGroupsTable);
    CodeRegistration registration(*header, {*customers, *persons, *groups});
    header->setRowWritesInOneTransaction(true);
    header->events().beforePost = [&](db::Table&) { registration.registerNewCodes(); };
    ASSERT_TRUE(header->findKey({kKey}));

    rova::test::LimitedDisk::killAtStep(request[1].toLongLong());
    header->edit();
    header->field(fld::fTeiCD).setAsString(kNewCustomer);
    header->field(fld::fTeiCD).setTag(1);
    header->post();
}

TEST(CoverPostKill, AKillAtAnyStepLeavesTheCustomerAndTheHeaderWholeForBothWorkstations)
{
    const rova::test::TempDir dir;
    const CoverFolders pristine(dir.file(u"pristine"_s));
    seed(pristine);
    ASSERT_FALSE(customerElsewhere(pristine, false));
    ASSERT_EQ(postedCustomer(pristine), QString());

    rova::test::killWithSharedFolderAtEveryStep(
        {u"CoverPostKillChild.PostsTheCoverUntilKilled"_s, kKillVariable, dir.file(u"pristine"_s),
            {u"work"_s, u"masters"_s}, dir.path()},
        [&](const QString& root, bool elsewhere, bool finished) {
            const CoverFolders folders(root);
            const bool registered = customerElsewhere(folders, elsewhere);
            const QString code = postedCustomer(folders);
            EXPECT_TRUE(code.isEmpty() || (code == kNewCustomer && registered))
                << code.toStdString() << (registered ? " registered" : " not registered");
            if (finished) {
                EXPECT_TRUE(registered);
                EXPECT_EQ(code, kNewCustomer);
            }
        },
        6);
}

} // namespace rova::editor::test
