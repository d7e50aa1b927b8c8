#pragma once

#include "platform/print/drawingtools.h"

#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <vector>

namespace rova::reports {

/// The three bands of a master list form: the title line, the column header and the row.
enum class ListBand { Title, Header, Detail };

/// One label of a master list form's design. Lengths are tenths of a millimetre; `left` counts
/// from the left margin, `top` from the top of the band.
struct MasterListLabel {
    QString name;
    ListBand band = ListBand::Detail;
    /// The design caption: printed as it is for the title and the column captions; the texts
    /// of the condition, date, page and row labels are written before they are drawn.
    QString caption;
    int left = 0;
    int top = 0;
    int width = 0;
    print::TextAlignment alignment = print::TextAlignment::Left;
    /// `RVAuto`: the label takes the size of its text (4.0 mm high, else 4.2 mm).
    bool autoSize = false;
    bool bold = false;
};

/// The design of a master list form (`TFrmQrTnt2`, ...): its carrier page, its bands and their
/// labels in drawing order. The engine takes the page itself from the printer; the carrier's
/// page width only moves the date and page labels to the paper's right edge on A4.
struct MasterListDesign {
    QString formName; ///< the design's form name, e.g. "TFrmQrTnt2"
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int topMargin = 100;
    int bottomMargin = 100;
    int leftMargin = 100;
    int rightMargin = 100;
    int pageWidth = 2100; ///< the carrier's page width
    int titleHeight = 50;
    int headerHeight = 50;
    int detailHeight = 50;
    std::vector<MasterListLabel> labels;
    /// The names of the condition, date and page labels ("LbJyoken", ... or "fJyoken", ...).
    QString conditionLabel = QStringLiteral("LbJyoken");
    QString dateLabel = QStringLiteral("LbDate");
    QString pageLabel = QStringLiteral("LbPage");

    /// B4 landscape forms print one column, the date and page where the design has them.
    bool oneColumn() const { return orientation == QPageLayout::Landscape; }
};

/// The master list forms, one design each.
enum class MasterListForm {
    TwoFields, ///< `TFrmQrTnt2`: persons, remarks, construction items, units, suppliers, groups
    Customers, ///< `TFrmQrTis`
    CustomersB4, ///< `TFrQrTisB4`
    CompoundFormulas, ///< `TFrmQrFuk`
    CalcFormulas, ///< `TFrmQrKis`
    ConditionNames, ///< `TFrmQrJMe`
    ItemKinds, ///< `TFrmQrHsy`
    ItemKindsB4, ///< `TFrQrHsyB4`
    PrintHeaders, ///< `TFrmQRPrh`
    SetItems, ///< `TFrmQrSet`
    OwnCompanies, ///< `TFrmQrSya`
    Classifications, ///< `TFrmQrHme`
};

/// The design of `form`: every label prints in 11-point "ＭＳ Ｐゴシック", transparent, with
/// word wrap; the header band has a rule above and below it, the detail band one below it, all
/// 1 pixel before widening.
MasterListDesign masterListDesign(MasterListForm form);

} // namespace rova::reports
