/*
 * Runs a 積算資料 import in two passes inside one transaction. Pass 1 reads each line, finds its item
 * by the external code fExpCD2 and updates the price, fColor and, optionally, the name. Lines that
 * match no item are kept in memory for pass 2, which gives each one a new item code from the
 * conversion table's classification ranges and appends it. Lines that cannot be parsed or given a
 * code go to the rejected file, and over-long names to their own file.
 */
#include "features/masters/pricebooks/skimport.h"

#include "features/masters/pricebooks/conversiontable.h"
#include "features/masters/pricebooks/itemcodeallocator.h"
#include "features/masters/pricebooks/newitemvalues.h"
#include "features/masters/pricebooks/pricebookinput.h"
#include "features/masters/pricebooks/rejectedlines.h"
#include "formats/pricebooksk.h"
#include "model/itemcodes.h"
#include "model/schema/fieldnames.h"
#include "platform/db/bulkappend.h"
#include "platform/db/bulkupdate.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "platform/text/cp932.h"
#include "platform/text/halfwidth.h"

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// The highest number within one classification; past it, the search moves on to number 1 of the
// next classification.
constexpr int kLastNumber = 999;

std::vector<int> updatedFields(const db::Table& items, bool withName)
{
    // This field order must match the values array in pass1: price, fColor, then the name.
    std::vector<int> fields{items.field(fld::fTanka).index(), items.field(fld::fColor).index()};
    if (withName)
        fields.push_back(items.field(fld::fMei).index());
    return fields;
}

/// One 積算資料 import: the tables, the two passes and the counts.
class SKRun {
public:
    SKRun(const PriceBookTarget& target, const SKImportOptions& options,
        const PriceBookProgress& progress)
        : target_(target)
        , options_(options)
        , progress_(progress)
        , rows_(ConversionRowsOf(options.table, false))
        , items_(target.items)
        , rejected_(target.workFolder, QString::fromUtf8(kSKRejectedFile), ImportStartLine())
        , overlong_(target.workFolder, QString::fromUtf8(kSKOverlongFile),
              u"品名ｺｰﾄﾞ        読込データ"_s)
    {
        OpenItemsForImport(items_);
        nameBytes_ = items_.field(fld::fMei).size();
        unitBytes_ = items_.field(fld::fTani).size();
        for (ConversionRow& row : rows_)
            row.lastGiven = 0; // every import starts without resume points
    }

    PriceBookCounts run(const QString& fileName)
    {
        db::Transaction transaction;
        PriceBookInput input(fileName, progress_);
        pass1(input);
        pass2();
        transaction.commit();
        // The report files are committed only after the transaction; a failure before that does
        // not reach either call.
        rejected_.finish();
        overlong_.finish();
        return counts_;
    }

private:
    void reject(const QByteArray& line)
    {
        rejected_.add(line);
        ++counts_.rejected;
    }

    /// The converted name of a line, reported when it is still longer than the field.
    QString nameOf(const formats::SKLine& line, const QByteArray& bytes, int code)
    {
        // Fields 4 and 5 are joined with the chosen join text, then converted to half-width as the
        // option says, for the name field's byte size.
        const QString name = ConvertNameSK(
            line.field(4) + options_.joinText + line.field(5), options_.conversion, nameBytes_);
        // The length is measured in CP932 bytes. An over-long name is still used, and its line is
        // reported, prefixed with the item code and a tab.
        if (text::cp932Length(name) > nameBytes_) {
            overlong_.add(QByteArray::number(code) + '\t' + bytes);
            ++counts_.overlong;
        }
        return name;
    }

    void pass1(PriceBookInput& input)
    {
        db::BulkUpdate update(items_, QString::fromLatin1(fld::fExpCD2),
            updatedFields(items_, options_.updateNames), QString::fromLatin1(fld::fCD));
        QByteArray bytes;
        while (input.next(bytes)) {
            ++counts_.read;
            try {
                const formats::SKLine line(bytes);
                const std::optional<db::BulkUpdate::Found> item = update.find(line.code());
                if (!item) {
                    unmatched_.add(bytes);
                    continue;
                }
                // The found item reports its fCD, which identifies the item in the over-long
                // report.
                const int code = int(std::get<qint64>(item->reported));
                const double price = line.price();
                // fColor is written empty, which clears the mark on every item this import
                // updates.
                const db::Value values[] = {price, db::Value(),
                    options_.updateNames ? nameOf(line, bytes, code) : QString()};
                // With names not updated, only the first two values are passed, matching the two
                // fields of updatedFields.
                update.update(*item, std::span(values, options_.updateNames ? 3 : 2));
                ++counts_.updated;
            } catch (const formats::PriceBookLineError&) {
                reject(bytes);
            }
        }
        update.commit();
    }

    void pass2()
    {
        ItemCodeAllocator codes(target_.items);
        NewItemValues item(items_);
        db::BulkAppend append(items_);
        unmatched_.forEach(progress_, [&](const QByteArray& bytes) {
            try {
                const formats::SKLine line(bytes);
                const formats::PriceBookArticle article = line.article();
                const int code = NewItemCodeSK(codes, article.key, bytes);
                // 0 means that no conversion row covers the key or that no covering row has a free
                // code left.
                if (code == 0) {
                    reject(bytes);
                    return;
                }
                item.reset();
                item.set(fld::fCD, qint64(code));
                item.set(fld::fMei, nameOf(line, bytes, code));
                item.set(fld::fExpCD2, article.code);
                item.set(fld::fTanka, article.price);
                // A unit too long for the field is converted to half-width; a name, by contrast,
                // is converted only as the option says.
                item.set(fld::fTani, text::cp932Length(article.unit) > unitBytes_
                        ? text::ToHalfWidth(article.unit)
                        : article.unit);
                item.set(fld::fTiiki, article.region);
                append.append(item.values());
                // The code is taken from the allocator once the item is appended, so later lines
                // are offered other codes.
                codes.take(code);
                ++counts_.added;
            } catch (const formats::PriceBookLineError&) {
                reject(bytes);
            }
        });
        append.commit();
    }

    /// The first free code of an applying row, resuming after the code the row gave last.
    int NewItemCodeSK(ItemCodeAllocator& codes, const QString& key, const QByteArray& line)
    {
        const QByteArray keyBytes = text::toCp932(key);
        for (ConversionRow& row : rows_) {
            // Keys are compared as CP932 bytes, with both ends inclusive: a key "B" fits a row
            // from "A" to "C", and "C1" does not, since it sorts after "C".
            if (keyBytes < text::toCp932(row.start) || keyBytes > text::toCp932(row.end))
                continue;
            // A covering row that has a fault is passed to RefuseFaultyRow together with the line.
            if (!row.fault.isEmpty())
                RefuseFaultyRow(row, line);
            int k = row.first;
            int from = 1;
            // If a row last gave number 40 of its classification, the search resumes at 41 of the
            // same one; after number 999 it resumes at number 1 of the next classification.
            if (row.lastGiven != 0) {
                k = model::classificationOf(row.lastGiven);
                from = model::numberInClassification(row.lastGiven) + 1;
                if (from > kLastNumber) {
                    ++k;
                    from = 1;
                }
            }
            // Each later classification is searched from number 1, and the first free code found
            // becomes the row's resume point.
            for (; k <= row.last; ++k, from = 1) {
                if (const int code = codes.freeCode(k, from)) {
                    row.lastGiven = code;
                    return code;
                }
            }
        }
        return 0;
    }

    const PriceBookTarget& target_;
    const SKImportOptions& options_;
    const PriceBookProgress& progress_;
    std::vector<ConversionRow> rows_;
    db::Table items_;
    RejectedLines rejected_;
    RejectedLines overlong_;
    int nameBytes_ = 0;
    int unitBytes_ = 0;
    UnmatchedLines unmatched_;
    PriceBookCounts counts_;
};

} // namespace

SKImportOptions SKOptionsOf(const formats::PriceBookSettings& settings)
{
    // Choice 0 of the name update means names are updated, and join choice 0 means an underscore.
    return {NameConversion(settings.firstChoice), settings.updateNames == 0,
        settings.joinChoice == 0 ? u"_"_s : settings.joinText, settings.rows};
}

QString ConvertNameSK(const QString& name, NameConversion conversion, int fieldBytes)
{
    switch (conversion) {
    case NameConversion::Never:
        return name;
    case NameConversion::WhenTooLong:
        // A name is converted only when its CP932 byte length exceeds the field: a 30-byte name in
        // a 40-byte field stays as it is.
        return text::cp932Length(name) > fieldBytes ? text::ToHalfWidth(name) : name;
    case NameConversion::Always:
        break;
    }
    return text::ToHalfWidth(name);
}

PriceBookCounts ImportSK(const PriceBookTarget& target, const QString& fileName,
    const SKImportOptions& options, const PriceBookProgress& progress)
{
    // A fresh run is built for each import, so its counts and resume points never carry over.
    return SKRun(target, options, progress).run(fileName);
}

} // namespace rova::masters
