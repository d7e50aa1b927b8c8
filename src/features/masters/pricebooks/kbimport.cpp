/*
 * Runs a 建設物価 import in one transaction through KBRun. The first line chooses the layout and the
 * CSV field count. Pass 1 decodes each remaining line and updates the items keyed by fExpCD1,
 * keeping the lines that matched no item. Pass 2 decodes those lines again and appends them as new
 * items, with codes from ItemCodeAllocator and units from PriceUnits. Lines that cannot be
 * decoded, or that get no unit or code, go through RejectedLines and are counted; the counts are
 * returned.
 */
#include "features/masters/pricebooks/kbimport.h"

#include "features/masters/pricebooks/conversiontable.h"
#include "features/masters/pricebooks/itemcodeallocator.h"
#include "features/masters/pricebooks/newitemvalues.h"
#include "features/masters/pricebooks/pricebookinput.h"
#include "features/masters/pricebooks/priceunits.h"
#include "features/masters/pricebooks/rejectedlines.h"
#include "formats/pricebookkb.h"
#include "model/schema/fieldnames.h"
#include "platform/db/bulkappend.h"
#include "platform/db/bulkupdate.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <QFileInfo>

#include <optional>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// The first six characters of an article code form the key matched against the conversion table.
constexpr int kCodeDigits = 6;

// The order matters: the values passed to update follow it, price, color, then name.
std::vector<int> updatedFields(const db::Table& items, bool withName)
{
    std::vector<int> fields{items.field(fld::fTanka).index(), items.field(fld::fColor).index()};
    if (withName)
        fields.push_back(items.field(fld::fMei).index());
    return fields;
}

/// One 建設物価 import: the tables, the two passes and the counts.
class KBRun {
public:
    KBRun(const PriceBookTarget& target, const KBImportOptions& options,
        const PriceBookProgress& progress)
        : target_(target)
        , options_(options)
        , progress_(progress)
        , rows_(ConversionRowsOf(options.table, true))
        , items_(target.items)
        , rejected_(target.workFolder, QString::fromUtf8(kKBRejectedFile), ImportStartLine())
    {
        OpenItemsForImport(items_);
    }

    PriceBookCounts run(const QString& fileName)
    {
        // commit is reached only when both passes finish.
        db::Transaction transaction;
        PriceBookInput input(fileName, progress_);
        QByteArray first;
        // An empty file skips both passes, yet it still commits, finishes the rejected file and
        // returns zero counts.
        if (input.next(first)) {
            layout_ = formats::ChooseKBLayout(first, options_.csv);
            csvFields_ = options_.csv ? formats::KBCsvFieldCount(first) : 0;
            pass1(input);
            pass2();
        }
        transaction.commit();
        rejected_.finish();
        return counts_;
    }

private:
    void reject(const QByteArray& line)
    {
        rejected_.add(line);
        ++counts_.rejected;
    }

    std::optional<formats::PriceBookArticle> decode(const QByteArray& line)
    {
        try {
            // A line that fails to decode is rejected here and skipped by pass 1.
            return formats::DecodeKBLine(line, layout_, csvFields_);
        } catch (const formats::PriceBookLineError&) {
            reject(line);
            return std::nullopt;
        }
    }

    QString nameOf(const formats::PriceBookArticle& article) const
    {
        return article.name + options_.joinText + article.spec;
    }

    void pass1(PriceBookInput& input)
    {
        // Names are written only for the long layouts, and only when the option is on.
        const bool names = options_.updateNames
            && (layout_ == formats::KBLayout::CsvLong || layout_ == formats::KBLayout::FixedLong);
        items_.setIndexName(u"ix2"_s); // the first item of a code in part-number order
        db::BulkUpdate update(items_, QString::fromLatin1(fld::fExpCD1), updatedFields(items_, names));
        QByteArray line;
        while (input.next(line)) {
            ++counts_.read;
            const std::optional<formats::PriceBookArticle> article = decode(line);
            if (!article)
                continue;
            // The empty Value clears fColor; the name is left out by cutting the span to two
            // values.
            const db::Value values[] = {article->price, db::Value(), nameOf(*article)};
            // update returns false when no item has this code in fExpCD1; such lines wait for pass
            // 2.
            if (update.update(article->code, std::span(values, names ? 3 : 2)))
                ++counts_.updated;
            else
                unmatched_.add(line);
        }
        update.commit();
    }

    void pass2()
    {
        const PriceUnits units(target_.workFolder);
        ItemCodeAllocator codes(target_.items);
        NewItemValues item(items_);
        db::BulkAppend append(items_);
        unmatched_.forEach(progress_, [&](const QByteArray& line) {
            // These lines already decoded in pass 1 with the same layout and field count, so no
            // catch is used here.
            const formats::PriceBookArticle article
                = formats::DecodeKBLine(line, layout_, csvFields_);
            const std::optional<QString> unit = units.unitOf(article.unit);
            // Without a unit no code is sought; either lack gives 0 and rejects the line.
            const int code = unit ? NewItemCodeKB(codes, article.code, line) : 0;
            if (code == 0) {
                reject(line);
                return;
            }
            // Clears the previous item's values before each new one is filled.
            item.reset();
            item.set(fld::fCD, qint64(code));
            // An article without a name gets an empty name, not the join text alone.
            item.set(fld::fMei, article.named ? nameOf(article) : QString());
            item.set(fld::fExpCD1, article.code);
            item.set(fld::fTanka, article.price);
            item.set(fld::fTani, *unit);
            append.append(item.values());
            // Taking the code at once keeps the next line from getting the same code.
            codes.take(code);
            ++counts_.added;
        });
        append.commit();
    }

    /// The lowest free code of the first existing classification, in table order and then
    /// classification order, whose row covers the code's first six digits; 0 when none. A row
    /// that cannot be used stops the import when `line` comes to it; one whose keys cannot be
    /// read covers no code.
    int NewItemCodeKB(
        ItemCodeAllocator& codes, const QString& articleCode, const QByteArray& line) const
    {
        bool ok = false;
        // For example, "12345678" gives the key 123456; a key that does not read as a number gives
        // 0.
        const qint64 key = articleCode.left(kCodeDigits).trimmed().toLongLong(&ok);
        if (!ok)
            return 0;
        for (const ConversionRow& row : rows_) {
            bool startOk = false;
            bool endOk = false;
            const qint64 start = row.start.toLongLong(&startOk);
            const qint64 end = row.end.toLongLong(&endOk);
            // Rows whose keys do not read as numbers are skipped before the fault check, so they
            // cover no code and never refuse.
            if (!startOk || !endOk || key < start || key > end)
                continue;
            // A faulty row refuses only when a line's key falls in its range.
            if (!row.fault.isEmpty())
                RefuseFaultyRow(row, line);
            // Classifications are tried in order; freeCode gives 0 for one that does not exist or
            // is full, so the next is tried, and then later rows.
            for (int k = row.first; k <= row.last; ++k)
                if (const int code = codes.freeCode(k))
                    return code;
        }
        return 0;
    }

    const PriceBookTarget& target_;
    const KBImportOptions& options_;
    const PriceBookProgress& progress_;
    std::vector<ConversionRow> rows_;
    db::Table items_;
    RejectedLines rejected_;
    formats::KBLayout layout_ = formats::KBLayout::CsvShort;
    int csvFields_ = 0; ///< the first line's field count, which every CSV line must have
    UnmatchedLines unmatched_;
    PriceBookCounts counts_;
};

} // namespace

KBImportOptions KBOptionsOf(const formats::PriceBookSettings& settings)
{
    // Choice 0 means CSV, and 0 means names are updated; join choice 0 uses "_" instead of the
    // typed text.
    return {settings.firstChoice == 0, settings.updateNames == 0,
        settings.joinChoice == 0 ? u"_"_s : settings.joinText, settings.rows};
}

PriceBookCounts ImportKB(const PriceBookTarget& target, const QString& fileName,
    const KBImportOptions& options, const PriceBookProgress& progress)
{
    return KBRun(target, options, progress).run(fileName);
}

} // namespace rova::masters
