#pragma once

#include "formats/reportlayout.h"

class QCheckBox;

namespace rova::controls {
class FormBuilder;
}

namespace rova::reports {

/// True when the old layout whose first record `layout` holds places its ruled-grid columns
/// in pixels of the designer's screen (format versions below 202), so the print dialogs offer
/// the 96/120-dpi switch for it.
bool placedAtDesignResolution(const formats::ReportLayout& layout);

/// `CbFPixel`, the print dialogs' switch for old layouts designed on a screen of the other
/// common resolution: 96 and 120 dots per inch trade places. The screen's resolution is read
/// once, when the switch is made.
class DesignResolutionSwitch {
public:
    /// The check box, captioned for the screen: "大きいﾌｫﾝﾄ(120dpi)で設計したﾚﾎﾟｰﾄ" unless it
    /// runs at 120 dots per inch; disabled until offered.
    explicit DesignResolutionSwitch(const controls::FormBuilder& form);

    QCheckBox* box() const { return box_; }
    /// Enabled for a layout that places its columns at the design resolution, on a screen of
    /// 96 or 120 dots per inch; disabled otherwise.
    void offer(bool placedAtDesignResolution);
    /// The resolution the chosen layout was designed at: the screen's, 96 and 120 swapped
    /// while the switch is on.
    int designDpi() const;

private:
    int screenDpi_;
    QCheckBox* box_;
};

} // namespace rova::reports
