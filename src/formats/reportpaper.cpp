/*
 * Converts a layout's stored paper code and custom size into a QPageLayout and into the text the
 * print dialogs show. Codes 0 to 7 select a standard size through kPapers[code % 4], and codes 4
 * to 7 are landscape. Codes 8 and 9 are fixed inch sizes, and code 10 uses the custom size in
 * tenths of a millimetre.
 */
#include "formats/reportpaper.h"

#include <QPageSize>
#include <QSizeF>

namespace rova::formats {

namespace {

struct Paper {
    QPageSize::PageSizeId size;
    const char* text;
};

// The order must follow code % 4: B5, A4, B4, A3.
constexpr Paper kPapers[] = {
    {QPageSize::JisB5, "B5"},
    {QPageSize::A4, "A4"},
    {QPageSize::JisB4, "B4"},
    {QPageSize::A3, "A3"},
};

bool isStandard(int code)
{
    return code >= pcB5 && code <= pcA3Landscape;
}

// Four decimals, then trailing zeros and a bare point are stripped: 2100 gives "210" and 2975
// gives "297.5".
QString millimetres(double tenths)
{
    QString text = QString::number(tenths / 10.0, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

std::optional<QPageLayout> pageLayoutOf(int code, double customWidth, double customLength)
{
    const QMarginsF noMargins;
    if (isStandard(code)) {
        // Code 6 selects kPapers[2], JIS B4, in landscape.
        const auto orientation
            = code >= pcB5Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        return QPageLayout(QPageSize(kPapers[code % 4].size), orientation, noMargins);
    }
    QSizeF size;
    QPageSize::Unit unit = QPageSize::Inch;
    if (code == pc10x11Inch) {
        size = QSizeF(10, 11);
    } else if (code == pc15x11Inch) {
        size = QSizeF(15, 11);
    } else if (code == pcCustom && customWidth > 0 && customLength > 0) {
        size = QSizeF(customWidth / 10.0, customLength / 10.0);
        unit = QPageSize::Millimeter;
    } else {
        return std::nullopt;
    }
    const QPageSize pageSize(size, unit, QString(), QPageSize::ExactMatch);
    return QPageLayout(pageSize, QPageLayout::Portrait, noMargins);
}

QString paperText(int code, double customWidth, double customLength)
{
    if (isStandard(code)) {
        const QString text = QString::fromLatin1(kPapers[code % 4].text);
        return code >= pcB5Landscape ? text + QStringLiteral("横") : text;
    }
    switch (code) {
    case pc10x11Inch:
        return QStringLiteral("10×11ｲﾝﾁ");
    case pc15x11Inch:
        return QStringLiteral("15×11ｲﾝﾁ");
    // Unlike pageLayoutOf, the text is built even when the custom sizes are not positive.
    case pcCustom:
        return QStringLiteral("ｶｽﾀﾑ ") + millimetres(customWidth) + QStringLiteral("×")
            + millimetres(customLength);
    default:
        return QString();
    }
}

} // namespace rova::formats
