/*
 * Checks the table catalog against the rules the rest of the program relies on: table names are
 * unique ignoring case, fields and indexes are consistent, tables sit in their folders, and
 * positions, types, widths, bounds and labels are fixed. It also checks that data-module bindings
 * name known tables and indexes, and that seed rows fit their fields. The last two tests read
 * source text under ROVA_SOURCE_DIR. One matches every schema field to a constant in fieldnames.h.
 * The other scans each header and source outside model/schema for string literals that spell a
 * field name.
 */
#include "model/schema/datamoduletable.h"
#include "model/schema/fieldnames.h"
#include "model/schema/schema.h"
#include "model/schema/seedrows.h"
#include "model/schema/tablenames.h"
#include "platform/text/cp932.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <stdexcept>

using namespace rova;
using namespace rova::model::schema;
using namespace Qt::StringLiterals;
using db::FieldType;

namespace {

// Names in declaration order, so a name's position in the list is its position in def.fields and
// in the records.
QStringList fieldNames(const db::TableDef& def)
{
    QStringList names;
    for (const db::FieldDef& field : def.fields)
        names.append(field.name);
    return names;
}

/// Names of `def` from position `first` (0-based), `count` of them.
QStringList fieldRun(const db::TableDef& def, int first, int count)
{
    // QStringList::mid clamps at the end, so a run that reaches past the last field comes back
    // shorter and fails the comparison instead of reading out of range.
    return fieldNames(def).mid(first, count);
}

// Base followed by each listed number, for families with gaps: base "x" with {1, 2, 11} gives x1,
// x2, x11.
QStringList numbered(const QString& base, std::initializer_list<int> numbers)
{
    QStringList names;
    for (int n : numbers)
        names.append(base + QString::number(n));
    return names;
}

// Base followed by each number from first to last inclusive: base "x" with 2 and 6 gives the five
// names x2 to x6. The list is empty when last is below first.
QStringList numbered(const QString& base, int first, int last)
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names.append(base + QString::number(n));
    return names;
}

// Resolves the table through tableDef, which throws std::invalid_argument for an unknown table. A
// missing field throws too, carrying its name, so a wrong case ends in an exception that names it
// rather than in an out-of-range index.
const db::FieldDef& field(const char* table, const char* name)
{
    const db::TableDef& def = tableDef(QString::fromLatin1(table));
    const int position = def.fieldIndex(QString::fromLatin1(name));
    if (position < 0)
        throw std::invalid_argument(name);
    return def.fields[position];
}

/// The string literals of C++ source text, comments and character literals left out.
QStringList stringLiteralsOf(const QString& source)
{
    QStringList literals;
    qsizetype i = 0;
    // Moves i just past the next occurrence of `end` at or after i. If there is none, i moves to
    // the end of the text, so an unclosed block comment swallows the rest.
    const auto skipPast = [&](QStringView end) {
        const qsizetype at = source.indexOf(end, i);
        i = at < 0 ? source.size() : at + end.size();
    };
    // Starts after the opening quote and steps two characters over a backslash, so an escaped
    // quote does not end the literal. It stops at the closing quote or a newline. The text between
    // is returned raw, not unescaped, and the post-increment moves past the closing character:
    // "a\"b" yields a\"b.
    const auto readQuoted = [&](QChar quote) {
        const qsizetype start = ++i;
        while (i < source.size() && source[i] != quote && source[i] != u'\n')
            i += source[i] == u'\\' ? 2 : 1;
        return source.mid(start, i++ - start);
    };
    while (i < source.size()) {
        // Comment openers are checked before quotes, so a quote inside a comment never starts a
        // literal. Character literals are read only to step over them, so '"' does not open a
        // string.
        const QStringView two = QStringView(source).mid(i, 2);
        if (two == u"//" || two == u"/*") {
            i += 2;
            skipPast(two == u"//" ? u"\n" : u"*/");
        } else if (source[i] == u'"')
            literals.append(readQuoted(u'"'));
        else if (source[i] == u'\'')
            readQuoted(u'\'');
        else
            ++i;
    }
    return literals;
}

} // namespace

// Names are compared upper-cased, so two tables whose names differ only in case count as
// duplicates. tableDef must return the catalog's own entry, which the address comparison checks.
TEST(SchemaCatalog, EveryTableHasOneUniqueCanonicalName)
{
    QSet<QString> seen;
    for (const db::TableDef& def : allTableDefs()) {
        EXPECT_FALSE(seen.contains(def.fileName.toUpper())) << def.fileName.toStdString();
        seen.insert(def.fileName.toUpper());
        EXPECT_EQ(&tableDef(def.fileName), &def);
    }
    // 28 is also the sum of the folder counts 11, 14 and 3 checked in TablesLiveInTheirFolders.
    EXPECT_EQ(allTableDefs().size(), 28);
}

TEST(SchemaCatalog, FieldNamesAreUniqueAndIndexesNameExistingFields)
{
    for (const db::TableDef& def : allTableDefs()) {
        const std::string table = def.fileName.toStdString();
        QSet<QString> names;
        for (const db::FieldDef& f : def.fields) {
            EXPECT_FALSE(names.contains(f.name.toLower())) << table << " " << f.name.toStdString();
            names.insert(f.name.toLower());
            // A width is carried only by Text fields: every other type must have size 0, and every
            // Text field a positive size.
            EXPECT_EQ(f.size > 0, f.type == FieldType::Text)
                << table << " " << f.name.toStdString();
        }
        int primaries = 0;
        for (const db::IndexDef& index : def.indexes) {
            primaries += index.primary ? 1 : 0;
            // The primary index is the unnamed one and every secondary index has a name. An index
            // with no fields stops the whole test, not just this table.
            EXPECT_EQ(index.primary, index.name.isEmpty()) << table;
            ASSERT_FALSE(index.fields.isEmpty()) << table;
            for (const QString& name : index.fields)
                EXPECT_GE(def.fieldIndex(name), 0) << table << " " << name.toStdString();
        }
        // Every table but the one-row settings record has a primary key.
        EXPECT_EQ(primaries, def.fileName == kSettingsTable ? 0 : 1) << table;
    }
}

TEST(SchemaCatalog, LookupIgnoresCaseAndRefusesUnknownNames)
{
    // Lookup ignores case but needs the whole file name with its extension, so "Q8MEISAI" without
    // ".DB" is unknown. A hit returns the catalog's canonical spelling, as "Q6HINSET.DB" shows.
    EXPECT_EQ(findTableDef("q8meisai.db"), &tableDef(kLinesTable));
    EXPECT_EQ(findTableDef("Q7grid.DB"), &tableDef(kGridLayoutTable));
    EXPECT_EQ(findTableDef("Q6HINSET.DB")->fileName, QLatin1String("Q6HINSET.db"));
    EXPECT_EQ(findTableDef("Q9NONE.DB"), nullptr);
    EXPECT_EQ(findTableDef("Q8MEISAI"), nullptr);
    EXPECT_THROW(tableDef("Q9NONE.DB"), std::invalid_argument);
    EXPECT_THROW(tableFolder(""), std::invalid_argument);
}

TEST(SchemaCatalog, TablesLiveInTheirFolders)
{
    struct Case {
        const char* table;
        TableFolder folder;
    };
    const Case cases[] = {
        {kHeaderTable, TableFolder::Work},
        {kGridLayoutTable, TableFolder::Work},
        {kSettingsTable, TableFolder::Work},
        {kItemsMasterListTable, TableFolder::Work},
        {kPriceBookUnitsTable, TableFolder::Work},
        {kItemKindsTable, TableFolder::Masters},
        {kPrintHeadersTable, TableFolder::Masters},
        {kCustomersTable, TableFolder::Masters},
        {kItemsTable, TableFolder::ItemsMaster},
        {kSetRowsTable, TableFolder::ItemsMaster},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tableFolder(c.table), c.folder) << c.table;
    // The three folder counts add up to the 28 tables, so every table lies in exactly one of these
    // folders.
    EXPECT_EQ(tableDefsIn(TableFolder::Work).size(), 11);
    EXPECT_EQ(tableDefsIn(TableFolder::Masters).size(), 14);
    EXPECT_EQ(tableDefsIn(TableFolder::ItemsMaster).size(), 3);
    EXPECT_EQ(folderAlias(TableFolder::Masters), QLatin1String("VADEREV6"));
}

// Field names, types and widths must match position by position, and so must index names, fields
// and case sensitivity. The primary flag is not compared, but it follows from the name, since a
// primary index is the unnamed one.
TEST(WorkTables, CopyTablesShareTheirMainTablesDefinition)
{
    const std::pair<const char*, const char*> pairs[] = {
        {kHeaderTable, kHeaderCopyTable},
        {kLinesTable, kLineClipboardTable},
        {kWorkItemsTable, kWorkItemClipboardTable},
    };
    for (const auto& [main, copy] : pairs) {
        const db::TableDef& a = tableDef(main);
        const db::TableDef& b = tableDef(copy);
        EXPECT_EQ(fieldNames(a), fieldNames(b)) << copy;
        ASSERT_EQ(a.fields.size(), b.fields.size());
        for (int i = 0; i < a.fields.size(); ++i) {
            EXPECT_EQ(a.fields[i].type, b.fields[i].type) << copy;
            EXPECT_EQ(a.fields[i].size, b.fields[i].size) << copy;
        }
        ASSERT_EQ(a.indexes.size(), b.indexes.size()) << copy;
        for (int i = 0; i < a.indexes.size(); ++i) {
            EXPECT_EQ(a.indexes[i].name, b.indexes[i].name);
            EXPECT_EQ(a.indexes[i].fields, b.indexes[i].fields);
            EXPECT_EQ(a.indexes[i].caseInsensitive, b.indexes[i].caseInsensitive);
        }
    }
}

// Positions here are 0-based. Other code reads these fields by index, so inserting or reordering a
// field before any of them shifts the reads and fails these checks.
TEST(WorkTables, FieldCountsAndPositionsCodeReliesOn)
{
    const db::TableDef& header = tableDef(kHeaderTable);
    const db::TableDef& lines = tableDef(kLinesTable);
    const db::TableDef& items = tableDef(kWorkItemsTable);
    EXPECT_EQ(header.fields.size(), 110);
    EXPECT_EQ(lines.fields.size(), 64);
    EXPECT_EQ(items.fields.size(), 32);

    // Line amounts: fKin (20) and the thirteen class amounts after it.
    EXPECT_EQ(fieldRun(lines, 19, 14),
        QStringList({fld::fKin, fld::fGen, fld::fZai, fld::fZGen, fld::fRoumu, fld::fRGen,
            fld::fKeihi, fld::fKGen, fld::fEKei, fld::fEGen, fld::fEKei1, fld::fEGen1, fld::fEKei2,
            fld::fEGen2}));
    // Work-item totals in the same order from field 5.
    EXPECT_EQ(fieldRun(items, 4, 14),
        QStringList({fld::fTKin, fld::fTGen, fld::fTZai, fld::fTZGen, fld::fTRou, fld::fTRGen,
            fld::fTKei, fld::fTKGen, fld::fTEKei, fld::fTEGen, fld::fTEKei1, fld::fTEGen1,
            fld::fTEKei2, fld::fTEGen2}));
    // Header totals: fKin is field 58; fZai..fKGen and fTa1Kin..fTa2Gen are read by position.
    EXPECT_EQ(header.fieldIndex(fld::fKin), 57);
    // Positions 57 and 58 are both Currency. Position 58 is pinned only by its type, and the named
    // run starts right after it.
    EXPECT_EQ(header.fields[57].type, FieldType::Currency);
    EXPECT_EQ(header.fields[58].type, FieldType::Currency);
    EXPECT_EQ(fieldRun(header, 59, 12),
        QStringList({fld::fZai, fld::fZGen, fld::fRKin, fld::fRGen, fld::fKKin, fld::fKGen,
            fld::fTa0Kin, fld::fTa0Gen, fld::fTa1Kin, fld::fTa1Gen, fld::fTa2Kin, fld::fTa2Gen}));
    // Positions 28 to 37 hold the fPPat family 1 to 10 with nothing between, then 38 to 42 hold
    // fJyo 2 to 6.
    EXPECT_EQ(fieldRun(header, 28, 10), numbered(fld::fPPat, 1, 10));
    EXPECT_EQ(fieldRun(header, 38, 5), numbered(fld::fJyo, 2, 6));
    EXPECT_EQ(fieldRun(header, 51, 5), numbered(fld::fRoumu, 1, 5));
    EXPECT_EQ(fieldRun(header, 81, 10), numbered(fld::fPPatS, 1, 10));
    // Pinning the last name of each table means appending a field breaks this check as well as the
    // counts above.
    EXPECT_EQ(header.fields.last().name, fld::fTanKu);
    EXPECT_EQ(lines.fields.last().name, fld::fTeiKin);
    EXPECT_EQ(items.fields.last().name, fld::fPrtFlg);
}

TEST(WorkTables, TypesAndWidthsOfKeyFields)
{
    struct Case {
        const char* table;
        const char* field;
        FieldType type;
        int size;
    };
    // Text widths are pinned alongside the types. Non-text fields carry size 0, as
    // FieldNamesAreUniqueAndIndexesNameExistingFields requires.
    const Case cases[] = {
        {kLinesTable, fld::fHinCD, FieldType::Text, 16},
        {kLinesTable, fld::fSHin, FieldType::Int32, 0},
        {kLinesTable, fld::fMSu, FieldType::Text, 11},
        {kLinesTable, fld::fMTan, FieldType::Text, 13},
        {kLinesTable, fld::fImage, FieldType::Blob, 0},
        {kLinesTable, fld::fTiiki, FieldType::Text, 20},
        {kHeaderTable, fld::fTMei, FieldType::Text, 20},
        {kHeaderTable, fld::fPass, FieldType::Text, 255},
        {kHeaderTable, fld::fCrDate, FieldType::DateTime, 0},
        {kMemoTable, fld::fMemo, FieldType::Memo, 0},
        {kGridLayoutTable, fld::fRead, FieldType::Logical, 0},
    };
    for (const Case& c : cases) {
        const db::FieldDef& f = field(c.table, c.field);
        EXPECT_EQ(f.type, c.type) << c.field;
        EXPECT_EQ(f.size, c.size) << c.field;
    }
    const db::TableDef& lines = tableDef(kLinesTable);
    // Indexes are read by position: index 3 must be MeiIX4, which the data-module binding TblMei4
    // uses, and index 4 must ignore case.
    EXPECT_TRUE(lines.indexes[4].caseInsensitive); // MeiIX5
    EXPECT_EQ(lines.indexes[3].name, QLatin1String("MeiIX4"));
    EXPECT_FALSE(lines.indexes[1].caseInsensitive);
}

TEST(SettingsTable, FamiliesAreConsecutiveInTheirFixedOrder)
{
    const db::TableDef& settings = tableDef(kSettingsTable);
    const QStringList names = fieldNames(settings);
    // Nine line kinds, 1 to 8 and then 11: there is no 9 or 10. LineKindStyles builds the same
    // nine styles.
    const std::initializer_list<int> kinds = {1, 2, 3, 4, 5, 6, 7, 8, 11};
    QStringList costRanges;
    // Start and end names alternate per range number, giving 20 names for ranges 1 to 10.
    for (int n = 1; n <= 10; ++n)
        costRanges << fld::numbered(fld::fBunS, n) << fld::numbered(fld::fBunE, n);

    const QList<QStringList> families = {
        numbered(fld::fMCol, kinds),
        numbered(fld::fMBold, kinds),
        numbered(fld::fMBCol, kinds),
        costRanges,
        numbered(fld::fRou, 1, 5),
        numbered(fld::fPPat, 1, 10),
    };
    // Each family must be consecutive and must start after the previous family's last position.
    // Gaps between families are allowed. Example: a nine-name family starting at 5 sets
    // previousEnd to 13, so the next family must start at 14 or later.
    int previousEnd = -1;
    for (const QStringList& family : families) {
        const int first = names.indexOf(family.first());
        ASSERT_GE(first, 0) << family.first().toStdString();
        EXPECT_EQ(names.mid(first, family.size()), family);
        EXPECT_GT(first, previousEnd) << family.first().toStdString();
        previousEnd = first + int(family.size()) - 1;
    }
    EXPECT_EQ(field(kSettingsTable, fld::fMBold11).type, FieldType::Logical);
    EXPECT_EQ(field(kSettingsTable, fld::fHikCD).type, FieldType::Int16);
    EXPECT_EQ(field(kSettingsTable, fld::fFLSu1).type, FieldType::Float);
    // A width of 1 also makes fZHasu a Text field, by the size rule checked in
    // FieldNamesAreUniqueAndIndexesNameExistingFields.
    EXPECT_EQ(field(kSettingsTable, fld::fZHasu).size, 1);
}

TEST(MasterTables, FieldOrderRangesAndLabels)
{
    EXPECT_EQ(tableDef(kItemsTable).fields.size(), 29);
    // Positions 6 to 10 of the items table hold fKake1 to fKake5.
    EXPECT_EQ(fieldRun(tableDef(kItemsTable), 6, 5), numbered(fld::fKake, 1, 5));
    EXPECT_EQ(tableDef(kPrintHeadersTable).fields.size(), 24);
    EXPECT_EQ(tableDef(kCalcFormulasTable).fields.size(), 15);
    EXPECT_EQ(fieldNames(tableDef(kCustomersTable)).indexOf(fld::fPNo), 10);

    struct Case {
        const char* table;
        const char* field;
        bool required;
        double min;
        double max;
        const char* label;
    };
    const Case cases[] = {
        {kUnitsTable, fld::fCode, true, 1, 40, "コード"},
        {kPriceBookUnitsTable, fld::fCD, true, 1, 99, "コード"},
        {kPrintHeadersTable, fld::fCD, true, 1, 99, "ｺｰﾄﾞ"},
        {kSuppliersTable, fld::fCD, true, 1, 999, "コード"}, // a key cannot be empty
        {kOwnCompaniesTable, fld::fCD, true, 1, 999, "コード"},
        {kCustomersTable, fld::fTRitsu, false, 0, 300, "単価率"},
        {kCalcFormulasTable, fld::fCD2, true, 1001, 90999, "品 番"},
        {kItemsTable, fld::fCD, true, 1001, 90999, "コード"},
        {kClassificationsTable, fld::fCD, true, 1, 90, "コード"},
        {kItemsMasterListTable, fld::fCD, true, 1, 9999, "コード"},
    };
    for (const Case& c : cases) {
        const db::FieldDef& f = field(c.table, c.field);
        EXPECT_EQ(f.required, c.required) << c.table << " " << c.field;
        // The bounds are optional: SeedRows tests them for presence before dereferencing. An unset
        // bound never equals a number here, so every listed field must carry both bounds.
        EXPECT_EQ(f.minValue, c.min) << c.table << " " << c.field;
        EXPECT_EQ(f.maxValue, c.max) << c.table << " " << c.field;
        EXPECT_EQ(f.displayLabel, QString::fromUtf8(c.label)) << c.table << " " << c.field;
    }
    EXPECT_EQ(field(kItemsTable, fld::fKake3).displayFormat, QLatin1String("0.0000;;#"));
    EXPECT_EQ(field(kItemsTable, fld::fKake3).displayLabel, QString::fromUtf8("歩掛３"));
    EXPECT_EQ(field(kDetailRemarksTable, fld::fBikou).size, 30);
    EXPECT_EQ(field(kRemarksTable, fld::fBikou).size, 64);
    // The items table's second index is named ix2 and compares case-insensitively. The customers'
    // second index is composite, in the order fCD2 then fTeiCD.
    const db::IndexDef& partNumbers = tableDef(kItemsTable).indexes[1];
    EXPECT_EQ(partNumbers.name, QLatin1String("ix2"));
    EXPECT_TRUE(partNumbers.caseInsensitive);
    EXPECT_EQ(tableDef(kCustomersTable).indexes[1].fields, QStringList({fld::fCD2, fld::fTeiCD}));
}

// Table files are found ignoring case but must match the canonical spelling exactly, and each
// alias must be the alias of the table's folder. There are 29 entries over a 28-table catalog, so
// at least one table is bound by two components, which is why components, not files, must be
// unique.
TEST(DataModuleTables, ComponentsNameKnownTablesAndIndexes)
{
    const QList<DataModuleTable>& tables = dataModuleTables();
    EXPECT_EQ(tables.size(), 29);
    QSet<QString> components;
    for (const DataModuleTable& t : tables) {
        EXPECT_FALSE(components.contains(t.component)) << t.component.toStdString();
        components.insert(t.component);
        const db::TableDef* def = findTableDef(t.fileName);
        ASSERT_NE(def, nullptr) << t.fileName.toStdString();
        EXPECT_EQ(def->fileName, t.fileName); // canonical spelling
        EXPECT_EQ(folderAlias(tableFolder(t.fileName)), t.alias) << t.component.toStdString();
        if (!t.indexName.isEmpty()) {
            const bool known = std::any_of(def->indexes.begin(), def->indexes.end(),
                [&](const db::IndexDef& i) { return i.name == t.indexName; });
            EXPECT_TRUE(known) << t.component.toStdString();
        }
    }
    // TblMei4 must bind index MeiIX4 in session 0.
    const auto mei4 = std::find_if(tables.begin(), tables.end(),
        [](const DataModuleTable& t) { return t.component == "TblMei4"; });
    ASSERT_NE(mei4, tables.end());
    EXPECT_EQ(mei4->indexName, QLatin1String("MeiIX4"));
    EXPECT_EQ(mei4->session, 0);
}

TEST(SeedRows, NameExistingFieldsAndFitTheirWidths)
{
    // The folder passed in is only stored into rows, as HoldTheRowsTheSystemExpects shows, so any
    // path serves here.
    QList<TableSeed> seeds = seedRows(QStringLiteral("/home/user/rova/hinmst/"));
    for (const TableSeed& seed : seeds) {
        const db::TableDef* def = findTableDef(seed.fileName);
        ASSERT_NE(def, nullptr) << seed.fileName.toStdString();
        for (const QVariantMap& row : seed.rows) {
            for (auto it = row.begin(); it != row.end(); ++it) {
                const int position = def->fieldIndex(it.key());
                ASSERT_GE(position, 0)
                    << seed.fileName.toStdString() << " " << it.key().toStdString();
                const db::FieldDef& f = def->fields[position];
                if (f.type == FieldType::Text) {
                    // Widths count CP932 bytes, not characters, so a full-width character takes
                    // two bytes of a Text field's width.
                    EXPECT_LE(text::cp932Length(it.value().toString()), f.size)
                        << it.key().toStdString();
                }
                if (f.minValue) {
                    EXPECT_GE(it.value().toDouble(), *f.minValue) << it.key().toStdString();
                }
                if (f.maxValue) {
                    EXPECT_LE(it.value().toDouble(), *f.maxValue) << it.key().toStdString();
                }
            }
            // Required means the key is present in the seed row. An empty value still passes.
            for (const db::FieldDef& f : def->fields)
                EXPECT_TRUE(!f.required || row.contains(f.name)) << f.name.toStdString();
        }
    }
}

TEST(SeedRows, HoldTheRowsTheSystemExpects)
{
    const QList<TableSeed> seeds = seedRows(QStringLiteral("/data/hin/"));
    // Returns a copy of the rows of the first seed whose file name matches exactly, case included.
    // An unseeded table gives an empty list.
    const auto rowsOf = [&](const char* table) {
        for (const TableSeed& seed : seeds)
            if (seed.fileName == QLatin1String(table))
                return seed.rows;
        return QList<QVariantMap>();
    };
    // Reads one key from each row as an int. A missing key reads as 0.
    const auto codes = [](const QList<QVariantMap>& rows, const char* key) {
        QList<int> list;
        for (const QVariantMap& row : rows)
            list.append(row.value(key).toInt());
        return list;
    };
    EXPECT_EQ(codes(rowsOf(kPrintHeadersTable), fld::fCD), QList<int>({98, 99}));
    EXPECT_EQ(codes(rowsOf(kConditionNamesTable), fld::fCD), QList<int>({1, 2, 3}));
    EXPECT_GE(rowsOf(kUnitsTable).size(), 5);
    EXPECT_EQ(rowsOf(kUnitsTable).first().value(fld::fMei).toString(), QString::fromUtf8("式"));

    const QList<QVariantMap> masters = rowsOf(kItemsMasterListTable);
    ASSERT_EQ(masters.size(), 1);
    EXPECT_EQ(masters[0].value(fld::fCD).toInt(), 1);
    EXPECT_EQ(masters[0].value(fld::fMei).toString(), QString::fromUtf8("ﾃﾞﾌｫﾙﾄ"));
    // The folder given to seedRows is stored as passed, trailing slash included.
    EXPECT_EQ(masters[0].value(fld::fPath).toString(), QLatin1String("/data/hin/"));

    // Condition set 1 carries the captions a new estimate falls back to.
    const QVariantMap first = rowsOf(kConditionNamesTable).first();
    EXPECT_EQ(first.value(fld::fMei4).toString(), QString::fromUtf8("備  考"));
    EXPECT_EQ(first.value(fld::fMei5).toString(), QString::fromUtf8("概　要"));

    const QList<QVariantMap> settings = rowsOf(kSettingsTable);
    ASSERT_EQ(settings.size(), 1);
    // The settings seed is exactly one row, equal to defaultSettingsRow.
    EXPECT_EQ(settings[0], defaultSettingsRow());
}

TEST(SeedRows, DefaultSettingsPointAtTheSeededItemsMaster)
{
    const QVariantMap row = defaultSettingsRow();
    // Code 1 is the fCD of the single seeded items-master list row.
    EXPECT_EQ(row.value(fld::fHikCD).toInt(), 1);
    EXPECT_EQ(row.value(fld::fZRitsu).toInt(), 10);
    EXPECT_EQ(row.value(fld::fNengo).toString(), QString::fromUtf8("令和"));
    EXPECT_EQ(row.value(fld::fWa).toInt(), 2018);
    EXPECT_EQ(row.value(fld::fKinHa).toString(), QLatin1String("1"));
}

// The field-name constants are written out once from the schema; this keeps the two in step.
TEST(FieldNames, EverySchemaFieldHasItsConstantAndEveryConstantNamesAField)
{
    QFile header(QStringLiteral(ROVA_SOURCE_DIR "/src/model/schema/fieldnames.h"));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(header.readAll());
    QSet<QString> constants;
    // Matches declarations of the form char NAME[] = "VALUE"; where both start with f. The two
    // captures must be equal, so each constant's name is its own value.
    static const QRegularExpression constant(uR"re(char (f\w+)\[\] = "(f\w+)";)re"_s);
    for (const QRegularExpressionMatch& m : constant.globalMatch(text)) {
        EXPECT_EQ(m.captured(1), m.captured(2));
        constants.insert(m.captured(1));
    }
    QSet<QString> fields;
    for (const db::TableDef& table : allTableDefs()) {
        for (const db::FieldDef& field : table.fields) {
            fields.insert(field.name);
            EXPECT_TRUE(constants.contains(field.name)) << field.name.toStdString();
        }
    }
    // These three constants name no schema field and are allowed by name.
    const QStringList lookUps{fld::fHatMei, fld::fFSiki1, fld::fFSiki2};
    for (const QString& name : constants) {
        // A constant is also accepted as a family base when the base followed by 1 or 2 is a
        // field, as for names built by appending a number.
        const bool familyPrefix = fields.contains(name + u'1') || fields.contains(name + u'2');
        EXPECT_TRUE(fields.contains(name) || familyPrefix || lookUps.contains(name))
            << name.toStdString();
    }
}

// Code names a field through its constant (fld::fKin, fld::numbered(fld::fPPat, 3)); only the
// schema definitions spell the names out.
TEST(FieldNames, NoStringLiteralOutsideTheSchemaNamesAField)
{
    // Checks the scanner itself. The escaped quote stays raw in the result, the character literal
    // '"' opens no string, and the literals inside the line and block comments are dropped.
    EXPECT_EQ(stringLiteralsOf(uR"(f("a\"b", 'x', '"'); // "c"
/* "d" */ g("e"))"_s),
        (QStringList{uR"(a\"b)"_s, u"e"_s}));

    QSet<QString> fields;
    for (const db::TableDef& table : allTableDefs())
        for (const db::FieldDef& field : table.fields)
            fields.insert(field.name);
    const QString sourceRoot = QStringLiteral(ROVA_SOURCE_DIR "/src/");
    QDirIterator files(
        sourceRoot, {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    int scanned = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        // Only model/schema may spell field names out.
        if (path.startsWith(sourceRoot + u"model/schema/"_s))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++scanned;
        for (const QString& literal : stringLiteralsOf(QString::fromUtf8(file.readAll())))
            EXPECT_FALSE(fields.contains(literal))
                << path.mid(sourceRoot.size()).toStdString() << ": \"" << literal.toStdString()
                << "\" names a field; use its constant from model/schema/fieldnames.h";
    }
    // Finding more than 100 files guards against a wrong source root, which would find nothing and
    // let the test pass without checking anything.
    EXPECT_GT(scanned, 100);
}
