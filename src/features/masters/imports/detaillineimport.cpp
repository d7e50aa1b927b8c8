#include "features/masters/imports/detaillineimport.h"

#include "features/masters/imports/detaillinenumber.h"
#include "formats/importfilelimits.h"
#include "model/engine/arrivinglines.h"
#include "model/engine/keptlinenumbers.h"
#include "model/engine/linerow.h"
#include "model/engine/productbeyondrange.h"
#include "model/moneyoutofrange.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/bulkappend.h"
#include "platform/db/conversions.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/text/converterror.h"
#include "platform/text/cp932.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

constexpr int kMaxLineNo = 999;
constexpr int kFirstItemCodeAbove = 1000;
constexpr int kSpecialLinesFrom = 91000;
constexpr int kKindAbove = 99;
constexpr int kKindBelow = 10000;

struct ImportableField {
    const char* field;
    const char16_t* title;
};

constexpr ImportableField kImportable[] = {{fld::fHinCD, u"コード"}, {fld::fHinsyu, u"品種"},
    {fld::fHinban, u"品番"}, {fld::fMei, u"名称"}, {fld::fMSu, u"見積数"}, {fld::fGSu, u"原価数"},
    {fld::fTani, u"単位"}, {fld::fKake, u"歩掛"}, {fld::fMTan, u"単価"}, {fld::fMasTan, u"ﾏｽﾀ単価"},
    {fld::fMGen, u"原価"}, {fld::fMasGen, u"ﾏｽﾀ原価"}, {fld::fMKake1, u"ﾏｽﾀ歩掛1"},
    {fld::fMKake2, u"ﾏｽﾀ歩掛2"}, {fld::fBikou, u"備考"}, {fld::fRitsu1, u"率1"},
    {fld::fRitsu2, u"率2"}, {fld::fURL, u"URL"}, {fld::fSouTan, u"税込単価"}, {fld::fDate, u"日付"},
    {fld::fMKake3, u"ﾏｽﾀ歩掛3"}, {fld::fMKake4, u"ﾏｽﾀ歩掛4"}, {fld::fMKake5, u"ﾏｽﾀ歩掛5"},
    {fld::fTiiki, u"単価地域名"}, {fld::fHokyu, u"補給率"}, {fld::fBikou2, u"備考２"},
    {fld::fKaMei0, u"歩掛名称"}, {fld::fKaMei1, u"ﾏｽﾀ歩掛名称１"}, {fld::fKaMei2, u"ﾏｽﾀ歩掛名称２"},
    {fld::fKaMei3, u"ﾏｽﾀ歩掛名称３"}, {fld::fKaMei4, u"ﾏｽﾀ歩掛名称４"},
    {fld::fKaMei5, u"ﾏｽﾀ歩掛名称５"}, {fld::fExpCD1, u"外部ｺｰﾄﾞ1"}, {fld::fExpCD2, u"外部ｺｰﾄﾞ2"},
    {fld::fTeiTan, u"定価"}};

/// The text amounts of a line, "0" when empty.
constexpr const char* kTextNumbers[] = {fld::fMSu, fld::fGSu, fld::fMTan, fld::fMGen, fld::fKin};

/// The quantities and prices of a line, with the decimals it keeps of each: a quantity those
/// of a typed one, the grid's, so that the line shows what its amounts are computed from.
constexpr struct {
    const char* field;
    int decimals;
} kKeptDecimals[]
    = {{fld::fMSu, model::LineQuantityDecimals}, {fld::fGSu, model::LineQuantityDecimals},
        {fld::fMTan, model::LineMoneyDecimals}, {fld::fMGen, model::LineMoneyDecimals},
        {fld::fSouTan, model::LineMoneyDecimals}, {fld::fTeiTan, model::LineMoneyDecimals},
        {fld::fMasTan, model::LineMoneyDecimals}, {fld::fMasGen, model::LineMoneyDecimals}};

std::optional<int> keptDecimalsOf(const QString& field)
{
    for (const auto& kept : kKeptDecimals)
        if (field == QLatin1String(kept.field))
            return kept.decimals;
    return std::nullopt;
}

template <std::size_t N> bool isAnyOf(const QString& field, const char* const (&names)[N])
{
    return std::any_of(std::begin(names), std::end(names),
        [&field](const char* name) { return field == QLatin1String(name); });
}

bool isNumericType(db::FieldType type)
{
    return type == db::FieldType::Int16 || type == db::FieldType::Int32
        || type == db::FieldType::Float || type == db::FieldType::Currency;
}

/// The lines table's fields by name, and its rules for one line.
class LineValues {
public:
    LineValues(const db::Table& lines, const DetailLineTarget& target)
        : lines_(lines)
        , target_(target)
    {
        values_.resize(size_t(lines.fieldCount()));
    }

    void start(int lineNo)
    {
        std::fill(values_.begin(), values_.end(), db::Value());
        set(fld::fMisNo, target_.key);
        set(fld::fKouNo, qint64(target_.workItem));
        set(fld::fGyoNo, qint64(lineNo));
    }

    void take(const DetailFieldMapping& mapping, const QString& text)
    {
        const QString& field = mapping.field;
        const db::Field& target = lines_.field(field);
        const bool numeric = isNumericType(target.dataType()) || isTextNumber(field);
        QString value = text;
        if (numeric)
            value = takesDefault(field)
                ? codeOf(target, mapping.title, text)
                : DetailLineNumber(target, mapping.title, text, keptDecimalsOf(field));
        if (value.isEmpty())
            return;
        if (target.dataType() == db::FieldType::DateTime)
            set(field, dateOf(value));
        else
            set(field, value);
    }

    void finish(const DetailImportOptions& options)
    {
        const int code = integerOr(fld::fHinCD, 0);
        const int usedCode
            = code > kFirstItemCodeAbove && code < kSpecialLinesFrom ? code : options.defaultCode;
        set(fld::fHinCD, QString::number(usedCode));
        const int kind = integerOr(fld::fHinsyu, 0);
        set(fld::fHinsyu,
            qint64(kind > kKindAbove && kind < kKindBelow ? kind : options.defaultKind));
        set(fld::fSHin, qint64(usedCode));
        set(fld::fKake1, qint64(target_.labourFactorSlot != 0 ? target_.labourFactorSlot : 1));
        for (int i = 0; i < lines_.fieldCount(); ++i)
            if (std::holds_alternative<std::monostate>(values_[size_t(i)])
                && isNumericType(lines_.field(i).dataType()))
                values_[size_t(i)] = qint64(0);
        for (const char* field : kTextNumbers)
            if (std::holds_alternative<std::monostate>(value(field)))
                set(field, u"0"_s);
    }

    /// The line's values as its fields store them; throws the error of a value a field
    /// cannot take.
    std::vector<db::Value> stored() const
    {
        std::vector<db::Value> stored(values_.size());
        for (size_t i = 0; i < values_.size(); ++i)
            stored[i] = lines_.field(int(i)).toCheckedStored(values_[i]);
        return stored;
    }

    /// What the amounts of a line of the `stored` values are computed from.
    model::LineRow amountsBasis(const std::vector<db::Value>& stored) const
    {
        const auto text = [&](const char* field) {
            const auto* value = std::get_if<QString>(&stored[size_t(lines_.field(field).index())]);
            return value ? *value : QString();
        };
        const auto number = [&](const char* field) {
            const auto* value = std::get_if<double>(&stored[size_t(lines_.field(field).index())]);
            return value ? *value : 0.0;
        };
        model::LineRow line;
        line.hinCD = text(fld::fHinCD);
        line.mSu = text(fld::fMSu);
        line.gSu = text(fld::fGSu);
        line.mTan = text(fld::fMTan);
        line.mGen = text(fld::fMGen);
        line.souTan = number(fld::fSouTan);
        line.teiTan = number(fld::fTeiTan);
        return line;
    }

private:
    /// The item code and kind: one that is missing or no valid code gets the default.
    static bool takesDefault(const QString& field)
    {
        return field == QLatin1String(fld::fHinCD) || field == QLatin1String(fld::fHinsyu);
    }

    /// The number of an item code or kind, empty when there is none its field can hold.
    static QString codeOf(const db::Field& target, const QString& title, const QString& text)
    {
        try {
            return DetailLineNumber(target, title, text);
        } catch (const text::ConvertError&) {
            return {};
        }
    }

    static bool isTextNumber(const QString& field)
    {
        return isAnyOf(field, kTextNumbers) || field == QLatin1String(fld::fHinCD);
    }

    static double dateOf(const QString& text)
    {
        const QDate date = QDate::fromString(text, u"yyyy/M/d"_s);
        if (!date.isValid())
            throw text::ConvertError(u"'"_s + text + u"' は正しい日付ではありません"_s);
        return db::conversions::toDayCount(date.startOfDay());
    }

    /// The whole number an item code or kind of the line holds; `none` when it holds none.
    int integerOr(const char* field, int none) const
    {
        const auto* text = std::get_if<QString>(&value(field));
        bool ok = false;
        const int number = text ? text->toInt(&ok) : 0;
        return ok ? number : none;
    }

    const db::Value& value(const char* field) const
    {
        return values_[size_t(lines_.field(field).index())];
    }
    void set(const char* field, db::Value value)
    {
        set(QString::fromLatin1(field), std::move(value));
    }
    void set(const QString& field, db::Value value)
    {
        values_[size_t(lines_.field(field).index())] = std::move(value);
    }

    const db::Table& lines_;
    const DetailLineTarget& target_;
    std::vector<db::Value> values_;
};

/// The refusal of the file's line `fileLine`, for `reason`.
DetailImportError refusalOfLine(int fileLine, const QString& reason)
{
    return DetailImportError(QString::number(fileLine) + u" 行目: "_s + reason);
}

/// Takes the field `text` of the file's line `lineNo` for `mapping`; a text its field cannot
/// take is refused naming the line and the field's column in the file.
void takeField(
    LineValues& values, const DetailFieldMapping& mapping, const QString& text, int lineNo)
{
    try {
        values.take(mapping, text);
    } catch (const text::ConvertError& error) {
        throw DetailImportError(QString::number(lineNo) + u" 行目 "_s
            + QString::number(mapping.position) + u" 列目: "_s + error.message());
    }
}

/// A line of the file as the values of a new line.
struct ReadLine {
    int fileLine = 0; ///< its number in the file
    std::vector<db::Value> values;
};

/// The lines `firstLine` to `lastLine` of the file as the values of the new lines, numbered
/// from `lineNo` up to the last line number a work item has; counted in `result`. Throws
/// DetailImportError naming the file's line for a line a field cannot take.
std::vector<ReadLine> readLines(QFile& file, const DetailImportOptions& options, LineValues& values,
    int lineNo, DetailImportResult& result)
{
    std::vector<ReadLine> rows;
    for (int counter = 1; counter <= options.lastLine && !file.atEnd(); ++counter) {
        if (lineNo > kMaxLineNo) {
            result.lineLimitReached = true;
            break;
        }
        QByteArray bytes = file.readLine();
        if (counter < options.firstLine)
            continue;
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        values.start(lineNo);
        try {
            const QStringList fields
                = formats::SplitDetailCsv(text::fromCp932Strict(bytes), options.quoted);
            for (const DetailFieldMapping& mapping : options.mappings)
                if (mapping.position > 0 && mapping.position <= fields.size())
                    takeField(values, mapping, fields[mapping.position - 1], counter);
            values.finish(options);
            std::vector<db::Value> row = values.stored();
            if (const auto beyond = model::productBeyondMoneyRange(values.amountsBasis(row)))
                throw refusalOfLine(counter, beyond->message());
            rows.push_back({counter, std::move(row)});
        } catch (const DetailImportError&) {
            throw;
        } catch (const std::exception& error) {
            throw refusalOfLine(counter, QString::fromUtf8(error.what()));
        }
        ++lineNo;
        ++result.appended;
    }
    return rows;
}

/// Appends `rows` to the target work item from line `firstLineNo` on and posts them. An amount
/// or total beyond the money range refuses the import, naming the file's line when the
/// amounts of one line left it.
void appendAndPost(db::Table& lines, const std::vector<ReadLine>& rows,
    const DetailLineTarget& target, int firstLineNo)
{
    db::BulkAppend append(lines);
    for (const ReadLine& row : rows)
        append.append(row.values);
    append.commit();
    try {
        if (target.postLines)
            target.postLines(firstLineNo, firstLineNo + int(rows.size()) - 1);
    } catch (const model::ArrivingLineRefused& refusal) {
        const std::size_t index = std::size_t(refusal.gyoNo() - firstLineNo);
        if (index >= rows.size())
            throw DetailImportError(QString::fromUtf8(refusal.what()));
        throw refusalOfLine(rows[index].fileLine, QString::fromUtf8(refusal.what()));
    } catch (const model::MoneyOutOfRange& error) {
        throw DetailImportError(QString::fromUtf8(error.what()));
    }
}

int optionNumber(const QStringList& options, int index, int empty)
{
    const QString text = options.value(index).trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    return text.isEmpty() || !ok ? empty : value;
}

} // namespace

QList<DetailFieldMapping> DefaultDetailFieldMappings()
{
    QList<DetailFieldMapping> mappings;
    for (const ImportableField& field : kImportable)
        mappings.append({QString::fromLatin1(field.field), QString::fromUtf16(field.title), 0});
    return mappings;
}

DetailImportOptions DetailImportOptionsOf(const formats::DetailImportSettings& settings)
{
    DetailImportOptions options;
    options.mappings = DefaultDetailFieldMappings();
    for (qsizetype i = 0; i < options.mappings.size(); ++i)
        options.mappings[i].position = settings.positions.value(i).trimmed().toInt();
    options.firstLine = optionNumber(settings.options, 0, 1);
    options.lastLine = optionNumber(settings.options, 1, 999);
    options.quoted = settings.options.value(2).trimmed() != u"1";
    options.defaultCode = optionNumber(settings.options, 3, 0);
    options.defaultKind = optionNumber(settings.options, 4, 0);
    return options;
}

DetailImportResult ImportDetailLines(
    const DetailLineTarget& target, const QString& fileName, const DetailImportOptions& options)
{
    os::ReadableFile file(fileName, formats::kDetailCsvFileLimit);
    if (!file.open())
        throw DetailImportError(
            file.missing() ? u"ファイルが見つかりません。\r\n"_s + fileName : file.errorText());
    db::Table lines(target.work);
    lines.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    lines.setTableName(QString::fromLatin1(model::schema::kLinesTable));
    lines.open();
    lines.setRange({target.key, target.workItem}, {target.key, target.workItem});
    const int firstLineNo = lines.recordCount() + 1;
    lines.cancelRange();
    LineValues values(lines, target);
    DetailImportResult result;
    const std::vector<ReadLine> rows = readLines(file.file(), options, values, firstLineNo, result);
    if (rows.empty())
        return result;
    // A total the lines would take beyond the money range shows only once they are posted: the
    // import is one undo step, so that a refusal leaves the estimate as it was and the undo of
    // the change before.
    target.undoStep([&] {
        appendAndPost(lines, rows, target, firstLineNo);
        return true;
    });
    return result;
}

} // namespace rova::masters
