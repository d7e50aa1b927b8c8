/*
 * Builds the name and text pairs that the estimate text export uses for the cover page and for the
 * line-field titles. Cover codes become words through the covercodetexts helpers. The submission
 * date is assembled from its header parts, and the company name is looked up in the companies
 * master, which is opened when closed.
 */
#include "features/editor/cover/exportviewtexts.h"

#include "features/editor/cover/covercodetexts.h"
#include "features/editor/grid/linelookups.h"
#include "features/editor/posting/headerposting.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"

namespace rova::editor {

namespace {

QString textOf(const db::Table& header, const char* field)
{
    return header.field(QString::fromLatin1(field)).asString();
}

QString submissionDate(const db::Table& header)
{
    // Era text, then the era-year text that HeaderPosting makes from fYY2 and fWa2, then the month
    // and the day, each followed by its unit character.
    return textOf(header, fld::fNengo2)
        + HeaderPosting::submissionYearText(header.field(fld::fYY2).asInteger(),
            header.field(fld::fWa2).asInteger())
        + QStringLiteral("年") + textOf(header, fld::fMM2) + QStringLiteral("月")
        + textOf(header, fld::fDD2) + QStringLiteral("日");
}

QString companyName(const db::Table& header, db::Table& companies)
{
    const db::Field& code = header.field(fld::fSyaCD);
    // A null code gives an empty name without opening the master, and a code the master lacks also
    // gives an empty name.
    if (code.isNull())
        return {};
    if (!companies.active())
        companies.open();
    return companies.findKey({code.asInteger()}) ? companies.field(fld::fMei1).asString()
                                                 : QString();
}

} // namespace

QList<FieldText> coverShownTexts(const db::Table& header, db::Table& companies)
{
    // Pairs a field's name with the words for its stored code, or an empty text when the meaning
    // function has none.
    const auto words = [&header](const char* field,
                           std::optional<QString> (*meaning)(const QString&)) {
        return FieldText{QString::fromLatin1(field), meaning(textOf(header, field)).value_or(QString())};
    };
    return {{QString::fromLatin1(fld::fNengo2), submissionDate(header)},
        words(fld::fHasu, RoundingText), words(fld::fZHasu, RoundingText),
        words(fld::fZSyori, TaxModeText), words(fld::fJyuKu, OrderStateText),
        words(fld::fTanKu, PriceSourceText),
        {QString::fromLatin1(fld::fSyaCD), companyName(header, companies)}};
}

QList<FieldText> lineFieldTitles(const db::Table& lines)
{
    QList<FieldText> titles;
    for (int i = 0; i < lines.fieldCount(); ++i) {
        const db::Field& field = lines.field(i);
        titles.append({field.fieldName(), field.displayName()});
        // The look-up name fHatMei is added right after the supplier code, so its title follows
        // the code's title in the list.
        if (fld::sameField(field.fieldName(), fld::fHatCD))
            titles.append({QString::fromLatin1(fld::fHatMei),
                LineLookups::title(QString::fromLatin1(fld::fHatMei))});
    }
    return titles;
}

} // namespace rova::editor
