// estimate-tool: developer access to estimate files.
//   estimate-tool dump FILE        reads FILE into a temporary installation and prints the
//                                  work-table rows as JSON
//   estimate-tool convert IN OUT   reads IN by its extension and writes OUT by its extension,
//                                  carrying the file's view state; no fix-ups, no recalculation

#include "estimatejson.h"
#include "temporaryinstallation.h"

#include "estimate_files/estimatefileerror.h"
#include "estimate_files/estimatereaderv6.h"
#include "estimate_files/estimatewriterv6.h"
#include "estimate_files/v6decoder.h"
#include "platform/os/savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <functional>

using namespace rova::estimate_files;

namespace {

/// The key of a first editor window, so grid-layout rows are read too.
const QString kKey = QStringLiteral("FrmMis");

struct Format {
    const char* extension;
    std::function<ReadEstimateResult(TemporaryInstallation&, const QString& file)> read;
    std::function<void(TemporaryInstallation&, const QString& file, const ViewState&)> write;
    /// The report layout files the file carries (written back when converting).
    std::function<std::vector<EmbeddedReport>(const QByteArray& bytes)> reports;
};

std::vector<EmbeddedReport> v6Reports(const QByteArray& bytes)
{
    EstimateContent content;
    V6Decoder(V6Decoder::Mode::EstimateWithoutLayouts).decode(bytes, content);
    return content.reports;
}

const std::vector<Format>& formats()
{
    static const std::vector<Format> all = {
        {"qi6",
            [](TemporaryInstallation& at, const QString& file) {
                return ReadEstimateV6(at.tables(), file, kKey);
            },
            [](TemporaryInstallation& at, const QString& file, const ViewState& view) {
                WriteEstimateV6(at.tables(), file, kKey, view, at.reportFolder());
            },
            v6Reports},
    };
    return all;
}

const Format& formatOf(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const Format& format : formats()) {
        if (extension == QLatin1String(format.extension))
            return format;
    }
    throw EstimateFileError(QStringLiteral("unsupported file type: %1").arg(fileName));
}

QByteArray fileBytes(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EstimateFileError(fileName + ": " + file.errorString());
    return file.readAll();
}

ReadEstimateResult readInto(TemporaryInstallation& at, const QString& fileName)
{
    const ReadEstimateResult result = formatOf(fileName).read(at, fileName);
    if (result.result == 1)
        throw EstimateFileError(QString::fromUtf8(kNotEstimateFileMessage));
    return result;
}

void dump(const QString& fileName)
{
    TemporaryInstallation at;
    const ReadEstimateResult result = readInto(at, fileName);
    EstimateContent content = at.tables().load(kKey);
    content.view = result.view;
    const QByteArray json = estimateJson(content, result.result);
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
}

void convert(const QString& in, const QString& out)
{
    const Format& target = formatOf(out);
    TemporaryInstallation at;
    const ReadEstimateResult result = readInto(at, in);
    for (const EmbeddedReport& report : formatOf(in).reports(fileBytes(in))) {
        QString error;
        if (!rova::os::SaveFile::writeFile(
                QDir(at.reportFolder()).filePath(report.name), report.data, &error))
            throw EstimateFileError(error);
    }
    target.write(at, out, result.view);
}

int usage()
{
    std::fputs("usage: estimate-tool dump FILE\n"
               "       estimate-tool convert IN OUT\n",
        stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.size() == 2 && args[0] == QLatin1String("dump"))
            dump(args[1]);
        else if (args.size() == 3 && args[0] == QLatin1String("convert"))
            convert(args[1], args[2]);
        else
            return usage();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "estimate-tool: %s\n", error.what());
        return 1;
    }
    return 0;
}
