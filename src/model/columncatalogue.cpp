/*
 * Holds the fixed table of sixty detail-grid columns and answers lookups on it. buildCatalogue
 * assembles the list once, in dialog order, from a literal block, two generated runs of five
 * numbered columns and a tail block. columns() keeps that list in a function-local static, and
 * every lookup, width and default-list query indexes that one list by position. The constants
 * below and the positions in defaultList therefore depend on this order.
 */
#include "model/columncatalogue.h"
#include "model/schema/fieldnames.h"

using namespace Qt::StringLiterals;

namespace rova::model {

namespace {

// Positions in the catalogue: 0 and 1 are its first two entries; 36 and 37 are 税込単価 and 税込金額 in
// the first block.
constexpr int kRowNumber = 0;
constexpr int kItemCode = 1;
constexpr int kTaxIncludedPrice = 36;
constexpr int kTaxIncludedAmount = 37;

/// Five numbered columns ﾏｽﾀ歩掛１ … with the full-width digits of the captions.
void appendNumbered(QList<CatalogueColumn>& columns, const QString& caption, const QString& field,
    std::int16_t width)
{
    // Indexed by n - 1, so n = 3 gives the caption followed by ３, while the field gets the ASCII
    // suffix 3. The suffixes differ in width but name the same column.
    static const QString digits = u"１２３４５"_s;
    for (int n = 1; n <= 5; ++n)
        columns.append({caption + digits[n - 1], field + QString::number(n), width});
}

QList<CatalogueColumn> buildCatalogue()
{
    QList<CatalogueColumn> columns = {
        {u"行番号"_s, fld::fGyoNo, 28},
        {u"品ｺｰﾄﾞ"_s, fld::fHinCD, 46},
        {u"名称"_s, fld::fMei, 244},
        {u"見積数"_s, fld::fMSu, 58, FigureKind::Quantity},
        {u"原価数"_s, fld::fGSu, 58, FigureKind::Quantity},
        {u"単位"_s, fld::fTani, 28},
        {u"単価"_s, fld::fMTan, 70, FigureKind::Price},
        {u"原価"_s, fld::fMGen, 70, FigureKind::Price},
        {u"金額"_s, fld::fKin, 70, FigureKind::Amount},
        {u"原価金額"_s, fld::fGen, 70, FigureKind::Amount},
        {u"歩掛"_s, fld::fKake, 46},
        {u"歩区"_s, fld::fKake1, 30},
        {u"歩掛名称"_s, fld::fKaMei0, 92},
        {u"品番"_s, fld::fHinban, 100},
        {u"品種"_s, fld::fHinsyu, 34},
        {u"行区分"_s, fld::fGyoKu, 22},
        {u"備考"_s, fld::fBikou, 184},
        {u"備考２"_s, fld::fBikou2, 184},
        {u"材料費"_s, fld::fZai, 64, FigureKind::Amount},
        {u"材料費原価"_s, fld::fZGen, 64, FigureKind::Amount},
        {u"労務費"_s, fld::fRoumu, 64, FigureKind::Amount},
        {u"労務費原価"_s, fld::fRGen, 64, FigureKind::Amount},
        {u"諸経費"_s, fld::fKeihi, 64, FigureKind::Amount},
        {u"諸経費原価"_s, fld::fKGen, 64, FigureKind::Amount},
        {u"その他"_s, fld::fEKei, 64, FigureKind::Amount},
        {u"その他原価"_s, fld::fEGen, 64, FigureKind::Amount},
        {u"その他１"_s, fld::fEKei1, 64, FigureKind::Amount},
        {u"その他１原価"_s, fld::fEGen1, 64, FigureKind::Amount},
        {u"その他２"_s, fld::fEKei2, 64, FigureKind::Amount},
        {u"その他２原価"_s, fld::fEGen2, 64, FigureKind::Amount},
        {u"発注先ｺｰﾄﾞ"_s, fld::fHatCD, 34},
        {u"発注先名"_s, fld::fHatMei, 184},
        {u"率１"_s, fld::fRitsu1, 34},
        {u"率２"_s, fld::fRitsu2, 34},
        {u"URL"_s, fld::fURL, 244},
        {u"画像"_s, fld::fImage, 28},
        {u"税込単価"_s, fld::fSouTan, 70, FigureKind::Price},
        {u"税込金額"_s, fld::fSouKin, 70, FigureKind::Amount},
        {u"日付"_s, fld::fDate, 70},
        {u"単価地域名"_s, fld::fTiiki, 70},
        {u"補給率"_s, fld::fHokyu, 46},
        {u"ﾏｽﾀ単価"_s, fld::fMasTan, 70, FigureKind::Price},
        {u"ﾏｽﾀ原価"_s, fld::fMasGen, 70, FigureKind::Price},
    };
    // The two numbered runs fill positions 43 to 52, between ﾏｽﾀ原価 and 外部ｺｰﾄﾞ１. Moving them shifts
    // every later position, including 55 to 57 used by defaultList.
    appendNumbered(columns, u"ﾏｽﾀ歩掛"_s, fld::fMKake, 60);
    appendNumbered(columns, u"ﾏｽﾀ歩掛名称"_s, fld::fKaMei, 92);
    columns += QList<CatalogueColumn>{
        {u"外部ｺｰﾄﾞ１"_s, fld::fExpCD1, 92},
        {u"外部ｺｰﾄﾞ２"_s, fld::fExpCD2, 92},
        {u"複合単価ｺｰﾄﾞ"_s, fld::fFTanCD, 46},
        {u"複合単価式(単価)"_s, fld::fFSiki1, 184},
        {u"複合単価式(原価)"_s, fld::fFSiki2, 184},
        {u"定価"_s, fld::fTeiTan, 70, FigureKind::Price},
        {u"定価金額"_s, fld::fTeiKin, 70, FigureKind::Amount},
    };
    // This is checked only in debug builds. defaultWidths indexes all kSize positions, so the list
    // must stay at exactly sixty entries.
    Q_ASSERT(columns.size() == ColumnCatalogue::kSize);
    return columns;
}

// Scans the columns in order, comparing the member `key` of each with `value`. The first match
// wins, so a duplicate field or caption is found only at its first position.
template <typename Key> int indexWhere(QStringView value, Key key, Qt::CaseSensitivity sensitivity)
{
    const QList<CatalogueColumn>& columns = ColumnCatalogue::columns();
    for (int i = 0; i < columns.size(); ++i)
        if (value.compare(columns[i].*key, sensitivity) == 0)
            return i;
    return -1;
}

} // namespace

std::int16_t CatalogueColumn::defaultWidth() const
{
    return std::int16_t(figureColumnWidth(drawnWidth, figure));
}

int CatalogueColumn::leastWidth() const
{
    return leastFigureColumnWidth(figure);
}

const QList<CatalogueColumn>& ColumnCatalogue::columns()
{
    // Built on the first call and shared afterwards; initialisation of a function-local static is
    // thread-safe in C++11 and later.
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

int ColumnCatalogue::leastWidthOf(QStringView field)
{
    const int index = indexOfField(field);
    // An unknown field gives 0, the same as a column that is not a figure column.
    return index >= 0 ? columns()[index].leastWidth() : 0;
}

ColumnCatalogue::Widths ColumnCatalogue::defaultWidths()
{
    Widths widths{};
    for (int i = 0; i < kSize; ++i)
        widths[i] = columns()[i].defaultWidth();
    return widths;
}

QList<int> ColumnCatalogue::defaultList(GridLayoutNo layout)
{
    // 行番号 … 原価金額, 歩掛, 品番, 品種, 行区分, 備考
    QList<int> list = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16};
    // Positions 11 and 12 (歩区, 歩掛名称) are left out of the common list.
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
