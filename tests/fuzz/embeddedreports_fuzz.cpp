// Feeds arbitrary bytes as an estimate file to the extraction of its embedded report files,
// which walks the records itself and names the files it writes from the file's content. The
// first byte chooses the record size (a .qi6 or a .qi5 name); the rest is the file. Besides
// crashes, hangs, leaks and out-of-bounds access it checks that every file written lies in
// the target folder under a usable base name, and holds exactly the bytes its report declares.
#include "formats/embeddedreportfiles.h"
#include "fuzzinput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

using rova::formats::EmbeddedObject;
using rova::formats::EmbeddedReportFiles;

/// A folder for the estimate file and one for what is extracted, beside each other so a name
/// leaving its folder would show as a file in the first.
struct ExtractionFolders {
    ExtractionFolders()
    {
        if (!QDir(dir.path()).mkdir(QStringLiteral("out")))
            std::abort();
    }
    QString estimateFile(int mode) const
    {
        return dir.filePath((mode & 1) != 0 ? QStringLiteral("e.qi5") : QStringLiteral("e.qi6"));
    }
    QString out() const { return dir.filePath(QStringLiteral("out")); }

    QTemporaryDir dir;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort(); // the fuzzing folder must take the file
}

/// The target of a report: its base name in `folder`, checked to stay there.
QString targetIn(const QString& folder, const EmbeddedObject& report)
{
    if (report.name.isEmpty())
        return {};
    if (report.name != EmbeddedReportFiles::safeBaseName(report.storedName)
        || report.name.contains(QLatin1Char('/')))
        std::abort(); // a name the rule refuses reached the extraction
    return QDir(folder).filePath(report.name);
}

/// Checks the written files against the reports and removes them.
void checkAndClear(const ExtractionFolders& folders, const EmbeddedReportFiles& files)
{
    QDir out(folders.out());
    for (const QFileInfo& written : out.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        bool declared = false;
        for (const EmbeddedObject& report : files.reports())
            declared = declared
                || (report.name == written.fileName() && report.size == written.size()
                    && report.complete);
        if (!declared)
            std::abort(); // a file no complete report declares, or of another size
        out.remove(written.fileName());
    }
    if (QDir(folders.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() != 2)
        std::abort(); // something was written beside the target folder
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ExtractionFolders folders;
    const ModeAndFile input = splitMode(data, size);
    const QString estimate = folders.estimateFile(input.mode);
    writeFile(estimate, input.file);
    EmbeddedReportFiles files;
    if (!files.scan(estimate))
        std::abort(); // a file just written is readable
    files.extract([&](int, const EmbeddedObject& report) { return targetIn(folders.out(), report); });
    checkAndClear(folders, files);
    QFile::remove(estimate);
    return 0;
}
