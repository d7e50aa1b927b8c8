/*
 * Builds the item-code entry of an editor window and attaches it to the line table's code field;
 * the destructor detaches it again. The constructor links the master look-ups, the set expansion
 * and the entry, which works on settings_. The set expansion's hooks are the undo snapshot, the
 * work-item view, the end of the cell edit and the auto backup. Each validation of a code first
 * refreshes settings_ from the current settings row, the header, the document's mirrors, the
 * registry and the MnFuk menu action, then lets the entry fill the line.
 */
#include "features/editor/codeentrywiring.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/editorwiring.h"
#include "features/editor/estimateeditor.h"
#include "features/editor/setcountdialog.h"
#include "model/settingsmirrors.h"
#include "platform/db/field.h"
#include "platform/os/registry.h"

#include <QAction>

namespace rova::editor {

// Members are built in their declaration order, so scope_, lineMasters_, masters_ and expansion_
// must stay declared before entry_, and scope_ before expansion_, since these are handed to them
// here.
CodeEntryWiring::CodeEntryWiring(
    EstimateEditor& window, EditorWiring& editing, const QString& registryFile)
    : window_(window)
    , document_(window.document())
    , registryFile_(registryFile)
    , scope_(editing.scope())
    , lineMasters_(document_.dataModule().TblHsy(), document_.dataModule().TblFuk(),
          document_.dataModule().TblHme())
    , masters_(document_.dataModule().TblHin(), document_.dataModule().TblHsy(),
          document_.dataModule().TblSet())
    , expansion_(document_.lines(), scope_, window.EditState,
          SetExpansion::Hooks{
              [this] { document_.saveUndoSnapshot(); },
              [&editing](int kouNo, int gyoNo) { editing.showWorkItemAt(kouNo, gyoNo); },
              [&editing] { editing.endCellEdit(); },
              [this] { document_.writeAutoBackup(); },
          })
    , entry_(document_.lines(), document_.workItems(), masters_, lineMasters_, expansion_, scope_,
          settings_, window.EditState)
{
    entry_.askSetCount = [this] { return SetCountDialog::askSetCount(&window_); };
    entry_.redraw = [this] { window_.DBGrd1->viewport()->update(); };
    // Replaces any handler set before; the destructor clears it again because the lambda holds
    // this.
    document_.lines().field(fld::fHinCD).events().onValidate
        = [this](db::Field&) { TblMeifHinCDValidate(); };
}

CodeEntryWiring::~CodeEntryWiring()
{
    document_.lines().field(fld::fHinCD).events().onValidate = nullptr;
}

void CodeEntryWiring::TblMeifHinCDValidate()
{
    readSettings();
    entry_.TblMeifHinCDValidate();
}

void CodeEntryWiring::readSettings()
{
    const model::SettingsRow settings = documents::CurrentSettings();
    // Text that is no number gives price source 0.
    settings_.priceSource = document_.header().field(fld::fTanKu).asString().trimmed().toInt();
    settings_.labourFactorSlot = document_.mirrors().LabourFactorSlot;
    // The name of new subtotal lines.
    settings_.subtotalText
        = os::Registry(QString::fromLatin1(os::Registry::programSection), registryFile_)
              .readString(QStringLiteral("SumStr"));
    settings_.itemsMasterCode = settings.integer(fld::fHikCD);
    settings_.unitMode = settings.text(fld::fTaniMd);
    const auto* compound = window_.findChild<QAction*>(QStringLiteral("MnFuk"));
    settings_.compoundPrices = compound && compound->isChecked();
}

} // namespace rova::editor
