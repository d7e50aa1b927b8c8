#include "dbfixture.h"
#include "model/schema/fieldnames.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>

namespace rova::db::test {
namespace {

constexpr const char* childFolderVariable = "ROVA_DB_CHILD_FOLDER";

void touch(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

bool waitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 2000 && !condition(); ++i)
        QThread::msleep(10);
    return condition();
}

int filesStartingWith(const QString& folder, const QString& prefix)
{
    return int(QDir(folder).entryList({prefix + "*"}, QDir::Files).size());
}

// Run as a child process by the test below: adds the code both children add at once.
TEST(DbChildProcess, AddsTheSharedCode)
{
    const QString folder = qEnvironmentVariable(childFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs as a child of TwoProcessesAddingTheSameCode";
    Session session;
    Table t(session);
    t.setDatabaseName(folder);
    t.setTableName("Q8TEST.DB");
    t.open();
    const QString me = QString::number(QCoreApplication::applicationPid());
    touch(folder + "/ready-" + me);
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(folder + "/go"); }));
    t.append();
    t.field(fld::fMisNo).setAsString("K");
    t.field(fld::fKouNo).setAsInteger(0);
    t.field(fld::fGyoNo).setAsInteger(1);
    t.field(fld::fMei).setAsString(me);
    try {
        t.post();
        touch(folder + "/added-" + me);
    } catch (const KeyViolation&) {
        touch(folder + "/refused-" + me);
    }
}

TEST_F(DbTest, TwoProcessesAddingTheSameCodeGetExactlyOneSuccess)
{
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < 2; ++i) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(childFolderVariable, dir.path());
        child->setProcessEnvironment(env);
        child->start(QCoreApplication::applicationFilePath(),
            {"--gtest_filter=DbChildProcess.AddsTheSharedCode"});
        children.push_back(std::move(child));
    }
    ASSERT_TRUE(waitFor([&] { return filesStartingWith(dir.path(), "ready-") == 2; }));
    touch(dir.file("go"));
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(60000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
    }
    EXPECT_EQ(filesStartingWith(dir.path(), "added-"), 1);
    EXPECT_EQ(filesStartingWith(dir.path(), "refused-"), 1);
    auto t = openTable();
    EXPECT_EQ(t->recordCount(), 1);
}

} // namespace
} // namespace rova::db::test
