/*
 * Turns an estimate's header and line fields into the values every export writer starts from.
 * Header amounts come from the tax figures, a few cover fields come from the editor's cover texts,
 * and everything else comes from the stored texts. Line helpers decide which lines are left out,
 * which fields of reference lines are forced to "0", and how numeric texts are formatted, so the
 * text, web page and workbook writers share these rules.
 */
#include "features/export/text/estimateexportvalues.h"

#include "model/rounding.h"
#include "model/schema/fieldnames.h"
#include "model/taxmode.h"
#include "platform/text/decimalparts.h"
#include "platform/text/numberformat.h"
#include "platform/text/numberparse.h"

namespace rova::exports {

namespace {

using model::Currency;

// A field name in any letter case matches.
bool isOneOf(const QString& field, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isCoverTextField(const QString& field)
{
    return isOneOf(field,
        {fld::fNengo2, fld::fHasu, fld::fJyuKu, fld::fZSyori, fld::fZHasu, fld::fSyaCD,
            fld::fTanKu});
}

} // namespace

// The figures of the window, the print and the estimate workbook; a header of an unknown tax
// mode gives the tax of its tax lines.
CoverAmounts coverAmountsOf(const HeaderTaxFigures& f)
{
    // taxFiguresOf gives no figures for a tax mode it does not know. The retry with NotComputed
    // takes the tax from the header's tax lines.
    if (const std::optional<model::TaxFigures> figures = model::taxFiguresOf(f))
        return *figures;
    HeaderTaxFigures byTaxLines = f;
    byTaxLines.taxMode = model::TaxMode::NotComputed;
    return *model::taxFiguresOf(byTaxLines);
}

HeaderValue headerValueOf(const FieldTexts& header, const CoverTexts& coverTexts,
    const CoverAmounts& amounts, const QString& field)
{
    // The three amount fields are tested before anything else, so they win over the cover and
    // stored texts. fGenka takes the figure with tax.
    if (isOneOf(field, {fld::fKin}))
        return {{}, amounts.withoutTax};
    if (isOneOf(field, {fld::fGenka}))
        return {{}, amounts.withTax};
    if (isOneOf(field, {fld::fZei}))
        return {{}, amounts.tax};
    if (isCoverTextField(field))
        return {coverTexts.text(field), std::nullopt};
    return {header.text(field), std::nullopt};
}

QList<ChosenHeaderValue> chosenHeaderValues(const QList<ExportItem>& items, bool cover,
    const FieldTexts& header, const CoverAmounts& amounts, const CoverTexts& coverTexts)
{
    QList<ChosenHeaderValue> chosen;
    // No cover, or no label in the first row, gives an empty list, and the writers then write no
    // header section.
    if (!cover || !firstRowHasLabel(items))
        return chosen;
    // Rows with an empty field are skipped and keep no place. For example, A (field x), B (no
    // field), C (field y) gives two values.
    for (const ExportItem& item : items)
        if (!item.field.isEmpty())
            chosen.append(
                {item.label, item.field, headerValueOf(header, coverTexts, amounts, item.field)});
    return chosen;
}

QList<ChosenHeaderValue> chosenHeaderValues(const QList<ExportItem>& items, bool cover,
    const FieldTexts& header, const HeaderTaxFigures& figures, const CoverTexts& coverTexts)
{
    return chosenHeaderValues(items, cover, header, coverAmountsOf(figures), coverTexts);
}

bool isReferenceLine(const FieldTexts& line)
{
    bool isNumber = false;
    // Spaces are trimmed before reading, so " 12 " counts as a reference, while "1500", "" or "A1"
    // does not.
    const int code = line.text(QString::fromLatin1(fld::fHinCD)).trimmed().toInt(&isNumber);
    return isNumber && code < 1000;
}

bool isLeftOutOfTables(const FieldTexts& line)
{
    // A kind that is no number reads as 0, so the line is kept.
    const int kind = line.text(QString::fromLatin1(fld::fGyoKu)).trimmed().toInt();
    return kind >= 4 && kind <= 6;
}

bool isZeroFieldOfReference(const QString& field)
{
    return isOneOf(field,
        {fld::fKake, fld::fMasTan, fld::fMasGen, fld::fMKake1, fld::fMKake2, fld::fKinStr,
            fld::fMKake4, fld::fMKake5});
}

QString lineTextOf(const FieldTexts& line, const QString& field)
{
    // Both tests must hold, so a zero field of an ordinary line keeps its text.
    if (isZeroFieldOfReference(field) && isReferenceLine(line))
        return QStringLiteral("0");
    return line.text(field);
}

// A plain decimal is formatted from its digits, so that every digit of a wide figure shows.
QString formattedNumber(const QString& text, const QString& pattern)
{
    const QStringView trimmed = QStringView(text).trimmed();
    // A text that splits as a plain decimal is formatted from its digits. Anything else goes
    // through a double, and a text that is neither gives an empty result.
    if (text::splitDecimal(trimmed))
        return text::FormatDecimal(pattern, trimmed);
    const std::optional<double> number = text::TryStrToFloat(text);
    return number ? text::FormatFloat(pattern, *number) : QString();
}

} // namespace rova::exports
