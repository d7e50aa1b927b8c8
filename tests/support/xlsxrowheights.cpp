#include "support/xlsxrowheights.h"

#include <QXmlStreamReader>

namespace rova::test {

double WrittenRowHeights::of(int row) const
{
    const auto found = own.find(row);
    return found == own.end() ? sheetDefault : found->second;
}

WrittenRowHeights writtenRowHeights(const QByteArray& sheetXml)
{
    WrittenRowHeights heights;
    QXmlStreamReader xml(sheetXml);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"sheetFormatPr")
            heights.sheetDefault = attributes.value(QLatin1String("defaultRowHeight")).toDouble();
        else if (xml.name() == u"row" && attributes.hasAttribute(QLatin1String("ht")))
            heights.own[attributes.value(QLatin1String("r")).toInt()]
                = attributes.value(QLatin1String("ht")).toDouble();
    }
    return heights;
}

} // namespace rova::test
