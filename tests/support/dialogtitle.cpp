#include "support/dialogtitle.h"

#include "app/programentry.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>

namespace rova::test {

namespace {

/// The title bar's text: Qt follows a window's own title with " — " and the application's
/// display name, which the program sets to its name.
QString shownTitle(const QDialog& dialog)
{
    return dialog.windowTitle() + QStringLiteral(" — ")
        + QString::fromUtf8(app::ProgramEntry::applicationTitle);
}

} // namespace

bool titleFits(QDialog& dialog)
{
    dialog.show();
    QCoreApplication::processEvents();
    QFont title = dialog.font();
    title.setBold(true);
    return dialog.width() >= QFontMetrics(title).horizontalAdvance(shownTitle(dialog)) + 100;
}

} // namespace rova::test
