/*
 * Keeps a band's width as the tool bar's preferred width.
 */
#include "shell/bandtoolbar.h"

namespace rova::shell {

void BandToolBar::setBandWidth(int width)
{
    bandWidth_ = width;
    // Makes the layout ask sizeHint again.
    updateGeometry();
}

QSize BandToolBar::sizeHint() const
{
    return {bandWidth(), QToolBar::sizeHint().height()};
}

} // namespace rova::shell
