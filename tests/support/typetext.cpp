/*
 * Types text into widgets one key event per character, and builds texts of a given byte length in
 * the code page.
 */
#include "support/typetext.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace rova::test {

void typeText(QWidget& widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(c), {});
}

QString textOfBytes(int bytes)
{
    static const QString wide = QStringLiteral("次葉繰越合計前");
    QString text;
    // Each full-width character counts as two bytes: 5 bytes gives two characters from the list
    // and a final 'a'.
    for (int n = 0; n < bytes / 2; ++n)
        text += wide.at(n % wide.size());
    if (bytes % 2 != 0)
        text += u'a';
    return text;
}

void retypeText(QWidget& dialog, const char* name, const QString& text)
{
    auto* box = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!box) {
        ADD_FAILURE() << "no box " << name;
        return;
    }
    box->setFocus();
    // Ctrl+A selects the old text so the typing replaces it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    typeText(*box, text);
}

} // namespace rova::test
