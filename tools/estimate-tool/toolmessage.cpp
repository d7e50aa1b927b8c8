#include "toolmessage.h"

#include <QRegularExpression>

#include <cstdio>

void writeToolMessage(const QString& text)
{
    static const QRegularExpression lineBreaks(QStringLiteral("\\r\\n|\\r|\\n"));
    const QString line = text.trimmed().replace(lineBreaks, QStringLiteral(" "));
    std::fprintf(stderr, "estimate-tool: %s\n", line.toUtf8().constData());
}
