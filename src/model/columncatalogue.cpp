#include "model/columncatalogue.h"

using namespace Qt::StringLiterals;

namespace rova::model {

namespace {

constexpr int kRowNumber = 0;
constexpr int kItemCode = 1;
constexpr int kTaxIncludedPrice = 36;
constexpr int kTaxIncludedAmount = 37;

/// Five numbered columns ﾏｽﾀ歩掛１ … with the full-width digits of the captions.
void appendNumbered(QList<CatalogueColumn>& columns, const QString& caption, const QString& field,
    std::int16_t width)
{
    static const QString digits = u"１２３４５"_s;
    for (int n = 1; n <= 5; ++n)
        columns.append({caption + digits[n - 1], field + QString::number(n), width});
}

QList<CatalogueColumn> buildCatalogue()
{
    QList<CatalogueColumn> columns = {
        {u"行番号"_s, u"fGyoNo"_s, 28},
        {u"品ｺｰﾄﾞ"_s, u"fHinCD"_s, 46},
        {u"名称"_s, u"fMei"_s, 244},
        {u"見積数"_s, u"fMSu"_s, 58},
        {u"原価数"_s, u"fGSu"_s, 58},
        {u"単位"_s, u"fTani"_s, 28},
        {u"単価"_s, u"fMTan"_s, 70},
        {u"原価"_s, u"fMGen"_s, 70},
        {u"金額"_s, u"fKin"_s, 70},
        {u"原価金額"_s, u"fGen"_s, 70},
        {u"歩掛"_s, u"fKake"_s, 46},
        {u"歩区"_s, u"fKake1"_s, 30},
        {u"歩掛名称"_s, u"fKaMei0"_s, 92},
        {u"品番"_s, u"fHinban"_s, 100},
        {u"品種"_s, u"fHinsyu"_s, 34},
        {u"行区分"_s, u"fGyoKu"_s, 22},
        {u"備考"_s, u"fBikou"_s, 184},
        {u"備考２"_s, u"fBikou2"_s, 184},
        {u"材料費"_s, u"fZai"_s, 64},
        {u"材料費原価"_s, u"fZGen"_s, 64},
        {u"労務費"_s, u"fRoumu"_s, 64},
        {u"労務費原価"_s, u"fRGen"_s, 64},
        {u"諸経費"_s, u"fKeihi"_s, 64},
        {u"諸経費原価"_s, u"fKGen"_s, 64},
        {u"その他"_s, u"fEKei"_s, 64},
        {u"その他原価"_s, u"fEGen"_s, 64},
        {u"その他１"_s, u"fEKei1"_s, 64},
        {u"その他１原価"_s, u"fEGen1"_s, 64},
        {u"その他２"_s, u"fEKei2"_s, 64},
        {u"その他２原価"_s, u"fEGen2"_s, 64},
        {u"発注先ｺｰﾄﾞ"_s, u"fHatCD"_s, 34},
        {u"発注先名"_s, u"fHatMei"_s, 184},
        {u"率１"_s, u"fRitsu1"_s, 34},
        {u"率２"_s, u"fRitsu2"_s, 34},
        {u"URL"_s, u"fURL"_s, 244},
        {u"画像"_s, u"fImage"_s, 28},
        {u"税込単価"_s, u"fSouTan"_s, 70},
        {u"税込金額"_s, u"fSouKin"_s, 70},
        {u"日付"_s, u"fDate"_s, 70},
        {u"単価地域名"_s, u"fTiiki"_s, 70},
        {u"補給率"_s, u"fHokyu"_s, 46},
        {u"ﾏｽﾀ単価"_s, u"fMasTan"_s, 70},
        {u"ﾏｽﾀ原価"_s, u"fMasGen"_s, 70},
    };
    appendNumbered(columns, u"ﾏｽﾀ歩掛"_s, u"fMKake"_s, 60);
    appendNumbered(columns, u"ﾏｽﾀ歩掛名称"_s, u"fKaMei"_s, 92);
    columns += QList<CatalogueColumn>{
        {u"外部ｺｰﾄﾞ１"_s, u"fExpCD1"_s, 92},
        {u"外部ｺｰﾄﾞ２"_s, u"fExpCD2"_s, 92},
        {u"複合単価ｺｰﾄﾞ"_s, u"fFTanCD"_s, 46},
        {u"複合単価式(単価)"_s, u"fFSiki1"_s, 184},
        {u"複合単価式(原価)"_s, u"fFSiki2"_s, 184},
        {u"定価"_s, u"fTeiTan"_s, 70},
        {u"定価金額"_s, u"fTeiKin"_s, 70},
    };
    Q_ASSERT(columns.size() == ColumnCatalogue::kSize);
    return columns;
}

template <typename Key> int indexWhere(QStringView value, Key key, Qt::CaseSensitivity sensitivity)
{
    const QList<CatalogueColumn>& columns = ColumnCatalogue::columns();
    for (int i = 0; i < columns.size(); ++i)
        if (value.compare(columns[i].*key, sensitivity) == 0)
            return i;
    return -1;
}

} // namespace

const QList<CatalogueColumn>& ColumnCatalogue::columns()
{
    static const QList<CatalogueColumn> catalogue = buildCatalogue();
    return catalogue;
}

int ColumnCatalogue::indexOfField(QStringView field)
{
    return indexWhere(field, &CatalogueColumn::field, Qt::CaseInsensitive);
}

int ColumnCatalogue::indexOfCaption(QStringView caption)
{
    return indexWhere(caption, &CatalogueColumn::caption, Qt::CaseSensitive);
}

ColumnCatalogue::Widths ColumnCatalogue::defaultWidths()
{
    Widths widths{};
    for (int i = 0; i < kSize; ++i)
        widths[i] = columns()[i].defaultWidth;
    return widths;
}

QList<int> ColumnCatalogue::defaultList(TGridLayoutNo layout)
{
    // 行番号 … 原価金額, 歩掛, 品番, 品種, 行区分, 備考
    QList<int> list = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16};
    if (layout == glCompoundInput)
        list += {55, 56, 57}; // 複合単価ｺｰﾄﾞ, 複合単価式(単価), 複合単価式(原価)
    return list;
}

bool ColumnCatalogue::isTaxIncludedColumn(int index)
{
    return index == kTaxIncludedPrice || index == kTaxIncludedAmount;
}

bool ColumnCatalogue::isFixedColumn(int index)
{
    return index == kRowNumber || index == kItemCode || isTaxIncludedColumn(index);
}

} // namespace rova::model
