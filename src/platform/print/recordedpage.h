#pragma once

#include "platform/print/canvasoperation.h"
#include "platform/print/devicemetrics.h"

#include <QImage>
#include <QStringList>

#include <vector>

namespace rova::print {

/// One page as a recorder kept it: the device it was drawn for and every operation in order.
struct RecordedPage {
    DeviceMetrics metrics;
    std::vector<CanvasOperation> operations;

    /// The texts of the page's text operations, in drawing order.
    QStringList texts() const;
    /// The first text operation whose text is `text`; nullptr when none.
    const CanvasOperation* findText(const QString& text) const;
};

/// Draws `page` again on a white image of its paper size at its resolution.
QImage renderPage(const RecordedPage& page);

} // namespace rova::print
