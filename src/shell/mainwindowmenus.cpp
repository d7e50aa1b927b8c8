// Menus, tool bars and view commands of the main window.

#include "shell/mainwindow.h"

#include "documents/datamodule.h"
#include "features/editor/estimateeditor.h"
#include "model/schema/tablenames.h"
#include "platform/os/registry.h"
#include "platform/ui/guarded.h"
#include "platform/ui/statuspanels.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace rova::shell {

namespace {

constexpr char kPendingProperty[] = "rovaPending";
constexpr int kBandGap = 13; ///< the band's own width beside its tool bar's

/// A button picture drawn from the first character of the button's caption.
QIcon captionIcon(const QString& caption)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x30, 0x50, 0x80));
    painter.setBrush(QColor(0xdc, 0xe6, 0xf4));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, caption.left(1));
    return QIcon(pixmap);
}

QString toolBarTitle(int number)
{
    static const char* const titles[]
        = {"標準のﾎﾞﾀﾝ", "階層移動", "範囲処理", "単価・原価処理", "特殊行"};
    return QString::fromUtf8(titles[number - 1]);
}

QString toolBarItem(int number)
{
    static const char* const items[] = {"SBStnd", "SBKai", "SBHani", "SBTan", "SBToku"};
    return QString::fromLatin1(items[number - 1]);
}

} // namespace

// ---- building ----

QMenu* MainWindow::addMenu(const char* name, const QString& title, int group)
{
    QMenu* menu = menuBar()->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    menu->setProperty("group", group);
    return menu;
}

QAction* MainWindow::addItem(QMenu* menu, const char* name, const QString& caption,
    std::function<void()> handler, const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    if (handler)
        connect(action, &QAction::triggered, this, ui::guard(std::move(handler)));
    else
        markPending(action);
    menu->addAction(action);
    commands_.insert(action->objectName(), action);
    return action;
}

QAction* MainWindow::addButton(int bar, const char* name, const QString& caption,
    std::function<void()> handler, const QString& hint)
{
    auto* action = new QAction(captionIcon(caption), caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint.isEmpty() ? caption : hint);
    if (handler)
        connect(action, &QAction::triggered, this, ui::guard(std::move(handler)));
    else
        markPending(action);
    toolBar(bar)->addAction(action);
    toolBar(bar)->widgetForAction(action)->setObjectName(action->objectName());
    commands_.insert(action->objectName(), action);
    return action;
}

void MainWindow::markPending(QAction* action)
{
    action->setProperty(kPendingProperty, true);
    action->setEnabled(false);
}

bool MainWindow::isPending(const QAction* action)
{
    return action->property(kPendingProperty).toBool();
}

QAction* MainWindow::command(const QString& name) const
{
    return commands_.value(name);
}

void MainWindow::setCommandEnabled(const QString& name, bool enabled)
{
    if (QAction* action = command(name))
        action->setEnabled(enabled && !isPending(action));
}

void MainWindow::forwardToEditor(const std::function<void(editor::EstimateEditor&)>& command)
{
    if (editor::EstimateEditor* window = qobject_cast<editor::EstimateEditor*>(activeChild()))
        command(*window);
}

void MainWindow::buildMenus()
{
    buildFileMenu();
    buildItemsMenu();
    buildMastersMenu();
    buildReportsMenu();
    buildViewMenu();
    buildWindowMenu();
    buildToolsMenu();
    buildHelpMenu();
    QList<ui::GroupedMenu> menus;
    for (QAction* entry : menuBar()->actions()) {
        if (QMenu* menu = entry->menu())
            menus.append({menu, menu->property("group").toInt()});
    }
    menuMerger().setFrameMenus(menus);
}

void MainWindow::buildFileMenu()
{
    QMenu* menu = addMenu("File1", QStringLiteral("ﾌｧｲﾙ(&F)"), 0);
    addItem(
        menu, "New1", QStringLiteral("新規作成(&N)"), [this] { New1Click(); },
        QKeySequence(Qt::CTRL | Qt::Key_N));
    addItem(
        menu, "Open1", QStringLiteral("開く(&O)..."), [this] { Open1Click(); },
        QKeySequence(Qt::CTRL | Qt::Key_O));
    addItem(menu, "Open2", QStringLiteral("一覧表で開く(&I)..."));
    menu->addSeparator();
    addItem(
        menu, "Exit1", QStringLiteral("終了(&X)"), [this] { Exit1Click(); },
        QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void MainWindow::buildItemsMenu()
{
    QMenu* menu = addMenu("MnHinKanri", QStringLiteral("品名管理(&K)"), 3);
    addItem(menu, "MnHin", QStringLiteral("品名編集(&H)"), {}, QKeySequence(Qt::CTRL | Qt::Key_H));
    addItem(menu, "MnHme", QStringLiteral("分類登録(&B)"));
    addItem(menu, "MnHik", QStringLiteral("品名ﾏｽﾀ管理(&M)"));
    addItem(menu, "MnHsy", QStringLiteral("品種登録(&S)"));
    menu->addSeparator();
    addItem(menu, "KI1", QStringLiteral("品名ﾃｷｽﾄﾌｧｲﾙ入力(&I)..."));
    addItem(menu, "K14", QStringLiteral("品名ﾃｷｽﾄﾌｧｲﾙ出力(&O)..."));
    addItem(menu, "N15", QStringLiteral("建設物価ﾌｧｲﾙ入力(&K)..."));
    addItem(menu, "L1", QStringLiteral("積算資材単価ﾌｧｲﾙ入力(&L)..."));
}

void MainWindow::buildMastersMenu()
{
    QMenu* menu = addMenu("MnMaster", QStringLiteral("ﾏｽﾀ登録(&N)"), 4);
    const std::pair<const char*, const char*> items[] = {{"K8", "提出先(&C)"}, {"K9", "備考(&B)"},
        {"K10", "工事項目名(&K)"}, {"K11", "単位(&T)"}, {"K12", "担当者(&P)"},
        {"K13", "複合単価式(&F)"}, {"K15", "計算式(&D)"}, {"K2", "条件名(&J)"},
        {"KM1", "明細印刷ﾍｯﾀﾞ(&A)"}, {"MnHsy2", "品種(&S)"}, {"MnHat", "発注先(&H)"},
        {"MnSya", "自社名(&M)"}, {"MnTaniKB", "建設物価単位(&G)"}, {"N18", "明細備考(&N)"}};
    for (const auto& [name, caption] : items)
        addItem(menu, name, QString::fromUtf8(caption));
    menu->addSeparator();
    addItem(menu, "Minit1", QStringLiteral("初期設定(&I)..."), [this] { Minit1Click(); });
}

void MainWindow::buildReportsMenu()
{
    QMenu* menu = addMenu("MnReport", QStringLiteral("帳票(&R)"), 5);
    const std::pair<const char*, const char*> items[] = {{"MnList9", "提出先(&C)"},
        {"MnList6", "備考(&B)"}, {"MnList7", "工事項目名(&K)"}, {"MnList8", "単位(&T)"},
        {"MnList5", "担当者(&P)"}, {"MnList10", "複合単価式(&F)"}, {"MnList11", "計算式(&D)"},
        {"MnList12", "条件名(&J)"}, {"MnList14", "明細印刷ﾍｯﾀﾞ(&A)"}, {"MnList16", "発注先(&N)"},
        {"MnList17", "自社名(&M)"}, {"MnList19", "グループ名(&O)"}, {"MnList13", "品種(&S)"},
        {"K3", "品名ﾏｽﾀ(&H)"}, {"MnList15", "ｾｯﾄ品番(&E)"}, {"MnList18", "分類(&I)"},
        {"MnLstGen", "原価明細表(&G)"}, {"MnLstZai", "材料集計表(&Z)"}, {"MnLstHat", "発注書(&L)"}};
    for (const auto& [name, caption] : items)
        addItem(menu, name, QString::fromUtf8(caption));
}

void MainWindow::buildViewMenu()
{
    viewMenu_ = addMenu("MnView", QStringLiteral("表示(&V)"), 6);
    QMenu* bars = viewMenu_->addMenu(QStringLiteral("ﾂｰﾙ ﾊﾞｰ(&T)"));
    bars->setObjectName(QStringLiteral("MnToolBar"));
    const char* const barCaptions[]
        = {"標準のﾎﾞﾀﾝ(&S)", "階層移動(&K)", "範囲処理(&C)", "単価・原価処理(&T)", "特殊行(&G)"};
    for (int number = 1; number <= ToolBarLayout::kBandCount; ++number) {
        const QByteArray name = toolBarItem(number).toLatin1();
        QAction* item = addItem(bars, name.constData(), QString::fromUtf8(barCaptions[number - 1]),
            [this, number] { toggleToolBar(number); });
        item->setCheckable(true);
        item->setChecked(true);
    }
    addItem(viewMenu_, "MnShowCap", QStringLiteral("ﾎﾞﾀﾝの文字(&M)"), [this] {
        MnShowCapClick();
    })->setCheckable(true);
    addItem(viewMenu_, "MnStatus", QStringLiteral("ｽﾃｰﾀｽ ﾊﾞｰ(&S)"), [this] {
        MnStatusClick();
    })->setCheckable(true);
    addItem(viewMenu_, "MnTree", QStringLiteral("工事階層(&K)"), [this] {
        MnTreeClick(false);
    })->setCheckable(true);
    viewMenu_->addSeparator();
    addItem(viewMenu_, "MnAutoG", QStringLiteral("ｶﾞｲﾄﾞ自動表示(&A)"), [this] {
        MnAutoGClick();
    })->setCheckable(true);
    addItem(viewMenu_, "MIGide1", QStringLiteral("ｺｰﾄﾞｶﾞｲﾄﾞ 表示(&G)"), {},
        QKeySequence(Qt::CTRL | Qt::Key_F1));
    addItem(viewMenu_, "MIGide2", QStringLiteral("材料ｶﾞｲﾄﾞ 表示(&Z)"), {},
        QKeySequence(Qt::CTRL | Qt::Key_F2));
    addItem(viewMenu_, "MnImage", QStringLiteral("明細の画像(&G)"));
    viewMenu_->addSeparator();
    addItem(viewMenu_, "MnInit", QStringLiteral("標準に戻す(&I)"), [this] { MnInitClick(); });
    connect(viewMenu_, &QMenu::aboutToShow, this, ui::guard([this] { ViewMenuPopup(); }));
}

void MainWindow::buildWindowMenu()
{
    QMenu* menu = addMenu("Window1", QStringLiteral("ｳｲﾝﾄﾞｳ(&W)"), 7);
    addItem(menu, "Cascade1", QStringLiteral("重ねて表示(&C)"), [this] { cascade(); });
    addItem(menu, "Tile1", QStringLiteral("並べて表示(&T)"), [this] { tile(); });
    addItem(menu, "ArrangeAll1", QStringLiteral("ｱｲｺﾝの整列(&A)"), [this] { arrangeIcons(); });
    menu->addSeparator();
    // The list of open windows follows the separator.
    connect(menu, &QMenu::aboutToShow, this, ui::guard([this, menu] {
        const QList<QAction*> actions = menu->actions();
        for (qsizetype i = 4; i < actions.size(); ++i)
            delete actions[i];
        for (QMdiSubWindow* window : mdiArea().subWindowList(QMdiArea::CreationOrder)) {
            QAction* item = menu->addAction(window->windowTitle());
            item->setCheckable(true);
            item->setChecked(window == mdiArea().currentSubWindow());
            connect(item, &QAction::triggered, this,
                [this, window] { mdiArea().setActiveSubWindow(window); });
        }
    }));
}

void MainWindow::buildToolsMenu()
{
    QMenu* menu = addMenu("MnTool", QStringLiteral("ﾂｰﾙ(&T)"), 7);
    const std::pair<const char*, const char*> items[] = {{"N2", "ﾚﾎﾟｰﾄ ｴﾃﾞｨﾀ(&R)"},
        {"K1", "ﾏｽﾀ変換(&M)"}, {"A1", "ﾏｽﾀ一括変換(&A)..."}, {"F1", "見積書一括変換(&F)..."},
        {"S1", "作業ﾌｫﾙﾀﾞ修復(&S)"}, {"B1", "ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙから復元(&B)..."},
        {"MnMIndex1", "ﾏｽﾀ ｲﾝﾃﾞｯｸｽﾌｧｲﾙ修復(&I)"}, {"C1", "全ﾏｽﾀﾌｧｲﾙのｺﾋﾟｰ(&C)"}};
    for (const auto& [name, caption] : items)
        addItem(menu, name, QString::fromUtf8(caption));
    const std::pair<const char*, const char*> hidden[] = {{"KEN1", "KEN"}, {"KBN1", "KBN"},
        {"MEI1", "MEI"}, {"WKen1", "WKen"}, {"GRD1", "GRD"}, {"N19", "材料集計ｸﾞﾘｯﾄﾞ非表示"},
        {"N21", "材料ガイドテキスト変更"}, {"N22", "プリンタ表示"}};
    for (const auto& [name, caption] : hidden)
        addItem(menu, name, QString::fromUtf8(caption))->setVisible(false);
}

void MainWindow::buildHelpMenu()
{
    QMenu* menu = addMenu("MnHelp", QStringLiteral("ﾍﾙﾌﾟ(&H)"), 7);
    addItem(menu, "SearchforHelpOn1", QStringLiteral("ﾄﾋﾟｯｸの検索(&H)"));
    addItem(menu, "N16", QStringLiteral("ｻﾎﾟｰﾄ　ﾎｰﾑﾍﾟｰｼﾞ(&S)"));
    addItem(menu, "About1", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
}

void MainWindow::buildToolBars()
{
    for (int number = 1; number <= ToolBarLayout::kBandCount; ++number) {
        auto* bar = new QToolBar(toolBarTitle(number), this);
        bar->setObjectName(QStringLiteral("ToolBar%1").arg(number));
        bar->setMovable(false);
        bar->setIconSize(QSize(20, 20));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        toolBars_[number - 1] = bar;
    }
    const auto editorCommand = [this](void (editor::EstimateEditor::*handler)()) {
        return [this, handler] {
            forwardToEditor([handler](editor::EstimateEditor& w) { (w.*handler)(); });
        };
    };
    addButton(1, "SpBtn3", QStringLiteral("新規"), [this] { NewEstimate(); });
    addButton(1, "SpBtn4", QStringLiteral("開く"), [this] { Open1Click(); });
    addButton(1, "SpHyo", QStringLiteral("一覧で開く"));
    addButton(1, "SpSave", QStringLiteral("上書き保存"),
        editorCommand(&editor::EstimateEditor::Save1Click));
    addButton(1, "SpMail", QStringLiteral("ﾒｰﾙ送信"));
    addButton(1, "SpPrt", QStringLiteral("印刷"));

    for (const auto& [name, caption, hint] :
        std::initializer_list<std::tuple<const char*, const char*, const char*>>{
            {"SpUekai", "上の階層へ", ""}, {"SpSitakai", "下の階層へ", ""},
            {"SpHaba", "横幅を最大", ""}})
        addButton(2, name, QString::fromUtf8(caption), {}, QString::fromUtf8(hint));
    addButton(
        2, "SpTree", QStringLiteral("工事階層"), [this] { MnTreeClick(true); },
        QStringLiteral("工事階層の表示"))
        ->setCheckable(true);
    addButton(2, "SpKin", QStringLiteral("金額表示"));
    addButton(2, "SpKinSet", QStringLiteral("金額設定"));
    addButton(2, "SpSai", QStringLiteral("再計算"));
    addButton(2, "SpDEdit", QStringLiteral("入力切換"), {}, QStringLiteral("表形式入力"))
        ->setCheckable(true);
    addButton(2, "SpPEdit", QStringLiteral("明細詳細"), {}, QStringLiteral("明細ﾌﾟﾛﾊﾟﾃｨ"));
    addButton(2, "SpFuku", QStringLiteral("複合単価"))->setCheckable(true);
    addButton(2, "SpFuEdit", QStringLiteral("複合修正"), {}, QStringLiteral("複合単価一括修正"))
        ->setCheckable(true);
    addButton(2, "SpAuto", QStringLiteral("ｵｰﾄﾏｽﾀ"), [this] { SpAutoClick(); })->setCheckable(true);

    const std::tuple<int, const char*, const char*, const char*> later[] = {
        {3, "SpSort", "ｿｰﾄ", ""}, {3, "SpTanHen", "単価変換", "単価一括変換"},
        {3, "SpGenHen", "原価変換", "原価一括変換"}, {3, "SpSuHen", "数量変換", "数量一括変換"},
        {3, "SpMSuHen", "見積数変換", "見積数量一括変換"},
        {3, "SpGSuHen", "原価数変換", "原価数量一括変換"},
        {3, "SpKakeHen", "歩掛変換", "歩掛一括変換"}, {4, "SpBtn24", "雑材率１", ""},
        {4, "SpBtn25", "雑材率２", ""}, {4, "SpBtn21", "労務費", ""}, {4, "SpBtn22", "合計×％", ""},
        {4, "SpBtn23", "範囲×％", ""}, {4, "SpKinP", "金額×％", ""}, {4, "SpTanP", "単価×％", ""},
        {4, "SpGenP", "原価×％", ""}, {4, "SpTeiP", "定価×％", ""}, {4, "SpKakeP", "歩掛×％", ""},
        {4, "SpTMoji", "単価文字", ""}, {5, "SpSum", "小計行", ""}, {5, "SpZei", "消費税行", ""},
        {5, "SpRem", "注釈行", ""}, {5, "SpNyu", "入金行", ""}, {5, "SBKake1", "歩掛切換", ""}};
    for (const auto& [bar, name, caption, hint] : later)
        addButton(bar, name, QString::fromUtf8(caption), {}, QString::fromUtf8(hint));
    layoutBands();
}

// ---- enabling ----

void MainWindow::DisableEstimateButtons()
{
    for (const char* name : {"SpSave", "SpPrt", "SpUekai", "SpSitakai", "SpHaba", "SpKin",
             "SpKinSet", "SpSai", "SpFuku", "SpMail", "SpDEdit", "SpTree", "SpPEdit", "SpFuEdit"})
        setCommandEnabled(QString::fromLatin1(name), false);
    command(QStringLiteral("SpTree"))->setChecked(false);
    for (int bar = 3; bar <= 5; ++bar) {
        for (QAction* action : toolBar(bar)->actions())
            action->setEnabled(false);
    }
}

void MainWindow::EnableEstimateButtons()
{
    for (const char* name : {"SpSave", "SpPrt", "SpHaba", "SpKin", "SpSai", "SpFuku", "SpMail",
             "SpDEdit", "SpFuEdit", "SpTree"})
        setCommandEnabled(QString::fromLatin1(name), true);
}

// ---- tool-bar layout ----

ToolBarLayout MainWindow::currentBarInfo() const
{
    ToolBarLayout info;
    info.showCaptions = command(QStringLiteral("MnShowCap"))->isChecked();
    for (int i = 0; i < ToolBarLayout::kBandCount; ++i) {
        const QToolBar* bar = toolBar(bandBars_[i]);
        info.bands[i]
            = {bandBars_[i], std::max(bar->sizeHint().width(), bar->minimumWidth()) + kBandGap,
                bandBreaks_[i], command(toolBarItem(bandBars_[i]))->isChecked()};
    }
    return info;
}

void MainWindow::applyBarInfo(const ToolBarLayout& info)
{
    if (info.showCaptions)
        setCaptionsShown(true);
    std::array<int, ToolBarLayout::kBandCount> order = bandBars_;
    for (int i = 0; i < ToolBarLayout::kBandCount; ++i) {
        const int number = info.bands[i].toolBarNo;
        if (number >= 1 && number <= ToolBarLayout::kBandCount)
            order[i] = number;
    }
    // A record that names one tool bar twice cannot be laid out; the order stays.
    if (std::is_permutation(order.begin(), order.end(), bandBars_.begin()))
        bandBars_ = order;
    for (int i = 0; i < ToolBarLayout::kBandCount; ++i) {
        const ToolBand& band = info.bands[i];
        bandBreaks_[i] = band.startsRow;
        QToolBar* bar = toolBar(bandBars_[i]);
        bar->setMinimumWidth(band.width > kBandGap ? band.width - kBandGap : 0);
        command(toolBarItem(bandBars_[i]))->setChecked(band.visible);
    }
    layoutBands();
}

ToolBarLayout MainWindow::standardBarInfo()
{
    ToolBarLayout info;
    info.bands = {{{1, 172, false, true}, {2, 346, false, true}, {3, 190, false, true},
        {5, 197, false, true}, {4, 788, true, true}}};
    return info;
}

// Puts the tool bars into the tool-bar area in band order, with the row breaks.
void MainWindow::layoutBands()
{
    for (QToolBar* bar : toolBars_) {
        if (toolBarArea(bar) != Qt::NoToolBarArea)
            removeToolBar(bar);
    }
    for (int i = 0; i < ToolBarLayout::kBandCount; ++i) {
        if (i > 0 && bandBreaks_[i])
            addToolBarBreak(Qt::TopToolBarArea);
        QToolBar* bar = toolBar(bandBars_[i]);
        addToolBar(Qt::TopToolBarArea, bar);
        bar->setVisible(command(toolBarItem(bandBars_[i]))->isChecked());
    }
}

// ---- view commands ----

void MainWindow::toggleToolBar(int number)
{
    toolBar(number)->setVisible(command(toolBarItem(number))->isChecked());
}

void MainWindow::setCaptionsShown(bool shown)
{
    command(QStringLiteral("MnShowCap"))->setChecked(shown);
    for (QToolBar* bar : toolBars_)
        bar->setToolButtonStyle(shown ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

void MainWindow::MnShowCapClick()
{
    setCaptionsShown(command(QStringLiteral("MnShowCap"))->isChecked());
}

void MainWindow::MnStatusClick()
{
    statusBar()->setVisible(command(QStringLiteral("MnStatus"))->isChecked());
}

void MainWindow::MnTreeClick(bool fromButton)
{
    QAction* item = command(QStringLiteral("MnTree"));
    QAction* button = command(QStringLiteral("SpTree"));
    if (fromButton)
        item->setChecked(button->isChecked());
    else
        button->setChecked(item->isChecked());
    forwardToEditor(
        [&](editor::EstimateEditor& window) { window.setTreeVisible(item->isChecked()); });
}

void MainWindow::MnAutoGClick()
{
    const bool automatic = command(QStringLiteral("MnAutoG"))->isChecked();
    for (const char* guide : {"MIGide1", "MIGide2"})
        setCommandEnabled(QString::fromLatin1(guide), !automatic);
}

// 標準に戻す: the standard band layout without captions; the guide windows' stored places,
// fonts, colours and column layouts are forgotten.
void MainWindow::MnInitClick()
{
    setCaptionsShown(false);
    applyBarInfo(standardBarInfo());
    os::Registry registry(os::Registry::programSection, options_.registryFile);
    for (const char* value :
        {"Gide2Rect", "ZaiFont", "ZaiFSize", "ZaiFColor", "ZaiFSColor", "ZaiBColor", "Gide2Col",
            "Gide1Rect", "CodeFont", "CodeFSize", "CodeFColor", "CodeFSColor", "CodeBColor"})
        registry.deleteValue(QString::fromLatin1(value));
    const QString folder = workFolder();
    for (int n = 1; !folder.isEmpty() && n <= 5; ++n)
        QFile::remove(QDir(folder).filePath(QStringLiteral("Q8zaicol%1.dat").arg(n)));
}

void MainWindow::SpAutoClick()
{
    const bool down = command(QStringLiteral("SpAuto"))->isChecked();
    statusPanels().setText(2, down ? QStringLiteral("ｵｰﾄﾏｽﾀ ON") : QString());
    forwardToEditor([down](editor::EstimateEditor& window) {
        if (window.MnAuto)
            window.MnAuto->setChecked(down);
    });
}

void MainWindow::ViewMenuPopup()
{
    editor::EstimateEditor* window = activeEditor();
    setCommandEnabled(QStringLiteral("MnTree"), !editorWindows().isEmpty());
    if (window)
        command(QStringLiteral("MnTree"))->setChecked(!window->Tree1->isHidden());
}

} // namespace rova::shell
