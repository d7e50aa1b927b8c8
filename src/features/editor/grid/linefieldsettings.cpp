/*
 * Describes each detail-line field once in kLineFields (column title, display width, format,
 * range, right alignment) and applies these to the line table's fields. apply sets every listed
 * field the table has. applyClassTitles then renames the two "other" cost classes from the
 * settings record. settingOf is the case-insensitive lookup that applyClassTitles and rightAligned
 * share.
 */
#include "features/editor/grid/linefieldsettings.h"
#include "model/schema/fieldnames.h"

#include "model/settingsrow.h"
#include "platform/db/table.h"

#include <optional>

namespace rova::editor {

namespace {

// One row of kLineFields. When apply runs, a width of 0 keeps the field's own width, an empty
// format clears the format, and empty min/max values clear the range.
struct LineFieldSetting {
    const char* field;
    const char* title;
    int width = 0;
    const char* format = "";
    bool rightAligned = false;
    std::optional<double> minValue = std::nullopt;
    std::optional<double> maxValue = std::nullopt;
};

const LineFieldSetting kLineFields[] = {
    {fld::fMisNo, "見積No"},
    {fld::fKouNo, "工事項目No"},
    {fld::fGyoNo, "行", 4},
    {fld::fHinCD, "コード", 7},
    {fld::fGyoKu, "区", 2},
    {fld::fHinsyu, "品種", 5},
    {fld::fHinban, "品　番", 16},
    {fld::fMei, "名　　称", 40},
    {fld::fMSu, "見積数", 9, "", true},
    {fld::fGSu, "原価数", 9, "", true},
    {fld::fTani, "単位", 3},
    {fld::fKake, "歩掛", 7, "0.0000;;#.####", false, std::nullopt, 999.9999},
    {fld::fMTan, "単　価", 11, "", true},
    {fld::fMGen, "原　価", 11, "", true},
    {fld::fMasTan, "ﾏｽﾀ単価", 0, ",0.#;;#"},
    {fld::fMasGen, "ﾏｽﾀ原価", 0, ",0.#;;#"},
    {fld::fMKake1, "ﾏｽﾀ歩掛1", 0, "0.0000;;#.####"},
    {fld::fMKake2, "ﾏｽﾀ歩掛2", 0, "0.0000;;#.####"},
    {fld::fMKake3, "ﾏｽﾀ歩掛3", 0, "0.0000;;#.####"},
    {fld::fMKake4, "ﾏｽﾀ歩掛4", 0, "0.0000;;#.####"},
    {fld::fMKake5, "ﾏｽﾀ歩掛5", 0, "0.0000;;#.####"},
    {fld::fKin, "金  額", 11, "", true},
    {fld::fGen, "原価金額", 11, "#,###"},
    {fld::fZai, "材料費", 0, "#,###"},
    {fld::fZGen, "材料費原価", 0, "#,###"},
    {fld::fRoumu, "労務費", 0, "#,###"},
    {fld::fRGen, "労務費原価", 0, "#,###"},
    {fld::fKeihi, "諸経費", 0, "#,###"},
    {fld::fKGen, "諸経費原価", 0, "#,###"},
    {fld::fEKei, "その他", 0, "#,###"},
    {fld::fEGen, "その他原価", 0, "#,###"},
    {fld::fEKei1, "その他１", 0, "#,###"},
    {fld::fEGen1, "その他１原価", 0, "#,###"},
    {fld::fEKei2, "その他２", 0, "#,###"},
    {fld::fEGen2, "その他２原価", 0, "#,###"},
    {fld::fBikou, "備　　考"},
    {fld::fBikou2, "備考２"},
    {fld::fRitsu1, "率1", 5, "#", false, -999, 999},
    {fld::fRitsu2, "率2", 5, "#", false, -999, 999},
    {fld::fKake1, "歩区", 4},
    {fld::fHatCD, "発注", 5, "#"},
    {fld::fURL, "URL", 40},
    {fld::fImage, "画像", 4},
    {fld::fRouTan, "使用労務原価"},
    {fld::fRouGen, "使用労務原価"},
    {fld::fSouTan, "税込単価", 0, ",#.#"},
    {fld::fSouKin, "税込金額", 0, ",#"},
    {fld::fDate, "日付"},
    {fld::fTiiki, "単価地域名"},
    {fld::fHokyu, "補給率", 7},
    {fld::fKaMei0, "歩掛名称"},
    {fld::fKaMei1, "ﾏｽﾀ歩掛名称１"},
    {fld::fKaMei2, "ﾏｽﾀ歩掛名称２"},
    {fld::fKaMei3, "ﾏｽﾀ歩掛名称３"},
    {fld::fKaMei4, "ﾏｽﾀ歩掛名称４"},
    {fld::fKaMei5, "ﾏｽﾀ歩掛名称５"},
    {fld::fExpCD1, "外部ｺｰﾄﾞ1"},
    {fld::fExpCD2, "外部ｺｰﾄﾞ2"},
    {fld::fTeiTan, "定　価", 11},
    {fld::fTeiKin, "定価金額", 11, "#,###"},
};

/// The cost-class fields that take the names of the settings.
constexpr const char* kOtherClassFields[] = {fld::fEKei1, fld::fEGen1, fld::fEKei2, fld::fEGen2};

// Linear search over kLineFields that ignores letter case; the first matching row wins, and an
// unlisted name gives null.
const LineFieldSetting* settingOf(const QString& field)
{
    for (const LineFieldSetting& setting : kLineFields)
        if (field.compare(QLatin1String(setting.field), Qt::CaseInsensitive) == 0)
            return &setting;
    return nullptr;
}

} // namespace

void LineFieldSettings::apply(db::Table& lines)
{
    for (const LineFieldSetting& setting : kLineFields) {
        // Listed fields that the table lacks are skipped.
        db::Field* field = lines.findField(QString::fromLatin1(setting.field));
        if (!field)
            continue;
        field->setDisplayLabel(QString::fromUtf8(setting.title));
        if (setting.width > 0)
            field->setDisplayWidth(setting.width);
        // Format and range are set even when empty, so a field keeps nothing from an earlier
        // setting.
        field->setDisplayFormat(QString::fromUtf8(setting.format));
        field->setMinValue(setting.minValue);
        field->setMaxValue(setting.maxValue);
    }
}

void LineFieldSettings::applyClassTitles(db::Table& lines, const model::SettingsRow& settings)
{
    // The four class fields first get back their stock titles, so a name cleared in the settings
    // falls back to them. Each of the four is listed in kLineFields, so settingOf finds it.
    for (const char* name : kOtherClassFields)
        lines.field(QString::fromLatin1(name))
            .setDisplayLabel(QString::fromUtf8(settingOf(QString::fromLatin1(name))->title));
    // n takes the values 1 and 2, matching the field pairs fEKei1/fEGen1 and fEKei2/fEGen2.
    for (int n = 1; n <= 2; ++n) {
        const QString name = settings.text(fld::numbered(fld::fBunMei, n));
        // An empty fBunMei n keeps the stock titles. A name N gives fEKei n the title N and fEGen
        // n the title N followed by 原価.
        if (settings.isEmpty(fld::numbered(fld::fBunMei, n)))
            continue;
        lines.field(fld::numbered(fld::fEKei, n)).setDisplayLabel(name);
        lines.field(fld::numbered(fld::fEGen, n)).setDisplayLabel(name + QStringLiteral("原価"));
    }
}

bool LineFieldSettings::rightAligned(const QString& field)
{
    const LineFieldSetting* setting = settingOf(field);
    // Fields that are not listed are left-aligned.
    return setting && setting->rightAligned;
}

} // namespace rova::editor
