/*
 * Translates the text typed into some cover-header fields before it is stored, by hooking each
 * field's text events. install binds handlers on the six remark fields, the five labour-rate
 * fields and the company code, and the destructor takes them off the same fields through fields().
 * Remark digits are looked up in the remarks master. Labour-rate text is evaluated as arithmetic
 * on the current rate and rounded to what the field's width holds. A company code must exist in
 * the companies master. Each master is opened on its first lookup, and a refused text shows a
 * message and throws db::Abort before the field is assigned.
 */
#include "features/editor/cover/covervaluerules.h"
#include "model/schema/fieldnames.h"

#include "features/editor/grid/cellarithmetic.h"
#include "model/currency.h"
#include "model/rounding.h"
#include "platform/db/abort.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/text/numberformat.h"
#include "platform/text/numberparse.h"
#include "platform/ui/messages.h"

#include <QLocale>

#include <algorithm>

namespace rova::editor {

namespace {

// Kept in one table so that install and the destructor cover the same names.
const char* const kRemarkFields[]
    = {fld::fKMei, fld::fKBasyo, fld::fKigen, fld::fBikou, fld::fGaiyo, fld::fHarai};

const char* const kLabourRateFields[]
    = {fld::fRoumu1, fld::fRoumu2, fld::fRoumu3, fld::fRoumu4, fld::fRoumu5};

/// One to three ASCII digits: a remark code.
bool isRemarkCode(const QString& text)
{
    // Four digits or any non-digit, including a sign or a space, make the text plain remark text
    // (1234 is stored as typed). The empty case is handled by setRemarkText before this test.
    return !text.isEmpty() && text.size() <= 3
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The throw leaves the calling set-text handler before it assigns anything, so no path continues
// after a refusal.
[[noreturn]] void refuse(const QString& text, ui::MsgKind kind = ui::MsgKind::Warning)
{
    ui::Messages::show(kind, text, ui::MsgButtons::Ok);
    throw db::Abort();
}

/// The result of arithmetic typed into a labour box as the box keeps it: taken to the four
/// decimals of money first, as every computed figure is, then to the decimals `width` leaves,
/// rounded half away from zero (100.05 + 1000 keeps 1100.1, where the binary 1100.0499999… would
/// keep 1100), in plain digits. A whole part the width cannot hold is the field's to refuse.
QString keptLabourRateText(double value, int width)
{
    // A value that does not convert to Currency is kept in its shortest round-trip form, without
    // the width rounding.
    const std::optional<model::Currency> money = model::Currency::fromDouble(value);
    if (!money)
        return QString::number(value, 'f', QLocale::FloatingPointShortest);
    const QString text = money->toText();
    const qsizetype point = text.indexOf(u'.');
    // With no point, or with a text that already fits the width, nothing is rounded.
    if (point < 0 || text.size() <= width)
        return text;
    // This is what is left of the width after the whole part and the point. For 1100.05 at width 6
    // the point is at 4, so 6-4-1 gives 1 decimal and the result is 1100.1. For 12345.6 at width 5
    // the result is -1, clamped to 0, which gives 12346.
    const int decimals = std::max(0, width - int(point) - 1);
    const std::optional<model::Currency> kept
        = model::roundedCurrency(model::RoundingMode::HalfAwayFromZero, decimals, *money);
    // If the rounding fails, the unrounded money text is kept.
    return kept ? kept->toText() : text;
}

} // namespace

CoverValueRules::CoverValueRules(
    db::Table& header, Masters masters, std::function<void(const QString& code)> companyFound)
    : header_(header)
    , masters_(masters)
    , companyFound_(std::move(companyFound))
{
}

CoverValueRules::~CoverValueRules()
{
    // Clears all three hooks on every handled field, including those install only set onSetText
    // for. findField skips a field the header lacks.
    for (const char* name : fields()) {
        if (db::Field* field = header_.findField(QLatin1String(name))) {
            field->events().onSetText = nullptr;
            field->events().onGetText = nullptr;
            field->events().onTextLimit = nullptr;
        }
    }
}

std::vector<const char*> CoverValueRules::fields()
{
    // Remarks, then labour rates, then the company code: the 12 names install binds.
    std::vector<const char*> names(std::begin(kRemarkFields), std::end(kRemarkFields));
    names.insert(names.end(), std::begin(kLabourRateFields), std::end(kLabourRateFields));
    names.push_back(fld::fSyaCD);
    return names;
}

void CoverValueRules::install()
{
    for (const char* name : kRemarkFields)
        header_.field(name).events().onSetText
            = [this](db::Field& field, const QString& text) { setRemarkText(field, text); };
    for (const char* name : kLabourRateFields) {
        db::Field& rate = header_.field(name);
        rate.events().onSetText
            = [this](db::Field& field, const QString& text) { setLabourRate(field, text); };
        rate.events().onGetText = &CoverValueRules::labourRateText;
        // A limit of 0 lets an expression of any length be typed. The stored result is fitted to
        // the width by keptLabourRateText.
        rate.events().onTextLimit = [](const db::Field&) { return 0; }; // an expression
    }
    header_.field(fld::fSyaCD).events().onSetText
        = [this](db::Field& field, const QString& text) { setCompany(field, text); };
}

void CoverValueRules::openMaster(db::Table& master)
{
    // Opening only a closed master lets repeated lookups reuse the open table.
    if (!master.active())
        master.open();
}

void CoverValueRules::setRemarkText(db::Field& field, const QString& text)
{
    if (text.isEmpty()) {
        field.clear();
        return;
    }
    if (!isRemarkCode(text)) {
        field.setAsString(text);
        return;
    }
    openMaster(masters_.remarks);
    // The code is passed as an integer, so 007 and 7 find the same remark. A code the master lacks
    // stores an empty text instead of being refused.
    field.setAsString(masters_.remarks.findKey({text.toInt()})
            ? masters_.remarks.field(fld::fBikou).asString()
            : QString());
}

void CoverValueRules::setLabourRate(db::Field& field, const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        // The stored 0 is shown as blank by labourRateText.
        field.setAsString(QStringLiteral("0"));
        return;
    }
    // The stored rate is handed to evaluate as the current value, or 0 when the stored text is not
    // a number.
    const std::optional<double> current = text::TryStrToFloat(field.asString().trimmed());
    const model::FormulaResult result = CellArithmetic::evaluate(typed, current.value_or(0));
    if (!result.ok())
        refuse(QStringLiteral("\r\n労務単価入力の誤り"));
    // The width comes from the field definition's size.
    field.setAsString(keptLabourRateText(result.value, field.def().size));
}

QString CoverValueRules::labourRateText(const db::Field& field, bool displayText)
{
    const QString stored = field.asString().trimmed();
    // Both 0 and empty show as empty, whether or not displayText is set.
    if (stored.isEmpty() || stored == QLatin1String("0"))
        return {};
    const std::optional<double> value = text::TryStrToFloat(stored);
    // Editing text, or stored text that does not parse, is returned as stored. For display, a
    // stored 1234.5 becomes 1,234.5.
    if (!displayText || !value)
        return stored;
    return text::FormatFloat(QStringLiteral("#,##0.###"), *value);
}

void CoverValueRules::setCompany(db::Field& field, const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        field.setAsInteger(0);
        return;
    }
    const std::optional<int> code = text::TryStrToInt(typed);
    openMaster(masters_.companies);
    // A text that is not a number, or a code the master lacks, is refused as an error. The master
    // is opened in either case.
    if (!code || !masters_.companies.findKey({*code}))
        refuse(QStringLiteral("自社名コードがありません！"), ui::MsgKind::Error);
    // Stores the integer, then passes the trimmed text as typed (007, not 7) to companyFound_ if
    // one was given.
    field.setAsInteger(*code);
    if (companyFound_)
        companyFound_(typed);
}

} // namespace rova::editor
