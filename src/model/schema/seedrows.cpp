#include "model/schema/seedrows.h"

#include "model/schema/tablenames.h"

using namespace Qt::StringLiterals;

namespace rova::model::schema {

namespace {

/// Windows colour value (0x00BBGGRR) of red, the colour the settings dialog
/// proposes for automatically registered items.
constexpr int kRed = 0x0000FF;

/// Values of one numbered family: fMeiPat1 = values[0], fMeiPat2 = values[1], ...
void setSeries(QVariantMap& row, const QString& base, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        row.insert(base + QString::number(i + 1), values[i]);
}

QVariantMap itemsMasterRow(const QString& folder)
{
    return {{"fCD", 1}, {"fMei", u"ﾃﾞﾌｫﾙﾄ"_s}, {"fPath", folder}};
}

/// Captions shared by the two automatic detail print headers.
QVariantMap printHeader(
    int code, const QString& name, const QString& itemColumn, const QString& pageTitle)
{
    return {
        {"fCD", code},
        {"fMei", name},
        {"fHinM", itemColumn},
        {"fSuM", u"数量"_s},
        {"fTaniM", u"単位"_s},
        {"fTanM", u"単価"_s},
        {"fKinM", u"金額"_s},
        {"fBiM", u"備考"_s},
        {"fHBanM", u"品番"_s},
        {"fGyoM", u"No"_s},
        {"fHyoM", pageTitle},
        {"fMoji1", u"次頁へ繰越"_s},
        {"fMoji2", u"合計"_s},
        {"fImgM", u"画像"_s},
        {"fYMDM", u"日付"_s},
        {"fKaMeiM", u"歩掛名称"_s},
        {"fHin2M", u"規格"_s},
        {"fHin3M", u"仕様"_s},
        {"fURLM", u"URL"_s},
        {"fExpCD1M", u"外部コード１"_s},
        {"fExpCD2M", u"外部コード２"_s},
        {"fBi2M", u"備考２"_s},
        {"fTeiTanM", u"定価"_s},
        {"fTeiKinM", u"定価金額"_s},
    };
}

QList<QVariantMap> printHeaderRows()
{
    return {
        // 98: sections that begin with a reference to another work item.
        printHeader(98, u"自動 工事項目"_s, u"名称"_s, u"内訳書"_s),
        // 99: sections of item lines.
        printHeader(99, u"自動 明細"_s, u"品名・規格"_s, u"明細書"_s),
    };
}

QVariantMap conditionNames(int code, const QString& name, const QVariantList& captions)
{
    QVariantMap row{{"fCD", code}, {"fMei", name}};
    setSeries(row, u"fMei"_s, captions);
    return row;
}

QList<QVariantMap> conditionNameRows()
{
    return {
        // Row 1 holds the captions a new estimate starts with.
        conditionNames(1, u"見積書"_s,
            {u"工事名"_s, u"工事場所"_s, u"有効期限"_s, u"備  考"_s, u"概　要"_s, u"支払条件"_s}),
        conditionNames(2, u"請求書"_s,
            {u"工事名"_s, u"工事場所"_s, u"支払期限"_s, u"備  考"_s, u"概　要"_s, u"振込先"_s}),
        conditionNames(3, u"その他"_s,
            {u"件名"_s, u"納入場所"_s, u"納期"_s, u"備  考"_s, u"概　要"_s, u"支払条件"_s}),
    };
}

QList<QVariantMap> unitRows()
{
    const QStringList units = {u"式"_s, u"ｍ"_s, u"ｍ2"_s, u"ｍ3"_s, u"個"_s, u"本"_s, u"枚"_s,
        u"台"_s, u"箇所"_s, u"組"_s, u"ｔ"_s, u"kg"_s, u"人"_s, u"日"_s, u"袋"_s, u"缶"_s, u"巻"_s,
        u"ｾｯﾄ"_s, u"回"_s, u"月"_s};
    QList<QVariantMap> rows;
    for (int i = 0; i < units.size(); ++i)
        rows.append({{"fCode", i + 1}, {"fMei", units[i]}});
    return rows;
}

/// One item kind and one classification of it, so that item codes 1001 to 1999 can be typed
/// on a fresh installation (every code needs its classification, code div 1000).
QList<QVariantMap> itemKindRows()
{
    return {{{"fCD", 100}, {"fMei", u"一般"_s}}};
}

QList<QVariantMap> classificationRows()
{
    return {{{"fCD", 1}, {"fHinsyu", 100}, {"fMei", u"一般"_s}}};
}

constexpr DefaultReportLayout kDefaultReportLayouts[] = {
    {'1', "見積書", 1},
    {'2', "材料集計表", 2},
    {'3', "原価明細書", 3},
    {'5', "発注書", 4},
    {'4', "品名マスタ一覧表", 0},
    {'6', "見積書一覧表", 0},
};

} // namespace

std::span<const DefaultReportLayout> defaultReportLayouts()
{
    return kDefaultReportLayouts;
}

QVariantMap defaultSettingsRow()
{
    QVariantMap row{
        {"fNengo", u"令和"_s},
        {"fWa", 2018}, // 令和 year = western year - 2018
        {"fZRitsu", 10},
        {"fZHasu", u"1"_s}, // 四捨五入
        {"fZSyori", u"1"_s}, // tax computed
        {"fJyun", u"1"_s}, // work items by number
        {"fSyaCD", 1},
        {"fHaHin", 0}, // no rounding-adjustment line
        {"fHaHinCD", 0},
        {"fSuSyo", u"3"_s},
        {"fTanSyo", u"1"_s},
        {"fKouRen", u"0"_s}, // work-item name follows its title line
        {"fTaniMd", u"2"_s}, // quantity of 式 set automatically
        {"fSuHa", u"1"_s},
        {"fKinHa", u"1"_s},
        {"fGSyori", u"1"_s}, // cost quantity x cost
        {"fYusen", u"1"_s}, // work items first
        {"fAHinCD", 0},
        {"fAHsyCD", 0},
        {"fBunMei1", u"その他１"_s},
        {"fBunMei2", u"その他２"_s},
        {"fAColor", kRed},
        {"fHikCD", 1},
    };
    setSeries(row, u"fTHasu"_s, {0, 0, 0, 0, 0, 0});
    setSeries(row, u"fRou"_s, {0.0, 0.0, 0.0, 0.0, 0.0});
    setSeries(row, u"fMeiPat"_s,
        {u"ユーザーパターン1"_s, u"ユーザーパターン2"_s, u"ユーザーパターン3"_s,
            u"ユーザーパターン4"_s, u"ユーザーパターン5"_s});
    for (const DefaultReportLayout& layout : kDefaultReportLayouts) {
        if (layout.slot > 0)
            row.insert(
                u"fPPat"_s + QString::number(layout.slot), QString::fromUtf8(layout.baseName));
    }
    return row;
}

QList<TableSeed> seedRows(const QString& itemsMasterFolder)
{
    return {
        {QString::fromLatin1(kSettingsTable), {defaultSettingsRow()}},
        {QString::fromLatin1(kItemsMasterListTable), {itemsMasterRow(itemsMasterFolder)}},
        {QString::fromLatin1(kPrintHeadersTable), printHeaderRows()},
        {QString::fromLatin1(kConditionNamesTable), conditionNameRows()},
        {QString::fromLatin1(kUnitsTable), unitRows()},
        {QString::fromLatin1(kItemKindsTable), itemKindRows()},
        {QString::fromLatin1(kClassificationsTable), classificationRows()},
    };
}

} // namespace rova::model::schema
