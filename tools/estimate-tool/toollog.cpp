/*
 * Optionally logs Qt messages to a file. takeOption removes a leading "--log FILE" from argv
 * before the other arguments are parsed. install opens FILE for appending and installs a handler
 * that writes one timestamped line per message and flushes it. With an empty name the handler is
 * still installed but finds no file, so every Qt message is dropped.
 */
#include "toollog.h"

#include "platform/os/fileerror.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::FILE*& logFile()
{
    static std::FILE* file = nullptr;
    return file;
}

const char* kindOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    // Unreachable for the five listed types; it gives an empty kind for any other value.
    return "";
}

void writeToLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    std::FILE* file = logFile();
    if (!file)
        return;
    // Each line has the ISO time with milliseconds, the category (or "default"), the kind and the
    // message, in UTF-8.
    const QByteArray line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + ' '
        + (context.category ? context.category : "default") + ' ' + kindOf(type) + ": "
        + message.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), file);
    // Flushing after every line keeps the log complete if the process ends abruptly.
    std::fflush(file);
}

} // namespace

QString ToolLog::takeOption(int& argc, char** argv)
{
    // "--log" is recognised only as the very first argument. For example, "tool --log x.log print
    // a b" becomes "tool print a b" and argc goes from 6 to 4.
    if (argc < 3 || std::strcmp(argv[1], "--log") != 0)
        return {};
    const QString file = QFile::decodeName(argv[2]);
    // The loop also moves the null pointer at argv[argc], so the shortened argv stays
    // null-terminated.
    for (int i = 3; i <= argc; ++i) // argv[argc] is the closing null pointer
        argv[i - 2] = argv[i];
    argc -= 2;
    return file;
}

bool ToolLog::install(const QString& file, QString* error)
{
    if (!file.isEmpty()) {
        // Mode "a" appends, so earlier runs' lines are kept.
        logFile() = std::fopen(QFile::encodeName(file).constData(), "ae");
        if (!logFile()) {
            *error = rova::os::fileErrorText(file, errno);
            return false;
        }
    }
    qInstallMessageHandler(writeToLog);
    return true;
}
