/*
 * Registers the master menu's commands, each an action that does nothing while the host has no
 * data module. Most open a simple master dialog described by a simple_masters function. That
 * dialog works on the work session when the master's alias is the work alias and on the masters
 * session otherwise, and then the code guide's list of the master's kind is refreshed. The
 * customers command opens its own dialog with the work folder and registry file and refreshes list
 * 0. The two formula commands open dialogs on the masters session with no refresh.
 */
#include "features/masters/mastercommands.h"

#include "documents/datamodule.h"
#include "features/masters/formulas/calcformuladialog.h"
#include "features/masters/formulas/compoundformuladialog.h"
#include "features/masters/simple/customerdialog.h"
#include "features/masters/simple/simplemasterdialog.h"
#include "model/schema/tablenames.h"

namespace rova::masters {

namespace {

db::Session& sessionOf(documents::DataModule& dataModule, const SimpleMaster& master)
{
    // Any alias other than the work alias, whatever it is, goes to the masters session.
    return QLatin1String(master.alias) == QLatin1String(model::schema::kWorkAlias)
        ? dataModule.workSession()
        : dataModule.mastersSession();
}

/// The action of a command: the dialog of the master `describe` gives, then the code guide.
std::function<void()> opener(const MasterMenuHost& host, SimpleMaster (*describe)())
{
    // The host and describe are captured by value, so the action stays usable after registration
    // returns.
    return [host, describe] {
        documents::DataModule* dataModule = host.dataModule();
        if (!dataModule)
            return;
        // describe runs each time the command runs, so each opening gets a fresh description.
        const SimpleMaster master = describe();
        ShowSimpleMaster(master, sessionOf(*dataModule, master), host.owner());
        // Only masters that have a guide kind refresh the guide, and only when the host supplied
        // the callback.
        if (master.guideKind && host.refreshCodeGuide)
            host.refreshCodeGuide(*master.guideKind);
    };
}

/// The action of a command opening a dialog that needs the whole data module.
std::function<void()> dialogOpener(
    const MasterMenuHost& host, void (*show)(documents::DataModule&, QWidget*))
{
    // Taking a plain function pointer lets each formula dialog be a free function of one shape.
    return [host, show] {
        if (documents::DataModule* dataModule = host.dataModule())
            show(*dataModule, host.owner());
    };
}

void showCalcFormulas(documents::DataModule& dataModule, QWidget* owner)
{
    CalcFormulaDialog dialog(dataModule.mastersSession(), owner);
    ui::ModalRunner::run(dialog);
}

void showCompoundFormulas(documents::DataModule& dataModule, QWidget* owner)
{
    // Unlike the calculation formulas, this dialog also gets the data module's TblDrv.
    CompoundFormulaDialog dialog(dataModule.mastersSession(), dataModule.TblDrv(), owner);
    ui::ModalRunner::run(dialog);
}

/// K8Click: the customers, then the code guide when it lists them.
std::function<void()> customersOpener(const MasterMenuHost& host)
{
    return [host] {
        documents::DataModule* dataModule = host.dataModule();
        if (!dataModule)
            return;
        {
            // The inner block ends the dialog's life before the guide is refreshed.
            CustomerDialog dialog(dataModule->mastersSession(),
                dataModule->AliasPath(QString::fromLatin1(model::schema::kWorkAlias)),
                host.registryFile, host.owner());
            ui::ModalRunner::run(dialog);
        }
        // Kind 0 is the code guide's customers list.
        if (host.refreshCodeGuide)
            host.refreshCodeGuide(0);
    };
}

} // namespace

void RegisterMasterCommands(controls::CommandRegistry& registry, MasterMenuHost host)
{
    namespace m = simple_masters;
    registry.addCommand({.id = "K8", .caption = "提出先(&C)", .action = customersOpener(host)});
    registry.addCommand({.id = "K10",
        .caption = "工事項目名(&K)",
        .action = opener(host, &m::constructionItemNames)});
    // K9 and N18 share the remarks master, told apart by the argument 0 or 1; a lambda without
    // captures converts to the function pointer opener takes.
    registry.addCommand(
        {.id = "K9", .caption = "備考(&B)", .action = opener(host, [] { return m::remarks(0); })});
    registry.addCommand({.id = "N18", .caption = "明細備考(&N)", .action = opener(host, [] {
                             return m::remarks(1);
                         })});
    registry.addCommand({.id = "K11", .caption = "単位(&T)", .action = opener(host, &m::units)});
    registry.addCommand(
        {.id = "K12", .caption = "担当者(&P)", .action = opener(host, &m::persons)});
    registry.addCommand(
        {.id = "MnHat", .caption = "発注先(&H)", .action = opener(host, &m::suppliers)});
    registry.addCommand(
        {.id = "MnSya", .caption = "自社名(&M)", .action = opener(host, &m::ownCompanies)});
    registry.addCommand(
        {.id = "K15", .caption = "計算式(&D)", .action = dialogOpener(host, &showCalcFormulas)});
    registry.addCommand({.id = "K13",
        .caption = "複合単価式(&F)",
        .action = dialogOpener(host, &showCompoundFormulas)});
    registry.addCommand({.id = "MnTaniKB",
        .caption = "建設物価単位(&G)",
        .action = opener(host, &m::priceBookUnits)});
}

} // namespace rova::masters
