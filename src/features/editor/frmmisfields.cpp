// Display settings of the editor window's line fields: titles (the grid's column titles and
// the names in messages), widths, formats, alignment and ranges.

#include "features/editor/frmmis.h"

#include "documents/currentsettings.h"

#include <optional>

namespace rova::editor {

namespace {

struct LineFieldSetting {
    const char* field;
    const char* title;
    // 0 leaves the field's own display width.
    int width = 0;
    // An empty format is still applied to the field.
    const char* format = "";
    bool rightAligned = false;
    // No limit unless given; fKake has only a maximum of 999.9999, fRitsu1 and fRitsu2 run from
    // −999 to 999.
    std::optional<double> minValue = std::nullopt;
    std::optional<double> maxValue = std::nullopt;
};

// The order of this table does not set the grid's column order.
const LineFieldSetting kLineFields[] = {
    {"fMisNo", "見積No"},
    {"fKouNo", "工事項目No"},
    {"fGyoNo", "行", 4},
    {"fHinCD", "コード", 7},
    {"fGyoKu", "区", 2},
    {"fHinsyu", "品種", 5},
    {"fHinban", "品　番", 16},
    {"fMei", "名　　称", 40},
    {"fMSu", "見積数", 9, "", true},
    {"fGSu", "原価数", 9, "", true},
    {"fTani", "単位", 3},
    {"fKake", "歩掛", 7, "0.0000;;#.####", false, std::nullopt, 999.9999},
    {"fMTan", "単　価", 11, "", true},
    {"fMGen", "原　価", 11, "", true},
    {"fMasTan", "ﾏｽﾀ単価", 0, ",0.#;;#"},
    {"fMasGen", "ﾏｽﾀ原価", 0, ",0.#;;#"},
    {"fMKake1", "ﾏｽﾀ歩掛1", 0, "0.0000;;#.####"},
    {"fMKake2", "ﾏｽﾀ歩掛2", 0, "0.0000;;#.####"},
    {"fMKake3", "ﾏｽﾀ歩掛3", 0, "0.0000;;#.####"},
    {"fMKake4", "ﾏｽﾀ歩掛4", 0, "0.0000;;#.####"},
    {"fMKake5", "ﾏｽﾀ歩掛5", 0, "0.0000;;#.####"},
    {"fKin", "金  額", 11, "", true},
    {"fGen", "原価金額", 11, "#,###"},
    {"fZai", "材料費", 0, "#,###"},
    {"fZGen", "材料費原価", 0, "#,###"},
    {"fRoumu", "労務費", 0, "#,###"},
    {"fRGen", "労務費原価", 0, "#,###"},
    {"fKeihi", "諸経費", 0, "#,###"},
    {"fKGen", "諸経費原価", 0, "#,###"},
    {"fEKei", "その他", 0, "#,###"},
    {"fEGen", "その他原価", 0, "#,###"},
    {"fEKei1", "その他１", 0, "#,###"},
    {"fEGen1", "その他１原価", 0, "#,###"},
    {"fEKei2", "その他２", 0, "#,###"},
    {"fEGen2", "その他２原価", 0, "#,###"},
    {"fBikou", "備　　考"},
    {"fBikou2", "備考２"},
    {"fRitsu1", "率1", 5, "#", false, -999, 999},
    {"fRitsu2", "率2", 5, "#", false, -999, 999},
    {"fKake1", "歩区", 4},
    {"fHatCD", "発注", 5, "#"},
    {"fURL", "URL", 40},
    {"fImage", "画像", 4},
    {"fRouTan", "使用労務原価"},
    {"fRouGen", "使用労務原価"},
    {"fSouTan", "税込単価", 0, ",#.#"},
    {"fSouKin", "税込金額", 0, ",#"},
    {"fDate", "日付"},
    {"fTiiki", "単価地域名"},
    {"fHokyu", "補給率", 7},
    {"fKaMei0", "歩掛名称"},
    {"fKaMei1", "ﾏｽﾀ歩掛名称１"},
    {"fKaMei2", "ﾏｽﾀ歩掛名称２"},
    {"fKaMei3", "ﾏｽﾀ歩掛名称３"},
    {"fKaMei4", "ﾏｽﾀ歩掛名称４"},
    {"fKaMei5", "ﾏｽﾀ歩掛名称５"},
    {"fExpCD1", "外部ｺｰﾄﾞ1"},
    {"fExpCD2", "外部ｺｰﾄﾞ2"},
    {"fTeiTan", "定　価", 11},
    {"fTeiKin", "定価金額", 11, "#,###"},
};

} // namespace

void TFrmMis::setupLineFields()
{
    for (const LineFieldSetting& setting : kLineFields) {
        db::Field* field = TblMei.findField(QString::fromLatin1(setting.field));
        // Names the line table lacks are skipped without a message.
        if (!field)
            continue;
        field->setDisplayLabel(QString::fromUtf8(setting.title));
        if (setting.width > 0)
            field->setDisplayWidth(setting.width);
        field->setDisplayFormat(QString::fromUtf8(setting.format));
        // The limits are set on every field, so a field without limits here has none after the
        // call.
        field->setMinValue(setting.minValue);
        field->setMaxValue(setting.maxValue);
        if (setting.rightAligned)
            RightAlignedLineFields.append(field->fieldName());
    }
}

// The cost classes "other 1" and "other 2" carry the names the settings give them.
void TFrmMis::setupClassLabels()
{
    const model::SettingsRow settings = documents::CurrentSettings();
    for (int n = 1; n <= 2; ++n) {
        const QString name = settings.text(QStringLiteral("fBunMei%1").arg(n));
        // An empty setting keeps the table's title for that class.
        if (settings.isEmpty(QStringLiteral("fBunMei%1").arg(n)))
            continue;
        // E.g. a setting "A" for class 1 gives the titles "A" for fEKei1 and "A原価" for fEGen1.
        TblMei.field(QStringLiteral("fEKei%1").arg(n)).setDisplayLabel(name);
        TblMei.field(QStringLiteral("fEGen%1").arg(n))
            .setDisplayLabel(name + QStringLiteral("原価"));
    }
}

} // namespace rova::editor
