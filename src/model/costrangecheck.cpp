/*
 * Validates the ten pairs of start and end expense-code fields in a settings row. Field names are
 * built from a prefix and the range number, and the first failure is returned with the field to
 * focus.
 */
#include "model/costrangecheck.h"
#include "model/schema/fieldnames.h"

using namespace Qt::StringLiterals;

namespace rova::model {

namespace {

bool inCodeRange(int code)
{
    return code >= CostRangeCheck::kFirstCode && code <= CostRangeCheck::kLastCode;
}

std::optional<CostRangeCheck::Failure> checkRange(const SettingsRow& row, int range)
{
    const QString first = CostRangeCheck::firstField(range);
    const QString last = CostRangeCheck::lastField(range);
    // A pair with both fields empty means the range is unused.
    if (row.isEmpty(first) && row.isEmpty(last))
        return std::nullopt;
    if (row.isEmpty(first))
        return CostRangeCheck::Failure{u"\r\n開始ｺｰﾄﾞを入力してください"_s, first};
    if (row.isEmpty(last))
        return CostRangeCheck::Failure{u"\r\n終了ｺｰﾄﾞを入力してください"_s, last};
    const QString outside = u"\r\n経費ｺｰﾄﾞは 1001 から 90999 の値が許されます"_s;
    // The default 0 lies below kFirstCode, so a code read as the default is reported as outside
    // the range.
    const int firstCode = row.integer(first, 0);
    const int lastCode = row.integer(last, 0);
    if (!inCodeRange(firstCode))
        return CostRangeCheck::Failure{outside, first};
    if (!inCodeRange(lastCode))
        return CostRangeCheck::Failure{outside, last};
    // Reached only when both codes are valid. Equal codes pass, and the focus goes to the start
    // field.
    if (lastCode < firstCode)
        return CostRangeCheck::Failure{u"\r\nｺｰﾄﾞ範囲指定の誤り"_s, first};
    return std::nullopt;
}

} // namespace

std::optional<CostRangeCheck::Failure> CostRangeCheck::check(const SettingsRow& row)
{
    for (int range = 1; range <= kRanges; ++range)
        if (auto failure = checkRange(row, range))
            return failure;
    return std::nullopt;
}

QString CostRangeCheck::firstField(int range)
{
    return fld::fBunS + QString::number(range);
}

QString CostRangeCheck::lastField(int range)
{
    return fld::fBunE + QString::number(range);
}

} // namespace rova::model
