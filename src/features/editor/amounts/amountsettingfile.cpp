/*
 * Keeps kinset.dat: read opens the file through a size-limited reader, takes the first line as six
 * comma-separated band codes and an optional second line as ten digit fields, and write joins both
 * lists with commas, ends each line with CR LF and hands the Latin-1 bytes to the save helper. A
 * bad first line makes the whole file count as missing, while a bad second line only leaves
 * hasExclusions false, so the dialog then keeps its empty exclusion boxes.
 */
#include "features/editor/amounts/amountsettingfile.h"

#include "platform/os/readablefile.h"
#include "platform/os/savefile.h"

#include <QFile>

#include <algorithm>

namespace rova::editor {

namespace {

std::optional<AmountBandCodes> bandsOf(const QByteArray& line)
{
    const QList<QByteArray> items = line.trimmed().split(',');
    if (items.size() != 6)
        return std::nullopt;
    AmountBandCodes bands{};
    for (int n = 0; n < 6; ++n) {
        bool ok = false;
        const int code = items[n].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        // A code above highestBandCode(n) drops to it and a negative code rises to 0, so the code
        // can be used directly as the band combo's index.
        bands[static_cast<std::size_t>(n)] = std::clamp(code, 0, highestBandCode(n));
    }
    return bands;
}

bool onlyDigits(const QByteArray& text)
{
    // At most five ASCII digits, the widest exclusion box; an empty field passes, so a box left
    // untyped is kept as empty text.
    return text.size() <= 5
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::array<QString, 10>> exclusionsOf(const QByteArray& line)
{
    const QList<QByteArray> items = line.trimmed().split(',');
    if (items.size() != 10)
        return std::nullopt;
    std::array<QString, 10> texts{};
    for (int n = 0; n < 10; ++n) {
        const QByteArray item = items[n].trimmed();
        if (!onlyDigits(item))
            return std::nullopt;
        texts[static_cast<std::size_t>(n)] = QString::fromLatin1(item);
    }
    return texts;
}

} // namespace

std::optional<AmountSettingFile> AmountSettingFile::read(const QString& fileName)
{
    os::ReadableFile readable(fileName, os::kSettingsFileLimit);
    if (!readable.open())
        return std::nullopt;
    QFile& file = readable.file();
    const std::optional<AmountBandCodes> bands = bandsOf(file.readLine());
    if (!bands)
        return std::nullopt;
    AmountSettingFile content;
    content.bands = *bands;
    // A file of one line gives the bands alone.
    if (file.atEnd())
        return content;
    if (const auto texts = exclusionsOf(file.readLine())) {
        content.exclusionTexts = *texts;
        content.hasExclusions = true;
    }
    return content;
}

bool AmountSettingFile::write(const QString& fileName, QString* error) const
{
    QStringList codes;
    for (int code : bands)
        codes.append(QString::number(code));
    QStringList texts(exclusionTexts.begin(), exclusionTexts.end());
    const QString content = codes.join(QLatin1Char(',')) + QStringLiteral("\r\n")
        + texts.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    // The fields hold only digits and commas, so Latin-1 loses nothing.
    return os::SaveFile::writeFile(fileName, content.toLatin1(), error);
}

} // namespace rova::editor
