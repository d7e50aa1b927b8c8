/*
 * Handles old layouts whose ruled-grid columns sit at the designer's screen resolution.
 * placedAtDesignResolution picks such a layout by its page setup's format version.
 * DesignResolutionSwitch reads the screen resolution once and starts disabled. Its offer call
 * enables it, and designDpi then answers with 96 and 120 swapped while it is enabled and checked.
 */
#include "features/reports/form/designresolution.h"

#include "controls/formbuilder.h"
#include "platform/ui/screenresolution.h"

#include <QCheckBox>

namespace rova::reports {

namespace {

/// From this format version on, old layouts place ruled-grid columns at 96 dots per inch.
constexpr int kScreenIndependentFormat = 202;

bool switchable(int dpi)
{
    return dpi == 96 || dpi == 120;
}

} // namespace

bool placedAtDesignResolution(const formats::ReportLayout& layout)
{
    // A layout without a page setup never counts as placed at design resolution.
    return layout.format == formats::LayoutFormat::Old && layout.pageSetup
        && layout.pageSetup->formatVersion < kScreenIndependentFormat;
}

DesignResolutionSwitch::DesignResolutionSwitch(const controls::FormBuilder& form)
    : screenDpi_(ui::ScreenResolution::pixelsPerInch())
    , box_(form.make<QCheckBox>("CbFPixel",
          screenDpi_ == 120 ? QStringLiteral("小さいﾌｫﾝﾄ(96dpi)で設計したﾚﾎﾟｰﾄ")
                            : QStringLiteral("大きいﾌｫﾝﾄ(120dpi)で設計したﾚﾎﾟｰﾄ")))
{
    box_->setEnabled(false);
}

void DesignResolutionSwitch::offer(bool placedAtDesignResolution)
{
    box_->setEnabled(placedAtDesignResolution && switchable(screenDpi_));
}

int DesignResolutionSwitch::designDpi() const
{
    if (!box_->isEnabled() || !box_->isChecked())
        return screenDpi_;
    // A screen at 96 gives 120, and any other screen gives 96.
    return screenDpi_ == 96 ? 120 : 96;
}

} // namespace rova::reports
