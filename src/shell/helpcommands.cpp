/*
 * Registers the three ﾍﾙﾌﾟ menu commands; each action holds copies of the host values it needs.
 * The About command gets an action only when the host supplies showAbout, so without one it has
 * none.
 */
#include "shell/helpcommands.h"

#include "platform/os/registry.h"
#include "platform/os/shell.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace rova::shell {

namespace {

void openHelpFile(const QString& programFolder)
{
    // An empty program folder gives no path and reports the help file as not installed.
    const QString path = programFolder.isEmpty()
        ? QString()
        : QDir(programFolder).filePath(QString::fromLatin1(kHelpFileName));
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ui::Messages::information(QStringLiteral("\r\nﾍﾙﾌﾟﾌｧｲﾙがインストールされていません。"));
        return;
    }
    os::Shell::openDocument(path);
}

// Only a web address goes to the browser: the setting is text anyone may edit.
void openSupportPage(const QString& registryFile)
{
    const os::Registry registry(os::Registry::programSection, registryFile);
    // The value is trimmed, then parsed in StrictMode, which refuses malformed text instead of
    // repairing it.
    const QUrl page(
        registry.readString(QString::fromLatin1(kSupportPageValue)).trimmed(), QUrl::StrictMode);
    // An empty or malformed value, any scheme other than http or https, or a missing host all end
    // in the not-set message.
    const bool web = page.isValid()
        && (page.scheme() == QLatin1String("https") || page.scheme() == QLatin1String("http"))
        && !page.host().isEmpty();
    if (!web) {
        ui::Messages::information(
            QStringLiteral("\r\nｻﾎﾟｰﾄ ﾎｰﾑﾍﾟｰｼﾞのｱﾄﾞﾚｽが設定されていません。"));
        return;
    }
    os::Shell::openUrl(page);
}

} // namespace

void RegisterHelpCommands(controls::CommandRegistry& registry, HelpHost host)
{
    registry.addCommand({.id = "SearchforHelpOn1",
        .caption = "ﾄﾋﾟｯｸの検索(&H)",
        .action = [folder = host.programFolder] { openHelpFile(folder); }});
    registry.addCommand({.id = "N16",
        .caption = "ｻﾎﾟｰﾄ　ﾎｰﾑﾍﾟｰｼﾞ(&S)",
        .action = [file = host.registryFile] { openSupportPage(file); }});
    controls::Command about{.id = "About1", .caption = "ﾊﾞｰｼﾞｮﾝ情報(&A)"};
    if (host.showAbout)
        about.action = [show = host.showAbout, owner = host.owner] { show(owner); };
    registry.addCommand(std::move(about));
}

} // namespace rova::shell
