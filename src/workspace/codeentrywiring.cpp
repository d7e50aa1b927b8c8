/*
 * Connects the fHinCD field of an editor window's line table to an ItemCodeEntry built over the
 * data module's master tables. The constructor wires the set expansion's hooks to this object's
 * undo snapshot and to the window's editing wiring, gives the entry its set-count dialog and grid
 * redraw, and installs the field's validation. Each validation rereads the settings and then runs
 * the entry's own TblMeifHinCDValidate. The destructor removes the validation again.
 */
#include "workspace/codeentrywiring.h"

#include "core/frmdbm.h"
#include "core/schema/tablenames.h"
#include "core/trvgrid.h"
#include "estimate_files/estimatetables.h"
#include "estimate_files/undosnapshot.h"
#include "platform/db/field.h"
#include "platform/os/registry.h"
#include "workspace/currentsettings.h"
#include "workspace/editorwiring.h"
#include "workspace/frmmain.h"
#include "workspace/frmmis.h"
#include "workspace/frmsetsu.h"

#include <QAction>
#include <QFile>

#include <stdexcept>

namespace rova::workspace {

namespace {

core::TFrmDbm& dataModule()
{
    // Constructing the wiring without the data module throws here, before any member is built.
    if (!core::FrmDbm)
        throw std::logic_error("the item-code entry needs the data module");
    return *core::FrmDbm;
}

QString workFolder()
{
    return dataModule().Session0.aliasPath(QString::fromLatin1(core::schema::kWorkAlias));
}

/// The name of new subtotal lines (registry value SumStr).
QString subtotalText()
{
    const QString file
        = FrmMain ? FrmMain->options().registryFile : os::Registry::defaultFileName();
    return os::Registry(QString::fromLatin1(os::Registry::programSection), file)
        .readString(QStringLiteral("SumStr"));
}

} // namespace

// entry_ takes references to masters_, lineMasters_, expansion_, scope_ and settings_, so those
// members must stay declared before entry_ in the class. The hooks capture `editing` by reference,
// so it must outlive this object.
CodeEntryWiring::CodeEntryWiring(TFrmMis& window, EditorWiring& editing)
    : window_(window)
    , scope_(editing.scope())
    , lineMasters_(dataModule().TblHsy, dataModule().TblFuk, dataModule().TblHme)
    , masters_(dataModule().TblHin, dataModule().TblHsy, dataModule().TblSet)
    , expansion_(window.TblMei, scope_, window.EditState,
          SetExpansion::Hooks{
              [this] { saveUndoSnapshot(); },
              [&editing](int kouNo, int gyoNo) { editing.showWorkItemAt(kouNo, gyoNo); },
              [&editing] { editing.endCellEdit(); },
              [&editing] { editing.writeAutoBackup(); },
          })
    , entry_(window.TblMei, window.TblKbn, masters_, lineMasters_, expansion_, scope_, settings_,
          window.EditState)
{
    entry_.askSetCount = [this] { return TFrmSetSu::askSetCount(&window_); };
    entry_.redraw = [this] { window_.DBGrd1->viewport()->update(); };
    // The lambda captures this, which is why the destructor must clear it before the object goes.
    window.TblMei.field("fHinCD").onValidate = [this](db::Field&) { TblMeifHinCDValidate(); };
}

CodeEntryWiring::~CodeEntryWiring()
{
    window_.TblMei.field("fHinCD").onValidate = nullptr;
}

void CodeEntryWiring::TblMeifHinCDValidate()
{
    // The settings are read right before each code so the entry sees the current header's price
    // source and the current menu state.
    readSettings();
    entry_.TblMeifHinCDValidate();
}

void CodeEntryWiring::readSettings()
{
    const core::SettingsRow settings = CurrentSettings();
    // fTanKu of the window's header, trimmed; text that is not a number gives 0 from
    // QString::toInt.
    settings_.priceSource = window_.TblKen.field("fTanKu").asString().trimmed().toInt();
    settings_.labourFactorSlot = SettingsMirror.LabourFactorSlot;
    settings_.subtotalText = subtotalText();
    settings_.itemsMasterCode = settings.integer(QStringLiteral("fHikCD"));
    settings_.unitMode = settings.text(QStringLiteral("fTaniMd"));
    const auto* compound = window_.findChild<QAction*>(QStringLiteral("MnFuk"));
    // Without an MnFuk action the compound prices count as off.
    settings_.compoundPrices = compound && compound->isChecked();
}

// Before a set expands: the estimate as it was becomes the undo snapshot (kept also as the
// second snapshot the undo command restores from).
void CodeEntryWiring::saveUndoSnapshot()
{
    // The work folder comes from the data module's work alias on every call.
    const QString folder = workFolder();
    // The snapshot tables are created at the first expansion and reused afterwards.
    if (!undoTables_)
        undoTables_ = std::make_unique<estimate_files::EstimateTables>(folder);
    estimate_files::SaveUndoSnapshotFromDataModule(*undoTables_, window_.key(), 1);
    const QString second = estimate_files::undoSnapshotPath(folder, 2);
    // QFile::copy does not overwrite an existing file, so the old second snapshot is removed
    // first; snapshot 1 is written before the copy so the copy is the fresh one.
    QFile::remove(second);
    QFile::copy(estimate_files::undoSnapshotPath(folder, 1), second);
    UndoAvailable = true;
}

} // namespace rova::workspace
