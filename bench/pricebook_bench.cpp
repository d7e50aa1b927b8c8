// The 建設物価 import of a 100,000-line CSV file: 90,000 lines update items found by their
// external code 1 and 10,000 lines add items into the ten empty classifications (9,990 fit; a
// master holds at most 89,910 items). Target: under 5 s, and within three times of the sqlite3
// shell importing the same rows (`.import --csv`) into a table of the items' columns with the
// same external-code index, timed in the same run.

#include "benchapplication.h"
#include "benchsize.h"
#include "ownfixture.h"

#include "features/masters/pricebooks/kbimport.h"
#include "model/itemcodes.h"
#include "model/itemsmastercreation.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/bulkappend.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/text/cp932.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace rova::bench {
namespace {

using namespace Qt::StringLiterals;

const int kFullClassifications = sized(80, 2);
const int kUpdates = sized(90000, 2000);
const int kAdds = sized(10000, 100);
/// New codes go to the ten classifications 81 to 90: 9,990 of them at most.
const int kAdded = std::min(kAdds, 9990);

QString expCode(int code)
{
    return u"01%1"_s.arg(code, 8, 10, QLatin1Char('0'));
}

/// A master of 80 full classifications whose items carry external codes and 10 empty ones,
/// kept as a template that each run copies.
class PriceBookFixture {
public:
    PriceBookFixture()
    {
        ensureApplication();
        QDir().mkpath(templateFolder());
        QDir().mkpath(workFolder());
        db::Session maker;
        model::CreateItemsMasterTables(maker, templateFolder());
        fill();
        writeInput();
    }

    QString templateFolder() const { return folder.filePath(u"template"_s); }
    QString masterFolder() const { return folder.filePath(u"master"_s); }
    QString workFolder() const { return folder.filePath(u"work"_s); }
    QString input() const { return folder.filePath(u"kb.csv"_s); }

    /// A fresh copy of the template master.
    void resetMaster() const
    {
        QDir(masterFolder()).removeRecursively();
        QDir().mkpath(masterFolder());
        for (const QString& name : QDir(templateFolder()).entryList(QDir::Files))
            QFile::copy(QDir(templateFolder()).filePath(name), QDir(masterFolder()).filePath(name));
    }

    QTemporaryDir folder;

private:
    void fill()
    {
        db::Session session;
        session.setAlias(QString::fromLatin1(model::schema::kItemsAlias), templateFolder());
        db::Table classifications(session);
        open(classifications, model::schema::kClassificationsTable);
        db::BulkAppend classificationRows(classifications);
        db::Table items(session);
        open(items, model::schema::kItemsTable);
        db::BulkAppend itemRows(items);
        std::vector<db::Value> values(size_t(items.fieldCount()));
        for (int c = model::kFirstClassification; c <= model::kLastClassification; ++c) {
            classificationRows.append(std::vector<db::Value>{qint64(c), qint64(100 + c), u"分類"_s});
            for (int n = 1; c <= kFullClassifications && n < model::kCodesPerClassification; ++n)
                itemRows.append(itemValues(items, c * 1000 + n, values));
        }
        classificationRows.commit();
        itemRows.commit();
    }

    static void open(db::Table& table, const char* name)
    {
        table.setDatabaseName(QString::fromLatin1(model::schema::kItemsAlias));
        table.setTableName(QString::fromLatin1(name));
        table.open();
    }

    static std::vector<db::Value>& itemValues(db::Table& items, int code, std::vector<db::Value>& values)
    {
        values[size_t(items.field(fld::fCD).index())] = qint64(code);
        values[size_t(items.field(fld::fMei).index())] = u"配管用炭素鋼鋼管 %1"_s.arg(code);
        values[size_t(items.field(fld::fExpCD1).index())] = expCode(code);
        values[size_t(items.field(fld::fTanka).index())] = code * 1.5;
        return values;
    }

    /// The header line, then the updates cycling over the items, then the new codes, in
    /// Shift_JIS as the price books come.
    void writeInput() const
    {
        QString lines = u"ｺｰﾄﾞ,品目名,規格,a,b,c,単位,d,e,価格,f,g\r\n"_s;
        const int items = kFullClassifications * 999;
        for (int i = 0; i < kUpdates; ++i) {
            const int code = (i % items) / 999 * 1000 + 1000 + (i % items) % 999 + 1;
            lines += expCode(code) + u",鋼管,25A,,,,3,,,%1,,\r\n"_s.arg(100000 + i);
        }
        for (int i = 0; i < kAdds; ++i)
            lines += u"02%1,新規品目,規格%2,,,,3,,,12345,,\r\n"_s.arg(i, 8, 10, QLatin1Char('0')).arg(i);
        QFile file(input());
        file.open(QIODevice::WriteOnly);
        file.write(text::toCp932(lines));
    }
};

masters::KBImportOptions options()
{
    masters::KBImportOptions options;
    options.table = {{u"1"_s, {}, {}, {}, u"020000"_s, u"029999"_s, u"81"_s, u"90"_s}};
    return options;
}

void BM_KBImport100000Lines(benchmark::State& state)
{
    auto& f = ownFixture<BM_KBImport100000Lines, PriceBookFixture>();
    for (auto _ : state) {
        f.resetMaster();
        db::Session session;
        session.setAlias(QString::fromLatin1(model::schema::kItemsAlias), f.masterFolder());
        QElapsedTimer timer;
        timer.start();
        const masters::PriceBookCounts counts
            = masters::ImportKB({session, f.workFolder()}, f.input(), options());
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (counts.updated != kUpdates || counts.added != kAdded)
            state.SkipWithError(u"the import updated %1 items of %2 and added %3 of %4 (%5 rejected)"_s
                    .arg(counts.updated)
                    .arg(kUpdates)
                    .arg(counts.added)
                    .arg(kAdded)
                    .arg(counts.rejected)
                    .toStdString()
                    .c_str());
    }
}
BENCHMARK(BM_KBImport100000Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(sized(3, 1));

/// The sqlite3 shell importing the same 100,000 rows into a table of twelve columns with an
/// index on the code: the yardstick of the import.
void BM_Sqlite3ImportSameRows(benchmark::State& state)
{
    auto& f = ownFixture<BM_Sqlite3ImportSameRows, PriceBookFixture>();
    const QString database = f.folder.filePath(u"shell.db"_s);
    for (auto _ : state) {
        QFile::remove(database);
        QProcess shell;
        QElapsedTimer timer;
        timer.start();
        shell.start(u"sqlite3"_s,
            {database,
                u"CREATE TABLE kb(c1,c2,c3,c4,c5,c6,c7,c8,c9,c10,c11,c12); "
                "CREATE INDEX kbcode ON kb(c1);"_s,
                u".import --csv --skip 1 "_s + f.input() + u" kb"_s});
        shell.waitForFinished(-1);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (shell.exitCode() != 0)
            state.SkipWithError(shell.readAllStandardError().constData());
    }
}
BENCHMARK(BM_Sqlite3ImportSameRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(sized(3, 1));

} // namespace
} // namespace rova::bench
