#include "features/editor/codeentrywiring.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "features/editor/editorwiring.h"
#include "features/editor/estimateeditor.h"
#include "features/editor/setcountdialog.h"
#include "formats/undosnapshot.h"
#include "formats/worktablestore.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "platform/os/registry.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QFile>

#include <stdexcept>

namespace rova::editor {

namespace {

documents::DataModule& dataModule()
{
    if (!documents::FrmDbm)
        throw std::logic_error("the item-code entry needs the data module");
    return *documents::FrmDbm;
}

QString workFolder()
{
    return dataModule().workSession().aliasPath(QString::fromLatin1(model::schema::kWorkAlias));
}

/// The name of new subtotal lines (registry value SumStr).
QString subtotalText()
{
    const QString file
        = shell::FrmMain ? shell::FrmMain->options().registryFile : os::Registry::defaultFileName();
    return os::Registry(QString::fromLatin1(os::Registry::programSection), file)
        .readString(QStringLiteral("SumStr"));
}

} // namespace

CodeEntryWiring::CodeEntryWiring(EstimateEditor& window, EditorWiring& editing)
    : window_(window)
    , scope_(editing.scope())
    , lineMasters_(dataModule().TblHsy(), dataModule().TblFuk(), dataModule().TblHme())
    , masters_(dataModule().TblHin(), dataModule().TblHsy(), dataModule().TblSet())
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
    entry_.askSetCount = [this] { return SetCountDialog::askSetCount(&window_); };
    entry_.redraw = [this] { window_.DBGrd1->viewport()->update(); };
    window.TblMei.field(fld::fHinCD).events().onValidate
        = [this](db::Field&) { TblMeifHinCDValidate(); };
}

CodeEntryWiring::~CodeEntryWiring()
{
    window_.TblMei.field(fld::fHinCD).events().onValidate = nullptr;
}

void CodeEntryWiring::TblMeifHinCDValidate()
{
    readSettings();
    entry_.TblMeifHinCDValidate();
}

void CodeEntryWiring::readSettings()
{
    const model::SettingsRow settings = documents::CurrentSettings();
    settings_.priceSource = window_.TblKen.field(fld::fTanKu).asString().trimmed().toInt();
    settings_.labourFactorSlot = shell::SettingsMirror.LabourFactorSlot;
    settings_.subtotalText = subtotalText();
    settings_.itemsMasterCode = settings.integer(fld::fHikCD);
    settings_.unitMode = settings.text(fld::fTaniMd);
    const auto* compound = window_.findChild<QAction*>(QStringLiteral("MnFuk"));
    settings_.compoundPrices = compound && compound->isChecked();
}

// Before a set expands: the estimate as it was becomes the undo snapshot (kept also as the
// second snapshot the undo command restores from).
void CodeEntryWiring::saveUndoSnapshot()
{
    const QString folder = workFolder();
    if (!undoTables_)
        undoTables_ = std::make_unique<formats::WorkTableStore>(folder);
    formats::SaveUndoSnapshotFromDataModule(*undoTables_, window_.key(), 1);
    const QString second = formats::undoSnapshotPath(folder, 2);
    QFile::remove(second);
    QFile::copy(formats::undoSnapshotPath(folder, 1), second);
    shell::UndoAvailable = true;
}

} // namespace rova::editor
