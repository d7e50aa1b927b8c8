#include "support/dialogtitle.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>

namespace rova::test {

bool titleFits(QDialog& dialog)
{
    dialog.show();
    QCoreApplication::processEvents();
    QFont title = dialog.font();
    title.setBold(true);
    return dialog.width() >= QFontMetrics(title).horizontalAdvance(dialog.windowTitle()) + 100;
}

} // namespace rova::test
