#include "commandline.h"

#include "platform/os/readablefile.h"

std::invalid_argument commandLineMistake(const QString& text)
{
    return std::invalid_argument(text.toStdString());
}

std::invalid_argument unknownOption(const QString& option)
{
    return commandLineMistake(QStringLiteral("ｵﾌﾟｼｮﾝ %1 はありません").arg(option));
}

int supplierCodeOf(const QString& text)
{
    bool number = false;
    const int code = text.toInt(&number);
    if (!number || code < 1)
        throw commandLineMistake(QStringLiteral("--supplier は 1 以上の発注先ｺｰﾄﾞです"));
    return code;
}

QByteArray settingsArgumentBytes(const QString& path)
{
    rova::os::ReadableFile file(path, rova::os::kSettingsFileLimit);
    std::optional<QByteArray> bytes = file.readAll();
    if (!bytes)
        throw std::runtime_error(
            (QStringLiteral("設定ﾌｧｲﾙを読めません: ") + file.errorText()).toStdString());
    return *bytes;
}
