/*
 * Main MDI frame: the constructor builds the window, menus, tool bars and status panels, and then
 * FormCreate reads settings and registry options. The first show restores the bar layout and opens
 * an estimate named on the command line. Key and mouse hooks route through AppMessage and AppMouse
 * to the active estimate window. Closing first closes every editor window, and only when all agree
 * does it clean up and save.
 */
#include "shell/frmmain.h"

#include "controls/trvgrid.h"
#include "documents/backuppurge.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "features/editor/frmmis.h"
#include "formats/undosnapshot.h"
#include "model/inikeys.h"
#include "model/schema/tablenames.h"
#include "platform/abort.h"
#include "platform/os/inifile.h"
#include "platform/os/registry.h"
#include "platform/os/shell.h"
#include "platform/ui/applicationhooks.h"
#include "platform/ui/guarded.h"
#include "platform/ui/statuspanels.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>

namespace rova::shell {

// Set in the constructor before FormCreate, and cleared by the destructor only while it still
// points to this frame.
TFrmMain* FrmMain = nullptr;
model::SettingsMirrors SettingsMirror;
bool LineClipboardFilled = false;
bool UndoAvailable = false;

namespace {

// Widths of the five status panels, left to right; ShowLabourFactorStatus writes panel 3.
const QList<int> kStatusPanelWidths{520, 320, 80, 200, 50};
constexpr int kEnterKey = Qt::Key_Return;

bool isEstimateExtension(const QString& fileName)
{
    // Compared case-insensitively against the end of the name, so A.QI6 matches .qi6.
    static const QStringList extensions{QStringLiteral(".qi6"), QStringLiteral(".qi5"),
        QStringLiteral(".qi4"), QStringLiteral(".qi3"), QStringLiteral(".qia"),
        QStringLiteral(".rov"), QStringLiteral(".qv4")};
    for (const QString& extension : extensions) {
        if (fileName.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

TFrmMain::TFrmMain(WorkspaceOptions options, QWidget* parent)
    : ui::MdiFrame(parent)
    , options_(std::move(options))
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("ロヴァ for Windows Ver.6"));
    setWindowState(Qt::WindowMaximized);
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);
    mdiArea().setBackground(palette().dark());
    createStatusPanels(kStatusPanelWidths);
    statusBar()->setObjectName(QStringLiteral("StBar1"));
    buildMenus();
    buildToolBars();
    connect(this, &ui::MdiFrame::activeChildChanged, this,
        ui::guard([this](QWidget* child) { onActiveChildChanged(child); }));
    // FrmMain is set before FormCreate so that code reached from FormCreate through the global
    // finds the frame; menus and tool bars already exist, since FormCreate sets commands by id.
    FrmMain = this;
    FormCreate();
}

TFrmMain::~TFrmMain()
{
    // Editor windows go first: their destruction removes their rows and may read the frame.
    for (QMdiSubWindow* window : mdiArea().subWindowList())
        delete window;
    if (FrmMain == this)
        FrmMain = nullptr;
}

void TFrmMain::FormCreate()
{
    UntitledCount = 0;
    FirstShowPending = 1;
    readSettingsMirrors();
    installHooks();
    LineClipboardFilled = false;
    UndoAvailable = false;
    const QString estimates = os::IniFile(options_.iniFile)
                                  .readFolder(QString::fromLatin1(model::inikeys::kPathSection),
                                      QString::fromLatin1(model::inikeys::kEstimatesFolder));
    if (!estimates.isEmpty())
        QDir::setCurrent(estimates);
    DisableEstimateButtons();
    readRegistryOptions();
    ShowLabourFactorStatus();
}

void TFrmMain::readSettingsMirrors()
{
    // TaxInclPriceDecimals is forced to 1 after the settings are read; the registry values are
    // read last.
    SettingsMirror.readSettings(documents::CurrentSettings());
    SettingsMirror.TaxInclPriceDecimals = 1;
    SettingsMirror.readRegistry(os::Registry(os::Registry::programSection, options_.registryFile));
}

void TFrmMain::readRegistryOptions()
{
    const os::Registry registry(os::Registry::programSection, options_.registryFile);
    QAction* autoGuide = command(QStringLiteral("MnAutoG"));
    autoGuide->setChecked(registry.readBool(QStringLiteral("AutoG"), false));
    // The two guide commands are enabled only while the automatic guide is off; AutoG defaults to
    // false, so both start enabled on a fresh registry.
    for (const char* guide : {"MIGide1", "MIGide2"})
        setCommandEnabled(QString::fromLatin1(guide), !autoGuide->isChecked());
    // The status bar is shown unless StBar says otherwise; saveLayoutValues writes both values
    // back on close.
    const bool statusShown = registry.readBool(QStringLiteral("StBar"), true);
    command(QStringLiteral("MnStatus"))->setChecked(statusShown);
    statusBar()->setVisible(statusShown);
    command(QStringLiteral("SpDEdit"))->setChecked(SettingsMirror.TableInputDefault == 1);
}

void TFrmMain::installHooks()
{
    hooks_ = new ui::ApplicationHooks(this);
    // key is passed by reference so AppMessage can replace it with Tab or Down.
    hooks_->addKeyHook(
        [this](QWidget& target, int& key, Qt::KeyboardModifiers) { AppMessage(target, key); });
    hooks_->addMouseHook([this](QWidget&, const QMouseEvent&) { AppMouse(); });
}

void TFrmMain::AppException(const std::exception& error)
{
    ui::showApplicationError(error);
}

void TFrmMain::ShowLabourFactorStatus()
{
    const int slot = SettingsMirror.LabourFactorSlot;
    // Slot 0 shows 歩掛 選択; any other slot shows its number, e.g. slot 2 gives 歩掛 2.
    statusPanels().setText(
        3, slot == 0 ? QStringLiteral("歩掛 選択") : QStringLiteral("歩掛 %1").arg(slot));
}

QList<editor::TFrmMis*> TFrmMain::editorWindows() const
{
    QList<editor::TFrmMis*> windows;
    for (QWidget* child : childWindows()) {
        if (auto* window = qobject_cast<editor::TFrmMis*>(child))
            windows.append(window);
    }
    return windows;
}

editor::TFrmMis* TFrmMain::activeEditor() const
{
    auto* window = qobject_cast<editor::TFrmMis*>(activeChild());
    // An editor window counts only when it is also the one editor::FrmMis names; otherwise the
    // result is null.
    return window && window == editor::FrmMis ? window : nullptr;
}

void TFrmMain::onActiveChildChanged(QWidget* child)
{
    if (auto* window = qobject_cast<editor::TFrmMis*>(child))
        window->FormActivate();
}

// The key hook: Enter moves like Tab (or Down in table input) in the active estimate window,
// as long as no refused cell entry is pending. The key is remembered as the window's last key.
void TFrmMain::AppMessage(QWidget& target, int& key)
{
    editor::TFrmMis* window = activeEditor();
    // Keys aimed outside the active estimate window leave its LastKey unchanged.
    if (!window || !window->isAncestorOf(&target))
        return;
    if (key == kEnterKey && window->ErrorColumn == 999) {
        QWidget* focus = window->focusWidget();
        const bool inGrid
            = focus && (focus == window->DBGrd1 || window->DBGrd1->isAncestorOf(focus));
        if (inGrid && window->CellEditActive) {
            const bool inserting = window->DsrMei.state() == db::DataSet::State::Insert;
            const bool tableInput = window->MnDEdit && window->MnDEdit->isChecked();
            // In table input (MnDEdit checked) Enter moves down, except while a row is being
            // inserted; then, and outside table input, it acts as Tab.
            key = tableInput && !inserting ? Qt::Key_Down : Qt::Key_Tab;
        } else if (!inGrid
            && (qobject_cast<QLineEdit*>(focus) || qobject_cast<QRadioButton*>(focus))) {
            key = Qt::Key_Tab;
        }
    }
    // Every key reaching the window is recorded, whether rewritten or not.
    window->LastKey = static_cast<qint16>(key);
}

void TFrmMain::AppMouse()
{
    editor::TFrmMis* window = activeEditor();
    QWidget* focus = window ? window->focusWidget() : nullptr;
    // A mouse event while focus is in the grid resets LastKey to 0; the focus checked is the
    // window's, not the spot under the mouse.
    if (focus && (focus == window->DBGrd1 || window->DBGrd1->isAncestorOf(focus)))
        window->LastKey = 0;
}

void TFrmMain::showEvent(QShowEvent* event)
{
    ui::MdiFrame::showEvent(event);
    if (FirstShowPending == 1)
        ui::guarded([this] { FormShow(); });
}

void TFrmMain::FormShow()
{
    // Cleared before the steps run, so a later show does not repeat them even when one of them
    // throws.
    FirstShowPending = 0;
    restoreBarInfo();
    openCommandLineEstimate();
}

void TFrmMain::openCommandLineEstimate()
{
    const QStringList& arguments = options_.arguments;
    if (arguments.isEmpty() || !isEstimateExtension(arguments.first()))
        return;
    // The second argument is not read. The mode is 1 only when a third argument is exactly 1, e.g.
    // est.qi6 x 1 gives 1 and est.qi6 alone gives 0.
    const int mode = arguments.size() >= 3 && arguments.at(2) == QLatin1String("1") ? 1 : 0;
    OpenEstimateFile(arguments.first(), mode);
}

void TFrmMain::restoreBarInfo()
{
    const os::Registry registry(os::Registry::programSection, options_.registryFile);
    // Bar info that does not decode leaves the bars as they were built.
    if (std::optional<TBarInfo> info
        = TBarInfo::decode(registry.readBinary(QStringLiteral("BarInfo"))))
        applyBarInfo(*info);
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    // Any outcome other than Done, such as the Abort from a refused editor close, keeps the frame
    // open.
    if (ui::guarded([this] { FormClose(); }) != ui::Outcome::Done)
        event->ignore();
    else
        event->accept();
}

void TFrmMain::FormClose()
{
    // Editors close before anything is cleaned up, so a refused close leaves snapshots, settings
    // and backups untouched.
    if (!closeEditorWindows())
        throw Abort();
    deleteUndoSnapshots();
    saveLayoutValues();
    PurgeOldBackups();
    deleteQueryTables();
}

// Closes the active editor window again and again; the first window that refuses (its save
// prompt was cancelled or its save failed) stops the whole close.
bool TFrmMain::closeEditorWindows()
{
    while (!mdiArea().subWindowList().isEmpty()) {
        QMdiSubWindow* window = mdiArea().currentSubWindow();
        // With no active subwindow, the last one in the list is closed next.
        if (!window)
            window = mdiArea().subWindowList().last();
        if (!window->close())
            return false;
        // Deleting at once shrinks the loop's list; processEvents then lets that close's events
        // run before the next window.
        delete window;
        QCoreApplication::processEvents();
    }
    return true;
}

void TFrmMain::deleteUndoSnapshots()
{
    const QString folder = workFolder();
    if (folder.isEmpty())
        return;
    for (int n = 1; n <= 2; ++n)
        QFile::remove(formats::undoSnapshotPath(folder, n));
}

void TFrmMain::saveLayoutValues()
{
    os::Registry registry(os::Registry::programSection, options_.registryFile);
    // Writes the values that restoreBarInfo and readRegistryOptions read, under the same names.
    registry.writeBinary(QStringLiteral("BarInfo"), currentBarInfo().encode());
    registry.writeBool(QStringLiteral("AutoG"), command(QStringLiteral("MnAutoG"))->isChecked());
    registry.writeBool(QStringLiteral("StBar"), command(QStringLiteral("MnStatus"))->isChecked());
}

void TFrmMain::PurgeOldBackups()
{
    if (documents::FrmDbm)
        documents::PurgeBackupsOlderThan(documents::FrmDbm->BackupDir(), QDate::currentDate());
}

// The temporary answer tables of the guide queries live in the per-user writable folder.
void TFrmMain::deleteQueryTables()
{
    if (options_.writableFolder.isEmpty())
        return;
    os::Shell::remove({QDir(options_.writableFolder).filePath(QStringLiteral("_QSQ*.DB"))});
}

QString TFrmMain::workFolder() const
{
    if (!documents::FrmDbm)
        return {};
    return documents::FrmDbm->workSession().aliasPath(
        QString::fromLatin1(model::schema::kWorkAlias));
}

} // namespace rova::shell
