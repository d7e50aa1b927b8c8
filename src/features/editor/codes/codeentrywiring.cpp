/*
 * Builds the item-code entry over an estimate document, with the window's part given as hooks and
 * a dialog owner. It attaches the entry to the validation of the line table's code field and
 * detaches it in the destructor. The set expansion takes the document's undo step, the window's
 * work-item view and cell-edit end and the auto backup. The entry takes the set-count dialog and
 * the redraw. Each validation refreshes settings_ before the line is filled.
 */
#include "features/editor/codes/codeentrywiring.h"
#include "model/schema/fieldnames.h"

#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/codes/setcountdialog.h"
#include "model/settingsmirrors.h"
#include "platform/db/field.h"
#include "platform/os/registry.h"

namespace rova::editor {

CodeEntryWiring::CodeEntryWiring(documents::EstimateDocument& document,
    const model::EngineScope& scope, LinePostingState& state, const QString& registryFile,
    QWidget& dialogOwner, Hooks hooks)
    : document_(document)
    , registryFile_(registryFile)
    , hooks_(std::move(hooks))
    , scope_(scope)
    , lineMasters_(document.dataModule().TblHsy(), document.dataModule().TblFuk(),
          document.dataModule().TblHme())
    , masters_(document.dataModule().TblHin(), document.dataModule().TblHsy(),
          document.dataModule().TblSet())
    , expansion_(document.lines(), scope_, state,
          SetExpansion::Hooks{
              document.undoStep(),
              [this](int kouNo, int gyoNo) { hooks_.showWorkItemAt(kouNo, gyoNo); },
              [this] { hooks_.endCellEdit(); },
              [this] { document_.writeAutoBackup(); },
          })
    , entry_(document.lines(), document.workItems(), masters_, lineMasters_, expansion_, scope_,
          settings_, state,
          ItemCodeEntry::Hooks{
              [&dialogOwner] { return SetCountDialog::askSetCount(&dialogOwner); },
              [this] { hooks_.redraw(); },
          })
{
    document.lines().field(fld::fHinCD).events().onValidate
        = [this](db::Field&) { fillLineFromCode(); };
}

CodeEntryWiring::~CodeEntryWiring()
{
    document_.lines().field(fld::fHinCD).events().onValidate = nullptr;
}

void CodeEntryWiring::fillLineFromCode()
{
    readSettings();
    entry_.fillLineFromCode();
}

void CodeEntryWiring::readSettings()
{
    const model::SettingsRow settings = documents::CurrentSettings();
    settings_.priceSource = document_.header().field(fld::fTanKu).asString().trimmed().toInt();
    settings_.labourFactorSlot = document_.mirrors().LabourFactorSlot;
    // The name of new subtotal lines.
    settings_.subtotalText
        = os::Registry(QString::fromLatin1(os::Registry::programSection), registryFile_)
              .readString(QStringLiteral("SumStr"));
    settings_.itemsMasterCode = settings.integer(fld::fHikCD);
    settings_.unitMode = settings.text(fld::fTaniMd);
    // compoundPrices must be set: calling an empty std::function throws std::bad_function_call.
    settings_.compoundPrices = hooks_.compoundPrices();
}

} // namespace rova::editor
