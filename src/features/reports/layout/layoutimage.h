#pragma once

#include "features/reports/layout/printablesize.h"

#include <QImage>
#include <QString>

namespace rova::reports {

/// A picture of a layout ("IPr" names); drawn stretched into its rectangle, nothing when it has
/// no picture.
struct LayoutImage {
    QString name;
    PrintableSize<double> size; ///< tenths of a millimetre
    QImage picture;
    bool autoSize = false;
    bool stretch = false;
};

} // namespace rova::reports
