#pragma once

#include "model/gridlayoutno.h"

#include <QString>

namespace rova::formats {

/// Where the default detail-column layouts live: one file per layout in the
/// work folder (Q8Drv2b.dat, Q8Drv2c.dat, Q8Drv2e.dat, Q8Drv2b11.dat …
/// Q8Drv2b15.dat). Names compare without regard to case, so a file copied
/// from another installation in other letters is still found.
class ColumnLayoutFiles {
public:
    /// The canonical file name of a layout.
    static QString fileName(model::GridLayoutNo layout);
    /// The layout's file in `folder` in whatever spelling it has; empty when
    /// there is none.
    static QString find(const QString& folder, model::GridLayoutNo layout);
    /// The path to write the layout's file to: the existing file, else the
    /// canonical name in `folder`.
    static QString target(const QString& folder, model::GridLayoutNo layout);
};

} // namespace rova::formats
