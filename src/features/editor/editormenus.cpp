/*
 * Builds the ﾌｧｲﾙ and 見積書 menus that an editor window merges into its frame, as children of the
 * window, and keeps the items whose checks and enabled states the window changes later. Every item
 * passes through addItem, which connects a non-empty handler or else disables the item and records
 * its name. The file items all forward to one runFileCommand with their own command. The
 * detail-pattern items form one action group, and pattern_ holds the pattern last set by
 * checkPattern, so a click keeps showing the earlier choice until the window switches.
 */
#include "features/editor/editormenus.h"

#include "controls/named.h"
#include "platform/ui/guarded.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

namespace rova::editor {

using controls::named;

EditorMenus::EditorMenus(QWidget& window, Handlers handlers)
    : QObject(&window)
    , window_(window)
{
    // named sets the object name; setItemEnabled later finds items by that name among the window's
    // children.
    auto* file = named(new QMenu(QStringLiteral("ﾌｧｲﾙ(&F)"), &window), "MnFile");
    addFileItems(*file, handlers.runFileCommand);
    if (handlers.fileMenuOpening)
        connect(file, &QMenu::aboutToShow, this, ui::guard(handlers.fileMenuOpening));
    auto* estimate = named(new QMenu(QStringLiteral("見積書(&M)"), &window), "MnMitumori");
    estimateMenu_ = estimate;
    addEstimateItems(*estimate, handlers);
    if (handlers.estimateMenuOpening)
        connect(estimate, &QMenu::aboutToShow, this, ui::guard(handlers.estimateMenuOpening));
    // The numbers order the merged menus: addMenu puts a menu before the first one with a higher
    // group, so group 1 lands between ﾌｧｲﾙ (0) and 見積書 (2).
    menus_ = {{file, 0}, {estimate, 2}};
}

QAction* EditorMenus::addItem(QMenu& menu, const char* name, const QString& caption,
    std::function<void()> handler, const QKeySequence& shortcut)
{
    auto* action = named(new QAction(caption, &window_), name);
    action->setShortcut(shortcut);
    if (handler) {
        connect(action, &QAction::triggered, &window_, ui::guard(std::move(handler)));
    } else {
        // An item without a handler is disabled and its name kept for itemsWithoutAction.
        action->setEnabled(false);
        withoutAction_.append(action->objectName());
    }
    menu.addAction(action);
    return action;
}

void EditorMenus::addFileItems(QMenu& menu, const std::function<void(EditorHost::FileCommand)>& run)
{
    using Command = EditorHost::FileCommand;
    const auto item = [&](const char* name, const char* caption, Command command,
                          const QKeySequence& shortcut = {}) {
        // The lambda copies run and command, so each item still calls runFileCommand with its own
        // command after addFileItems returns.
        addItem(
            menu, name, QString::fromUtf8(caption), [run, command] { run(command); }, shortcut);
    };
    item("New1", "新規作成(&N)", Command::New, QKeySequence(Qt::CTRL | Qt::Key_N));
    item("Open1", "開く(&O)...", Command::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
    item("Open2", "一覧で開く(&I)...", Command::OpenList, QKeySequence(Qt::CTRL | Qt::Key_I));
    item("Save1", "上書き保存(&S)", Command::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
    item("SaveAs1", "名前を付けて保存(&A)...", Command::SaveAs);
    menu.addSeparator();
    item("N11", "見積書変換(&C)...", Command::Convert);
    item("N15", "ﾚﾎﾟｰﾄﾌｧｲﾙを展開(&R)...", Command::ExtractReports);
    menu.addSeparator();
    item("MnExp", "見積書ﾃｷｽﾄ出力(&E)...", Command::TextExport);
    item("MnInpMei", "見積明細ﾃｷｽﾄ入力(&T)...", Command::LineImport);
    item("N16", "ｴｸｾﾙﾌｧｲﾙ出力(&F)...", Command::ExcelExport);
    item("MnExp2", "発注書ﾃｷｽﾄ出力(&H)...", Command::PurchaseOrderExport);
    item("MnExp3", "材料集計表ﾃｷｽﾄ出力(&Z)...", Command::MaterialTotalsExport);
    menu.addSeparator();
    item("Print1", "ﾌﾟﾘﾝﾀ設定(&U)...", Command::PrinterSetup);
    item("PrintSetup1", "印刷(&P)...", Command::Print, QKeySequence(Qt::CTRL | Qt::Key_P));
    item("Send1", "送信(&D)...", Command::Mail);
    menu.addSeparator();
    item("Exit1", "終了(&X)", Command::Exit, QKeySequence(Qt::CTRL | Qt::Key_Q));
}

// The pages, the moves through the work items, the input mode and the automatic master
// update.
void EditorMenus::addEstimateItems(QMenu& menu, const Handlers& handlers)
{
    // An empty showPage gives each page item an empty handler, which leaves the page items
    // disabled.
    const auto page = [&handlers](int index) -> std::function<void()> {
        if (!handlers.showPage)
            return {};
        return [show = handlers.showPage, index] { show(index); };
    };
    addItem(menu, "K2", QStringLiteral("表紙(&H)"), page(0), QKeySequence(Qt::Key_F10));
    addItem(menu, "K3", QStringLiteral("明細(&M)"), page(1), QKeySequence(Qt::Key_F11));
    addItem(menu, "K5", QStringLiteral("材料集計(&Z)"), page(2), QKeySequence(Qt::Key_F12));
    addItem(menu, "K6", QStringLiteral("金額表示(&K)"), handlers.showAmountSummary);
    menu.addSeparator();
    addItem(menu, "MnYokoMax", QStringLiteral("横幅を最大(&Y)"), handlers.widenToFrame);
    up_ = addItem(menu, "MnUeKai", QStringLiteral("上の階層へ(&U)"), handlers.goUp,
        QKeySequence(Qt::CTRL | Qt::Key_U));
    down_ = addItem(menu, "MnSitaKai", QStringLiteral("下の階層へ(&D)"), handlers.goDown,
        QKeySequence(Qt::CTRL | Qt::Key_D));
    addItem(menu, "K11", QStringLiteral("再計算(&R)"), handlers.recalculate);
    menu.addSeparator();
    tableInput_
        = addItem(menu, "MnDEdit", QStringLiteral("表形式で入力(&N)"), handlers.tableInputSwitched);
    tableInput_->setCheckable(true);
    autoMaster_ = addItem(menu, "MnAuto", QStringLiteral("ｵｰﾄﾏｽﾀ(&E)"), handlers.autoMasterClicked);
    autoMaster_->setCheckable(true);
    menu.addSeparator();
    // MnZaiTan starts disabled even when changeMaterialPrice is set; its handler is still
    // connected, so a later setItemEnabled("MnZaiTan", true) makes it run.
    addItem(menu, "MnZaiTan", QStringLiteral("材料集計単価変更(&O)..."), handlers.changeMaterialPrice)
        ->setEnabled(false);
    addPatterns(menu, handlers.patternChosen);
    addItem(menu, "K4", QStringLiteral("明細表示設定(&V)..."), handlers.editShownColumns);
}

void EditorMenus::addPatterns(QMenu& menu, const std::function<void(int)>& chosen)
{
    patternMenu_ = named(menu.addMenu(QStringLiteral("明細表示切換(&Q)")), "MnMeiPat");
    auto* patterns = new QActionGroup(&window_);
    // Six items, MnPat0 to MnPat5, fill the six slots of patterns_.
    for (int n = 0; n <= 5; ++n) {
        const QByteArray name = QStringLiteral("MnPat%1").arg(n).toLatin1();
        const QString caption = n == 0 ? QStringLiteral("通常(&0)")
                                       : QStringLiteral("ユーザーパターン%1(&%1)").arg(n);
        std::function<void()> handler;
        if (chosen)
            handler = [this, chosen, n] {
                // The group checked the item already; it shows the pattern in use until the
                // handler switches.
                patterns_[std::size_t(pattern_)]->setChecked(true);
                chosen(n);
            };
        // With no chosen handler the pattern item is disabled like any other item without work.
        QAction* pattern = addItem(*patternMenu_, name.constData(), caption, handler);
        pattern->setCheckable(true);
        // A QActionGroup is exclusive by default, so checking one pattern unchecks the others.
        patterns->addAction(pattern);
        patterns_[std::size_t(n)] = pattern;
    }
    // Matches the initial pattern_ of 0, so 通常 shows as checked.
    patterns_[0]->setChecked(true);
}

void EditorMenus::addMenu(QMenu* menu, int group)
{
    // Equal groups keep their insertion order: with menus_ {0, 2}, addMenu(m, 2) goes after 見積書,
    // while addMenu(m, 1) goes between the two.
    auto at = std::find_if(menus_.begin(), menus_.end(),
        [group](const ui::GroupedMenu& merged) { return merged.group > group; });
    menus_.insert(at, {menu, group});
}

void EditorMenus::setItemEnabled(const char* name, bool enabled)
{
    // findChild searches every descendant of the window; an unknown name changes nothing.
    if (auto* item = window_.findChild<QAction*>(QLatin1String(name)))
        item->setEnabled(enabled);
}

bool EditorMenus::tableInput() const
{
    return tableInput_->isChecked();
}

void EditorMenus::setTableInput(bool on)
{
    tableInput_->setChecked(on);
}

void EditorMenus::setTableInputEnabled(bool enabled)
{
    tableInput_->setEnabled(enabled);
}

void EditorMenus::setHierarchyEnabled(bool up, bool down)
{
    up_->setEnabled(up);
    down_->setEnabled(down);
}

bool EditorMenus::autoMaster() const
{
    return autoMaster_->isChecked();
}

void EditorMenus::setAutoMaster(bool on)
{
    autoMaster_->setChecked(on);
}

int EditorMenus::checkedPattern() const
{
    return pattern_;
}

void EditorMenus::checkPattern(int n)
{
    // n indexes patterns_ directly, so it must be 0 to 5.
    pattern_ = n;
    patterns_[std::size_t(n)]->setChecked(true);
}

void EditorMenus::namePattern(int n, const QString& name)
{
    // The item's number is appended as its mnemonic, e.g. namePattern(2, "A") shows "A(&2)".
    patterns_[std::size_t(n)]->setText(name + QStringLiteral("(&%1)").arg(n));
}

void EditorMenus::setPatternsEnabled(bool enabled)
{
    // Disabling the submenu blocks all six patterns at once; the items' own enabled states stay as
    // they were.
    patternMenu_->setEnabled(enabled);
}

} // namespace rova::editor
