/*
 * Imports items from a text file (fixed-length records, tab lines or CSV lines) into the items
 * table. RecordSource hands out raw records one at a time, RecordFields turns one record into
 * field texts by the file's kind, and ItemTextRun checks the layout, walks the record range while
 * advancing a code counter, and edits or appends one item per record, committing only after the
 * last one. DetectItemTextFile gives the dialog the file's head and first lines, and
 * ItemImportOptionsOf turns the saved settings strings and a detection into import options. Every
 * refusal leaves as ItemImportError.
 */
#include "features/masters/imports/itemtextimport.h"

#include "features/masters/pricebooks/itemcodeallocator.h"
#include "features/masters/pricebooks/priceunits.h"
#include "formats/commatext.h"
#include "formats/importfilelimits.h"
#include "formats/pricebookline.h"
#include "model/itemcodes.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/databaseerror.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "platform/text/converterror.h"
#include "platform/text/cp932.h"

#include <QFile>

#include <optional>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;
using formats::ItemTextKind;

// Upper bound on one fixed field's byte count, checked by checkLayout.
constexpr int kMaxFieldBytes = 256;
constexpr int kMaxRecordLength = 999;
constexpr int kLastCounterCode = 99999;
// DetectItemTextFile hands this many leading bytes, and this many stripped lines, to
// DetectItemText.
constexpr int kDetectionBytes = 1024;
constexpr int kPreviewLines = 5;

// Pairs a table field name with its grid title.
struct MappedField {
    const char* field;
    const char16_t* title;
};

// The order is the grid's row order: settings positions and bytes are matched to these rows by
// index, and the dialog's code row relies on the code being first.
constexpr MappedField kMappedFields[] = {{fld::fCD, u"コード"}, {fld::fHinban, u"品番"},
    {fld::fMei, u"品名"}, {fld::fMei2, u"品名２"}, {fld::fMei3, u"品名３"}, {fld::fTani, u"単位"},
    {fld::fTanka, u"単価"}, {fld::fGenka, u"原価"}, {fld::fKake1, u"歩掛１"}, {fld::fKake2, u"歩掛２"},
    {fld::fKake3, u"歩掛３"}, {fld::fKake4, u"歩掛４"}, {fld::fKake5, u"歩掛５"},
    {fld::fHinsyu, u"品種"}, {fld::fURL, u"URL"}, {fld::fTiiki, u"地域名"},
    {fld::fExpCD1, u"外部ｺｰﾄﾞ1"}, {fld::fExpCD2, u"外部ｺｰﾄﾞ2"}, {fld::fHokyu, u"補給率"},
    {fld::fRi1, u"率１"}, {fld::fRi2, u"率２"}, {fld::fTeika, u"定価"}};

[[noreturn]] void refuse(const QString& message)
{
    throw ItemImportError(message);
}

// Fields of these types get trimmed text, and any that stays null is set to 0 before posting.
bool isNumeric(db::FieldType type)
{
    return type == db::FieldType::Int16 || type == db::FieldType::Int32
        || type == db::FieldType::Float || type == db::FieldType::Currency;
}

// Empty or unparsable text gives 0, which marks a mapping as not imported and makes a code from
// the file fail isItemCode.
int integerOf(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

/// The record counter's next code: x999 is followed by (x+1)001.
int nextCode(int code)
{
    // Also runs in codes-from-file mode, where the counter only bounds how many records are read.
    ++code;
    return model::numberInClassification(code) == 0 ? code + 1 : code;
}

/// The records of the file one at a time: fixed blocks or lines.
class RecordSource {
public:
    // An open failure is refused with the file's own error text, before any record is read.
    RecordSource(const QString& fileName, const ItemTextImportOptions& options)
        : readable_(fileName, formats::kItemTextFileLimit)
        , options_(options)
    {
        if (!readable_.open())
            refuse(readable_.errorText());
    }

    /// The next record; false at the end (a fixed block shorter than the record by more than
    /// its line break ends the file).
    bool next(QByteArray& record)
    {
        // Line records are read with readLine and lose their line break; fixed records are read as
        // recordLength bytes.
        if (file_.atEnd())
            return false;
        if (options_.kind != ItemTextKind::Fixed) {
            record = file_.readLine();
            record.truncate(formats::WithoutLineBreak(record).size());
            return true;
        }
        record = file_.read(options_.recordLength);
        // A short last block is completed with the tail of CR LF: with recordLength 100, a block
        // of 99 bytes gets LF, 98 bytes get CR LF, and 97 bytes end the file; with recordLength 2
        // or less any short block ends it.
        const qsizetype missing = options_.recordLength - record.size();
        if (missing == 0)
            return true;
        if (missing > 2 || options_.recordLength <= 2)
            return false;
        record += QByteArray("\r\n").right(missing);
        return true;
    }

private:
    os::ReadableFile readable_;
    // Bound after readable_ is built, so it must stay declared below readable_.
    QFile& file_ = readable_.file();
    // The options are held by reference and must outlive the source.
    const ItemTextImportOptions& options_;
};

/// The field texts of one record, by the kind of the file.
class RecordFields {
public:
    /// A tab or CSV line is checked whole: no separator lies inside a double-byte character.
    /// A fixed record's fields are read each on its own (FixedField), unmapped ones never.
    RecordFields(const QByteArray& record, const ItemTextImportOptions& options)
        : record_(record)
        , options_(options)
    {
        if (options.kind == ItemTextKind::Fixed)
            return;
        // Tab and CSV lines are converted whole here, so a conversion failure reaches importRecord
        // and is reported with the record number; only quoted lines keep the converted text.
        const QString line = text::fromCp932Strict(record);
        // Data lines split at commas only: a blank inside an unquoted name ("ｺﾝｸﾘｰﾄ 18") is
        // part of it, as the export writes it.
        if (quoted())
            items_ = formats::SplitCsvLine(line);
    }

    bool quoted() const { return options_.kind == ItemTextKind::Csv && options_.quoted; }
    qsizetype itemCount() const { return items_.size(); }

    /// The text of `mapping`, or nothing when a quoted line has no such item.
    std::optional<QString> text(const ItemFieldMapping& mapping) const
    {
        switch (options_.kind) {
        case ItemTextKind::Fixed:
            // Positions are 1-based; a fixed field is read and converted on its own from position
            // and byte count.
            return formats::FixedField(record_, mapping.position, mapping.bytes);
        case ItemTextKind::Tab:
            return formats::PlainField(record_, '\t', mapping.position);
        case ItemTextKind::Csv:
            break;
        }
        if (!quoted())
            return formats::PlainField(record_, ',', mapping.position);
        // A quoted line with fewer items leaves the field untouched rather than clearing it.
        if (mapping.position > items_.size())
            return std::nullopt;
        return formats::QuotedField(items_, mapping.position);
    }

private:
    // Refers to the caller's record, so a RecordFields must not outlive that byte array.
    const QByteArray& record_;
    const ItemTextImportOptions& options_;
    QStringList items_;
};

bool mapped(const ItemFieldMapping& mapping, ItemTextKind kind)
{
    // A fixed field also needs a byte count; tab and CSV fields need only a position.
    return mapping.position > 0 && (kind != ItemTextKind::Fixed || mapping.bytes > 0);
}

// Only fixed layouts are checked. With recordLength 100, position 91 and 10 bytes end at byte 100
// and pass; position 95 and 10 bytes end at 104 and are refused. Rows not mapped are passed over.
void checkLayout(const ItemTextImportOptions& options)
{
    if (options.kind != ItemTextKind::Fixed)
        return;
    if (options.recordLength < 1 || options.recordLength > kMaxRecordLength)
        refuse(u"ﾚｺｰﾄﾞ長は 1 から 999 の値が許されます"_s);
    for (const ItemFieldMapping& mapping : options.mappings) {
        if (!mapped(mapping, options.kind))
            continue;
        if (mapping.bytes > kMaxFieldBytes
            || mapping.position + mapping.bytes - 1 > options.recordLength)
            refuse(mapping.title + u" の位置とﾊﾞｲﾄ数がﾚｺｰﾄﾞに収まりません"_s);
    }
}

/// One import: the items table, the rules of one record and the counts.
class ItemTextRun {
public:
    ItemTextRun(db::Session& items, const QString& workFolder, const ItemTextImportOptions& options)
        : options_(options)
        , items_(items)
        , units_(workFolder)
        , codes_(items)
    {
        // The layout and mappings are all checked before the items table is opened.
        checkLayout(options);
        for (const ItemFieldMapping& mapping : options.mappings) {
            // The code row is kept apart even when unmapped; in range mode it is never read.
            if (mapping.field == QLatin1String(fld::fCD))
                code_ = mapping;
            else if (mapped(mapping, options.kind))
                fields_ << mapping;
        }
        if (options.codesFromFile && !mapped(code_, options.kind))
            refuse(u"入力ファイルの品ｺｰﾄﾞ位置が設定されていません"_s);
        // With nothing but the code mapped, the items would be posted unchanged and counted
        // as updated.
        if (fields_.isEmpty())
            refuse(u"入力ファイルの項目位置が設定されていません"_s);
        // Once any name part is mapped, fMei is rebuilt from the parts for every record.
        for (const ItemFieldMapping& mapping : fields_)
            joinNames_ = joinNames_ || isNamePart(mapping.field);
        items_.setDatabaseName(QString::fromLatin1(model::schema::kItemsAlias));
        items_.setTableName(QString::fromLatin1(model::schema::kItemsTable));
        items_.open();
    }

    ItemImportCounts run(const QString& fileName)
    {
        db::Transaction transaction;
        RecordSource source(fileName, options_);
        QByteArray record;
        // Records are numbered from 1; those before firstRecord are read and dropped, and a file
        // that ends first returns all-zero counts.
        int number = 1;
        for (; number < options_.firstRecord; ++number)
            if (!source.next(record))
                return counts_;
        // In range mode, firstCode 1998 and lastCode 2002 give codes 1998, 1999, 2001 and 2002, so
        // at most four records are imported.
        int counter = options_.codesFromFile ? model::kFirstItemCode : options_.firstCode;
        const int lastCounter = options_.codesFromFile ? kLastCounterCode : options_.lastCode;
        // source.next comes last, so no record is consumed once the record or code range is used
        // up.
        for (; number <= options_.lastRecord && counter <= lastCounter && source.next(record);
             ++number, counter = nextCode(counter))
            importRecord(record, number, counter);
        // An exception from importRecord leaves before this commit.
        transaction.commit();
        return counts_;
    }

private:
    static bool isNamePart(const QString& field)
    {
        return field == QLatin1String(fld::fMei) || field == QLatin1String(fld::fMei2)
            || field == QLatin1String(fld::fMei3);
    }

    [[noreturn]] static void refuseRecord(int number, const QString& why)
    {
        // The number is the record's place in the file, leading dropped records included.
        refuse(u"ﾚｺｰﾄﾞ "_s + QString::number(number) + u": "_s + why);
    }

    /// A record whose text cannot be read, or that a field cannot take, stops the import with
    /// its number; the item in edit is dropped.
    void importRecord(const QByteArray& record, int number, int counter)
    {
        // Only conversion and database errors are caught; cancel drops the item being edited or
        // appended before the error is turned into an ItemImportError.
        try {
            if (importFields(record, counter))
                ++counts_.posted;
        } catch (const text::ConvertError& error) {
            items_.cancel();
            refuseRecord(number, error.message());
        } catch (const db::DatabaseError& error) {
            items_.cancel();
            refuseRecord(number, QString::fromUtf8(error.what()));
        }
    }

    /// Reads the record into its item; false when the record is passed over or skipped.
    bool importFields(const QByteArray& record, int counter)
    {
        const RecordFields fields(record, options_);
        ++counts_.read;
        int code = counter;
        if (options_.codesFromFile) {
            const std::optional<QString> text = fields.text(code_);
            // Such a record counts as read but neither posted nor skipped.
            if (!text)
                return false; // a quoted line without the code's item is passed over
            code = integerOf(*text);
            // Codes that are no item code, or whose classification is unknown to the allocator,
            // count as skipped.
            if (!model::isItemCode(code) || !codes_.classificationExists(model::classificationOf(code))) {
                ++counts_.skipped;
                return false;
            }
        }
        writeItem(fields, code);
        return true;
    }

    void writeItem(const RecordFields& fields, int code)
    {
        // An existing code is edited in place, so its unmapped fields keep their values; a new
        // code is appended with only the code set.
        if (items_.findKey({code})) {
            items_.edit();
        } else {
            items_.append();
            items_.field(fld::fCD).setAsInteger(code);
        }
        // Parts start empty, so an unmapped part adds nothing to the joined name.
        QString names[3];
        for (const ItemFieldMapping& mapping : fields_) {
            const std::optional<QString> text = fields.text(mapping);
            if (text)
                store(mapping.field, *text, names);
        }
        if (joinNames_)
            items_.field(fld::fMei).setAsString(joined(names));
        zeroEmptyNumbers();
        items_.post();
    }

    void store(const QString& field, const QString& text, QString (&names)[3])
    {
        // fMei2 and fMei3 are not table fields, so name parts must be handled before items_.field
        // is looked up.
        if (isNamePart(field)) {
            const int part = field == QLatin1String(fld::fMei) ? 0 : field == QLatin1String(fld::fMei2) ? 1 : 2;
            names[part] = formats::TrimFullWidthSpaces(text);
            return;
        }
        db::Field& target = items_.field(field);
        QString value = text;
        // Empty unit text skips the lookup; an unknown unit throws a ConvertError, which stops the
        // import with the record's number.
        if (field == QLatin1String(fld::fTani) && options_.convertUnits && !text.isEmpty()) {
            const std::optional<QString> unit = units_.unitOf(text);
            if (!unit)
                throw text::ConvertError(u"'"_s + text + u"' は整数ではありません"_s);
            value = *unit;
        } else if (field == QLatin1String(fld::fTiiki)) {
            value = formats::TrimFullWidthSpaces(text);
        } else if (isNumeric(target.dataType())) {
            value = text.trimmed();
        }
        // Empty text clears the field; zeroEmptyNumbers then turns a cleared numeric field into 0.
        if (value.isEmpty())
            target.clear();
        else
            target.setAsString(value);
    }

    /// Name parts A, empty and C give A, join, join, C: an empty second part keeps its place.
    QString joined(const QString (&names)[3]) const
    {
        // With join text "_", parts A, B and empty give "A_B", and empty, B and empty give "_B".
        QString name = names[0];
        if (!names[1].isEmpty())
            name += options_.joinText + names[1];
        if (!names[2].isEmpty())
            name += (names[1].isEmpty() ? options_.joinText + options_.joinText : options_.joinText)
                + names[2];
        return name;
    }

    void zeroEmptyNumbers()
    {
        // Runs over every field of the table, not only mapped ones, so no numeric field is posted
        // null.
        for (int i = 0; i < items_.fieldCount(); ++i) {
            db::Field& field = items_.field(i);
            if (field.isNull() && isNumeric(field.dataType()))
                field.setAsInteger(0);
        }
    }

    // Held by reference; ImportItemsText keeps the options alive for the whole run.
    const ItemTextImportOptions& options_;
    db::Table items_;
    PriceUnits units_;
    ItemCodeAllocator codes_;
    ItemFieldMapping code_;
    QList<ItemFieldMapping> fields_;
    bool joinNames_ = false;
    ItemImportCounts counts_;
};

// Unlike integerOf, a missing or unparsable option falls back to the given default rather than 0.
int optionInteger(const QStringList& options, int index, int fallback)
{
    const QString text = options.value(index).trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

QList<ItemFieldMapping> DefaultItemFieldMappings()
{
    QList<ItemFieldMapping> mappings;
    for (const MappedField& field : kMappedFields)
        mappings.append({QString::fromLatin1(field.field), QString::fromUtf16(field.title), 0, 0});
    return mappings;
}

ItemTextImportOptions ItemImportOptionsOf(
    const formats::ItemImportSettings& settings, const formats::ItemTextDetection& detection)
{
    ItemTextImportOptions options;
    options.kind = detection.kind;
    options.recordLength = detection.recordLength;
    // Option strings by index: record range, code mode, code range, unit conversion, quoted CSV,
    // join mode and join text; the join text is used only when the join mode is "1", else "_".
    const QStringList& o = settings.options;
    options.firstRecord = optionInteger(o, 0, 1);
    options.lastRecord = optionInteger(o, 1, 999999);
    options.codesFromFile = o.value(2) == u"1";
    options.firstCode = optionInteger(o, 3, model::kFirstItemCode);
    options.lastCode = optionInteger(o, 4, model::kLastItemCode);
    options.convertUnits = o.value(5) == u"1";
    options.quoted = o.value(6) == u"1";
    options.joinText = o.value(7) == u"1" ? o.value(8) : u"_"_s;
    options.mappings = DefaultItemFieldMappings();
    for (qsizetype i = 0; i < options.mappings.size(); ++i) {
        // A missing position or byte count leaves its row unmapped.
        options.mappings[i].position = integerOf(settings.positions.value(i));
        options.mappings[i].bytes = integerOf(settings.bytes.value(i));
    }
    // Same step as the dialog's code check: a first code such as 2000 becomes 2001.
    if (!options.codesFromFile && options.firstCode % model::kCodesPerClassification == 0)
        ++options.firstCode;
    return options;
}

formats::ItemTextDetection DetectItemTextFile(const QString& fileName)
{
    os::ReadableFile readable(fileName, formats::kItemTextFileLimit);
    if (!readable.open())
        refuse(readable.errorText());
    QFile& file = readable.file();
    const QByteArray head = file.read(kDetectionBytes);
    // An empty file is refused before any line is read.
    if (head.isEmpty())
        refuse(u"ﾚｺｰﾄﾞが１件も存在しません"_s);
    // The head read moved the file position, so lines are read from the start again.
    file.seek(0);
    QList<QByteArray> lines;
    while (lines.size() < kPreviewLines && !file.atEnd()) {
        QByteArray line = file.readLine();
        line.truncate(formats::WithoutLineBreak(line).size());
        lines << line;
    }
    return formats::DetectItemText(head, lines, file.size());
}

ItemImportCounts ImportItemsText(db::Session& items, const QString& workFolder,
    const QString& fileName, const ItemTextImportOptions& options)
{
    // The run checks the options and opens the table in its constructor, then imports.
    return ItemTextRun(items, workFolder, options).run(fileName);
}

} // namespace rova::masters
