#include "features/editor/editormenus.h"

#include "controls/named.h"
#include "platform/ui/guarded.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

namespace rova::editor {

using controls::named;

EditorMenus::EditorMenus(
    QWidget& window, std::function<void(EditorHost::FileCommand)> runFileCommand)
    : QObject(&window)
{
    auto* file = named(new QMenu(QStringLiteral("ﾌｧｲﾙ(&F)"), &window), "MnFile");
    const auto item = [&window](QMenu* menu, const char* name, const QString& caption,
                          std::function<void()> handler, const QKeySequence& shortcut = {}) {
        auto* action = named(new QAction(caption, &window), name);
        action->setShortcut(shortcut);
        if (handler)
            connect(action, &QAction::triggered, &window, ui::guard(std::move(handler)));
        else
            action->setEnabled(false);
        menu->addAction(action);
        return action;
    };
    using Command = EditorHost::FileCommand;
    const auto run = [runFileCommand](Command command) {
        return [runFileCommand, command] { runFileCommand(command); };
    };
    item(file, "New1", QStringLiteral("新規作成(&N)"), run(Command::New),
        QKeySequence(Qt::CTRL | Qt::Key_N));
    item(file, "Open1", QStringLiteral("開く(&O)..."), run(Command::Open),
        QKeySequence(Qt::CTRL | Qt::Key_O));
    item(file, "Save1", QStringLiteral("上書き保存(&S)"), run(Command::Save),
        QKeySequence(Qt::CTRL | Qt::Key_S));
    item(file, "SaveAs1", QStringLiteral("名前を付けて保存(&A)..."), run(Command::SaveAs));
    file->addSeparator();
    item(file, "Exit1", QStringLiteral("終了(&X)"), run(Command::Exit),
        QKeySequence(Qt::CTRL | Qt::Key_Q));

    auto* edit = named(new QMenu(QStringLiteral("編集(&E)"), &window), "MnEdit");
    tableInput_ = item(edit, "MnDEdit", QStringLiteral("表形式で入力"), {});
    tableInput_->setCheckable(true);
    autoMaster_ = item(edit, "MnAuto", QStringLiteral("ｵｰﾄﾏｽﾀ"), {});
    autoMaster_->setCheckable(true);

    auto* estimate = named(new QMenu(QStringLiteral("見積書(&M)"), &window), "MnMitumori");
    patternMenu_ = named(estimate->addMenu(QStringLiteral("明細ﾊﾟﾀｰﾝ")), "MnMeiPat");
    auto* patterns = new QActionGroup(&window);
    for (int n = 0; n <= 5; ++n) {
        const QByteArray name = QStringLiteral("MnPat%1").arg(n).toLatin1();
        const QString caption = n == 0 ? QStringLiteral("標準(&0)")
                                       : QStringLiteral("ユーザーパターン%1(&%1)").arg(n);
        patterns_[std::size_t(n)] = item(patternMenu_, name.constData(), caption, {});
        patterns_[std::size_t(n)]->setCheckable(true);
        patterns->addAction(patterns_[std::size_t(n)]);
    }
    menus_ = {{file, 0}, {edit, 1}, {estimate, 2}};
}

bool EditorMenus::tableInput() const
{
    return tableInput_->isChecked();
}

void EditorMenus::setTableInput(bool on)
{
    tableInput_->setChecked(on);
}

void EditorMenus::setAutoMaster(bool on)
{
    autoMaster_->setChecked(on);
}

int EditorMenus::checkedPattern() const
{
    for (int n = 1; n <= 5; ++n) {
        if (patterns_[std::size_t(n)]->isChecked())
            return n;
    }
    return 0;
}

void EditorMenus::checkPattern(int n)
{
    patterns_[std::size_t(n)]->setChecked(true);
}

void EditorMenus::namePattern(int n, const QString& name)
{
    patterns_[std::size_t(n)]->setText(name + QStringLiteral("(&%1)").arg(n));
}

void EditorMenus::setPatternsEnabled(bool enabled)
{
    patternMenu_->setEnabled(enabled);
}

} // namespace rova::editor
