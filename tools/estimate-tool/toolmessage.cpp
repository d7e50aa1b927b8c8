#include "toolmessage.h"

#include <QRegularExpression>

#include <cstdio>

namespace {

/// The errors written so far: the tool's exit code follows them.
int errorsWritten = 0;

} // namespace

void writeToolMessage(const QString& text)
{
    static const QRegularExpression lineBreaks(QStringLiteral("\\r\\n|\\r|\\n"));
    const QString line = text.trimmed().replace(lineBreaks, QStringLiteral(" "));
    std::fprintf(stderr, "estimate-tool: %s\n", line.toUtf8().constData());
}

void writeToolError(const QString& text)
{
    ++errorsWritten;
    writeToolMessage(text);
}

bool toolErrorWritten()
{
    return errorsWritten > 0;
}
