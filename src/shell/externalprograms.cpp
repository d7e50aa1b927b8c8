/*
 * Registers one command per entry of kPrograms. Each command looks for its program in the host's
 * program folder and warns and stops when it is missing. For entries marked closesFirst it asks
 * for confirmation and closes the main program. It then starts the program through host.start, or
 * detached when that is empty.
 */
#include "shell/externalprograms.h"

#include "platform/ui/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace rova::shell {

namespace {

struct ExternalProgram {
    const char* id;
    const char* caption;
    const char* program;
    bool closesFirst; ///< the program ends before the converter starts
};

constexpr ExternalProgram kPrograms[] = {
    {"N2", "ﾚﾎﾟｰﾄ ｴﾃﾞｨﾀ(&R)", "LayDesign6.exe", false},
    {"K1", "ﾏｽﾀ変換(&M)", "MstMigrate601.exe", true},
    {"A1", "ﾏｽﾀ一括変換(&A)...", "MstMigrate610.exe", true},
    {"F1", "見積書一括変換(&F)...", "DocMigrate610.exe", true},
};

bool startDetached(const QString& program, const QStringList& arguments)
{
    // The started program runs with its own folder as its working directory.
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}

void run(const ExternalProgram& entry, const ExternalProgramHost& host)
{
    const QString name = QString::fromLatin1(entry.program);
    const QString path = findExternalProgram(host.programFolder, name);
    if (path.isEmpty()) {
        ui::Messages::warning(QStringLiteral("\r\n%1 が見つかりません。").arg(name));
        return;
    }
    if (entry.closesFirst) {
        if (ui::Messages::confirm(
                QStringLiteral("\r\nロヴァを終了してから変換処理を行います。続行しますか？"),
                ui::MsgButtons::YesNo, ui::BeepTone::Information)
            != ui::MsgResult::Yes)
            return;
        // closeProgram returning false leaves the main window open and starts nothing.
        if (!host.closeProgram())
            return;
    }
    // host.start is a std::function; when it is empty, startDetached is used instead.
    const auto& start = host.start ? host.start : startDetached;
    if (!start(path, {}))
        ui::Messages::error(QStringLiteral("\r\n%1 を起動できませんでした。").arg(name));
}

} // namespace

QString findExternalProgram(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return {};
    QString bare = name;
    if (bare.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        bare.chop(4);
    // The exact name is tried before the one without .exe, e.g. Tool.exe checks Tool.exe, then
    // Tool; a name without .exe is simply tried twice.
    for (const QString& candidate : {name, bare}) {
        const QFileInfo file(QDir(folder).filePath(candidate));
        if (file.isFile() && file.isExecutable())
            return file.absoluteFilePath();
    }
    return {};
}

void RegisterExternalPrograms(controls::CommandRegistry& registry, ExternalProgramHost host)
{
    for (const ExternalProgram& entry : kPrograms) {
        registry.addCommand({.id = QString::fromLatin1(entry.id),
            .caption = QString::fromUtf8(entry.caption),
            .action = [entry, host] { run(entry, host); }});
    }
}

} // namespace rova::shell
