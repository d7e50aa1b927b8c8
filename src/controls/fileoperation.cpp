/*
 * Runs copy, delete and rename over lists of paths and returns 0 when every file succeeded and 1
 * otherwise. The public calls pack their path lists into NUL-separated buffers, which Execute
 * unpacks before handing the work to os::Shell. Unless fofNoErrorUI is set, failures are shown in
 * one error message with a line for each failed source.
 */
#include "fileoperation.h"

#include "platform/os/shell.h"
#include "platform/ui/messages.h"

namespace rova::controls {

namespace {

os::FileResults failedPair(const QString& from, const QString& to, const QString& why)
{
    os::FileResult result;
    result.source = from;
    result.target = to;
    result.error = why;
    return {result};
}

os::FileResults copyFiles(const QStringList& sources, const QStringList& targets)
{
    // Every source is copied into the first target; with no target, a single failure is reported
    // for the first source.
    if (targets.isEmpty())
        return failedPair(sources.value(0), {}, QStringLiteral("コピー先がありません"));
    return os::Shell::copy(sources, targets.first());
}

os::FileResults renameFiles(const QStringList& sources, const QStringList& targets)
{
    // Sources and targets pair by position, so unequal counts fail the whole rename before any
    // file is touched.
    if (sources.size() != targets.size())
        return failedPair(sources.value(0), targets.value(0),
            QStringLiteral("変更前と変更後のファイル数が違います"));
    os::FileResults results;
    for (int i = 0; i < sources.size(); ++i)
        results << os::Shell::rename(sources[i], targets[i]);
    return results;
}

void showFailures(const os::FileResults& results)
{
    QString text = QStringLiteral("ファイル操作に失敗しました。");
    for (const os::FileResult& result : results) {
        if (!result.succeeded())
            text += QStringLiteral("\r\n") + result.source + QStringLiteral(": ") + result.error;
    }
    ui::Messages::error(text);
}

} // namespace

FileOperation::FileOperation(QObject* owner)
    : QObject(owner)
{
}

int FileOperation::Copy()
{
    return Execute(Operation::Copy, ToBuffer(sources_), ToBuffer(targets_));
}

int FileOperation::Delete()
{
    return Execute(Operation::Delete, ToBuffer(sources_), ToBuffer({}));
}

int FileOperation::Rename()
{
    return Execute(Operation::Rename, ToBuffer(sources_), ToBuffer(targets_));
}

int FileOperation::Execute(Operation operation, const QString& from, const QString& to)
{
    const QStringList sources = FromBuffer(from);
    const QStringList targets = FromBuffer(to);
    os::FileResults results;
    switch (operation) {
    case Operation::Copy:
        results = copyFiles(sources, targets);
        break;
    case Operation::Delete:
        // With fofAllowUndo the files go to the trash instead of being removed.
        results = options_.testFlag(fofAllowUndo) ? os::Shell::moveToTrash(sources)
                                                  : os::Shell::remove(sources);
        break;
    case Operation::Rename:
        results = renameFiles(sources, targets);
        break;
    default:
        results = failedPair(sources.value(0), {}, QStringLiteral("不明な操作です"));
        break;
    }
    if (os::allSucceeded(results))
        return 0;
    if (!options_.testFlag(fofNoErrorUI))
        showFailures(results);
    return 1;
}

QString FileOperation::ToBuffer(const QStringList& lines)
{
    QString buffer;
    for (const QString& line : lines)
        buffer += line + QChar(0);
    // Each path ends in a NUL and the list ends in one more: {"a","b"} gives "a\0b\0\0".
    return buffer + QChar(0);
}

QStringList FileOperation::FromBuffer(const QString& buffer)
{
    QStringList paths = buffer.split(QChar(0));
    // Splitting that example gives "a", "b", "", ""; dropping the empty pieces restores the list,
    // and an empty list's buffer gives no paths.
    paths.removeAll(QString());
    return paths;
}

quint16 FileOperation::ShellFlags(FileOperationFlags options)
{
    // Every option passes through except fofWantMappingHandle, which is cleared.
    return quint16(options.toInt() & ~int(fofWantMappingHandle));
}

} // namespace rova::controls
