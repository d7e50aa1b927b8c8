#pragma once

#include "model/gridlayoutno.h"
#include "model/largestfigures.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

namespace rova::model {

/// One column a detail grid can show: its caption in the layout dialog, the
/// detail-line field, the width the column was drawn with and the kind of figure it shows.
struct CatalogueColumn {
    QString caption;
    QString field;
    std::int16_t drawnWidth = 0;
    FigureKind figure = FigureKind::None;

    /// The width the column starts with: its drawn width, and for a column of figures at
    /// least the room of the largest figure of its kind (figureColumnWidth).
    std::int16_t defaultWidth() const;
    /// The least width a width kept for the column takes: for a column of figures the room of
    /// the largest figure of its kind, else 0 (leastFigureColumnWidth).
    int leastWidth() const;
};


/// The 60 columns a detail-column layout can name, in the order of the layout
/// dialog's source list; a column's position indexes the dialog's width table.
class ColumnCatalogue {
public:
    static constexpr int kSize = 60;
    using Widths = std::array<std::int16_t, kSize>;

    static const QList<CatalogueColumn>& columns();

    /// Position of a field (case-insensitive) or caption; -1 when unknown.
    static int indexOfField(QStringView field);
    static int indexOfCaption(QStringView caption);

    /// The least width of the column of `field` (CatalogueColumn::leastWidth); 0 when unknown.
    static int leastWidthOf(QStringView field);

    /// The default width of every column, by position.
    static Widths defaultWidths();

    /// The columns of a layout without a file (also 初期状態に戻す), as
    /// positions: the common list, plus the compound-price columns for
    /// layout 4.
    static QList<int> defaultList(GridLayoutNo layout);

    /// 税込単価 and 税込金額: shown by the editor only for tax-included
    /// estimates; never added or removed by the user.
    static bool isTaxIncludedColumn(int index);
    /// Columns the user cannot remove from a layout: 行番号, 品ｺｰﾄﾞ and the
    /// tax-included columns.
    static bool isFixedColumn(int index);
};

} // namespace rova::model
