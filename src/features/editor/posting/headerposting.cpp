/*
 * Keeps the estimate header's registration date, era offsets and null numeric fields consistent
 * before a post. It also converts the submission year between the stored western year and the
 * typed era year. Every write goes to the header cursor passed to the constructor.
 */
#include "features/editor/posting/headerposting.h"
#include "model/schema/fieldnames.h"

#include "documents/nullfields.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/text/numberparse.h"

namespace rova::editor {

namespace {

db::Field& fieldOf(db::Table& table, const char* name)
{
    return table.field(QLatin1String(name));
}

} // namespace

HeaderPosting::HeaderPosting(db::Table& header, const QString& eraName, int eraOffset)
    : header_(header)
    , eraName_(eraName)
    , eraOffset_(eraOffset)
{
}

void HeaderPosting::BeforePost(const QDate& today)
{
    fieldOf(header_, fld::fNengo1).setAsString(eraName_);
    fieldOf(header_, fld::fYY1).setAsInteger(today.year());
    fieldOf(header_, fld::fMM1).setAsInteger(today.month());
    fieldOf(header_, fld::fDD1).setAsInteger(today.day());
    fieldOf(header_, fld::fWa1).setAsInteger(eraOffset_);
    // An offset that is already stored is kept, so a header saved under another era keeps its own.
    if (fieldOf(header_, fld::fWa2).asInteger() == 0)
        fieldOf(header_, fld::fWa2).setAsInteger(eraOffset_);
    documents::setNullFieldsToZero(header_,
        {fld::fRoumu1, fld::fRoumu2, fld::fRoumu3, fld::fRoumu4, fld::fRoumu5, fld::fPPatNo});
}

QString HeaderPosting::submissionYearText(int westernYear, int eraOffset)
{
    // Example: western year 2021 with offset 2018 shows "3". A year of 0, or a year equal to the
    // offset, shows blank.
    if (westernYear == 0 || westernYear == eraOffset)
        return {};
    return QString::number(westernYear - eraOffset);
}

void HeaderPosting::setSubmissionYear(const QString& text)
{
    const int year = text.trimmed().isEmpty() ? 0 : text::StrToInt(text.trimmed());
    // The cursor enters edit mode before any field is written.
    if (!header_.isEditing())
        header_.edit();
    if (year != 0) {
        // Adds the offset stored in fWa2, not the settings' offset: with fWa2 at 1988, typing 5
        // stores 1993.
        fieldOf(header_, fld::fYY2).setAsInteger(fieldOf(header_, fld::fWa2).asInteger() + year);
        return;
    }
    fieldOf(header_, fld::fYY2).setAsInteger(0);
    fieldOf(header_, fld::fWa2).setAsInteger(eraOffset_);
}

} // namespace rova::editor
