#pragma once

#include "features/export/text/estimateexportchoices.h"
#include "features/export/text/estimateexportvalues.h"
#include "model/totalsgrid.h"

#include <QHash>
#include <QList>

#include <vector>

namespace rova::exports {

/// What the purchase-order and material-totals exports take from the editor window: the
/// estimate's key and number (the subject of a mail), the cover texts, the rows of the
/// material totals grid `StrGrd1` below its captions as shown, the pixel widths of the grid's
/// columns and the heading of the work item the totals are for ("number name").
struct TotalsExportSource {
    QString key;
    QString subject;
    CoverTexts coverTexts;
    std::vector<QStringList> rows;
    QList<int> columnWidths; ///< by grid column
    QString heading;
};

/// What the two exports write from: the source's grid, cover texts, widths and heading, with
/// the estimate's header as texts and its tax figures, the own company's record the header
/// names (empty when there is none) and the names of the item kinds by code.
struct TotalsExportData {
    model::TotalsGrid grid;
    CoverTexts coverTexts;
    QList<int> columnWidths;
    QString heading;
    FieldTexts header;
    HeaderTaxFigures taxFigures;
    FieldTexts company;
    QHash<int, QString> kindNames;
};

/// A detail item of the two exports: its label, its print item code (the key of the lists)
/// and the grid column it shows (or one of the two computed items of the purchase order);
/// `reformatted`: the item is written as a plain number (in the purchase order's CSV, in the
/// material totals' tab text and CSV); `width` and `right`: the web page's cell of the
/// purchase order (the material totals take the grid's width).
struct TotalsDetailItem {
    static constexpr int kRowNumber = -1; ///< 行番号: the number of the written row
    static constexpr int kKindName = -2; ///< 品種名: the name of the row's item kind
    const char* label;
    int code;
    int column;
    bool reformatted;
    int width;
    bool right;
};

/// The source list of a table of detail items: labels and codes as decimal text.
QList<ExportItem> sourceItemsOf(const TotalsDetailItem* items, int count);
/// The item of `items` whose code is `code` (decimal text); null for any other.
const TotalsDetailItem* totalsItemOf(const TotalsDetailItem* items, int count, const QString& code);

/// `text` of a grid cell as a plain number: commas dropped, read by ParseScaledNumber (empty
/// text 0, other characters 0), written without grouping with at most four decimals and no
/// trailing zeros. Throws std::runtime_error naming the cell when it is made of number
/// characters but is no number.
QString plainNumberOf(const model::TotalsGrid& grid, int row, int column);

} // namespace rova::exports
