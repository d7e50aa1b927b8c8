#pragma once

#include "features/reports/layout/printablesize.h"
#include "platform/print/drawingtools.h"

#include <QString>

namespace rova::reports {

/// `TRVQRLabel`: a free or item label of a layout. Item labels ("KPr" names) get their caption
/// from the report at print time; the comma and yen flags format numeric captions when the label
/// is drawn (FormatNumericCaption). A label is created transparent, with both flags, `RVAuto`
/// and the spacing off.
struct LayoutLabel {
    QString name;
    QString caption;
    PrintableSize<double> size; ///< tenths of a millimetre
    print::TextAlignment alignment = print::TextAlignment::Left;
    print::Font font;
    bool transparent = true;
    bool comma = false;
    bool yen = false;
    /// `RVAuto`: the label takes the size of its text when drawn (keeping its right edge when
    /// right-aligned, its centre when centred).
    bool autoSize = false;
    int characterSpacing = 0; ///< screen pixels
    bool wordWrap = false;
    /// A one-line text wider than the label keeps its start and its end, its middle replaced by
    /// "…", in whole characters: a folder path keeps the folder's own name and the label's edge
    /// never cuts a character in two. Set by the report for paths; off as loaded.
    bool elideMiddle = false;
    /// The designer's free integer; the loader keeps the alignment of code-26 labels in it.
    int tag = 0;

    /// The caption as it is drawn: FormatNumericCaption of the caption and the flags.
    QString formattedCaption() const;
};

} // namespace rova::reports
