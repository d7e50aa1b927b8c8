#include "support/worktables.h"

#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "support/tablefile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace rova::formats::test {

namespace schema = model::schema;

WorkFolder::WorkFolder()
{
    for (const char* name : {schema::kHeaderTable, schema::kLinesTable, schema::kWorkItemsTable,
             schema::kMemoTable, schema::kGridLayoutTable})
        rova::test::createTableFile(dir_.path(), schema::tableDef(QString::fromLatin1(name)));
    QDir(dir_.path()).mkdir("reports");
    QDir(dir_.path()).mkdir("BACKUP");
    tables_ = std::make_unique<WorkTableStore>(dir_.path());
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

} // namespace rova::formats::test
