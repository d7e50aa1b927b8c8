/*
 * Sets display widths, labels, ranges and a zero-as-blank text hook on the header table's fields,
 * and tells which code fields are shown right-aligned. apply first gives every field a width, then
 * applies the fixed settings table, then hooks the blank-zero fields.
 */
#include "features/editor/cover/coverfieldsettings.h"
#include "model/schema/fieldnames.h"

#include "platform/db/table.h"

#include <optional>

namespace rova::editor {

namespace {

struct HeaderFieldSetting {
    const char* field;
    const char* title;
    // Left empty for a field without a range; apply writes the limits only when at least one is
    // given, so such a field keeps the limits it had.
    std::optional<double> minValue = std::nullopt;
    std::optional<double> maxValue = std::nullopt;
};

// The tax rate's title and range are the header table's own (model/schema/worktables.cpp).
const HeaderFieldSetting kHeaderFields[] = {
    {fld::fYY2, "年"},
    {fld::fMM2, "月", 0, 12},
    {fld::fDD2, "日", 0, 31},
    {fld::fTeiCD, "提出先ｺｰﾄﾞ"},
    {fld::fTRitsu, "単価率", 0, 500},
    {fld::fHasu, "端数"},
    {fld::fTanCD, "担当者ｺｰﾄﾞ"},
    {fld::fSyaCD, "自社名ｺｰﾄﾞ"},
    {fld::fGrpCD, "グループコード", 0, 999},
};

const char* const kBlankZeroFields[] = {fld::fMM2, fld::fDD2, fld::fSyaCD, fld::fGrpCD};

const char* const kRightAlignedFields[] = {fld::fTeiCD, fld::fTanCD, fld::fPHyo, fld::fJyuKu,
    fld::fZSyori, fld::fZHasu, fld::fKeiCD, fld::fTanKu};

// Given to every field that is neither text nor memo; those take their own size.
constexpr int kNumberDisplayWidth = 10;

bool isTextual(const db::Field& field)
{
    return field.dataType() == db::FieldType::Text || field.dataType() == db::FieldType::Memo;
}

QString blankZeroText(const db::Field& field, bool)
{
    // Null or 0 shows an empty box and any other value its string: a month of 0 is blank, 7 shows
    // "7".
    return field.isNull() || field.asFloat() == 0 ? QString() : field.asString();
}

} // namespace

void CoverFieldSettings::apply(db::Table& header)
{
    for (int n = 0; n < header.fieldCount(); ++n) {
        db::Field& field = header.field(n);
        field.setDisplayWidth(isTextual(field) ? field.size() : kNumberDisplayWidth);
    }
    for (const HeaderFieldSetting& setting : kHeaderFields) {
        db::Field& field = header.field(QString::fromLatin1(setting.field));
        field.setDisplayLabel(QString::fromUtf8(setting.title));
        if (setting.minValue || setting.maxValue) {
            field.setMinValue(setting.minValue);
            field.setMaxValue(setting.maxValue);
        }
    }
    for (const char* name : kBlankZeroFields)
        header.field(QString::fromLatin1(name)).events().onGetText = blankZeroText;
}

bool CoverFieldSettings::rightAligned(const QString& fieldName)
{
    for (const char* name : kRightAlignedFields)
        if (fieldName == QLatin1String(name))
            return true;
    return false;
}

} // namespace rova::editor
