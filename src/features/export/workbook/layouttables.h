#pragma once

#include "features/export/workbook/workbooklayout.h"

namespace rova::exports {

// The layouts of the paper choices, one function per family (workbooklayouts*.cpp).
WorkbookLayout a4LandscapeRemarksLayout(bool split);
WorkbookLayout a4PortraitRemarksLayout();
WorkbookLayout a4PortraitPlainLayout();
WorkbookLayout b5PortraitPlainLayout();
WorkbookLayout b5LandscapeRemarksLayout(bool split);
WorkbookLayout b5LandscapeCoverLayout();

// Columns by letter.
enum Column { A = 1, B, C, D, E, F, G, H, I, J, K, L };

} // namespace rova::exports
