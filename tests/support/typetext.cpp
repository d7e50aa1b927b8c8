#include "support/typetext.h"

#include <QTest>
#include <QWidget>

namespace rova::test {

void typeText(QWidget& widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(c), {});
}

} // namespace rova::test
