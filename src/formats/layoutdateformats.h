#pragma once

#include "formats/reportlayout.h"

#include <QString>

namespace rova::formats {

/// The two date formats a layout report prints with: the full date and the year alone.
struct LayoutDateFormats {
    QString full = QStringLiteral("yy/mm/dd");
    QString year = QStringLiteral("mm/dd");

    /// The formats after the page set-up `page`: styles 0, 1 and 2 make the full format the
    /// year part ("yyyy", "yy", "ee") + separator + "mm" + separator + "dd" and the year format
    /// the year part; style 3 makes the full format "mm" + separator + "dd" and keeps the year
    /// format; any other style, and a page without one (.vrp), changes neither.
    LayoutDateFormats after(const LayoutPageSetup& page) const;

    bool operator==(const LayoutDateFormats&) const = default;
};

} // namespace rova::formats
