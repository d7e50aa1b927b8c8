/*
 * Registers the report feature's commands with the command registry. Every action calls the
 * dataModule callback only when it runs and does nothing while the callback returns null. The two
 * master commands open their dialogs through MasterTableDialog::maintain with the masters session.
 * The list commands run a print dialog modally through ModalRunner. Their actions hold printer by
 * reference, so the printer has to outlive the registered actions.
 */
#include "features/reports/reportcommands.h"

#include "documents/datamodule.h"
#include "features/reports/conditionnamedialog.h"
#include "features/reports/lists/itemsmasterprintdialog.h"
#include "features/reports/lists/masterlistprintdialog.h"
#include "features/reports/printheaderdialog.h"
#include "platform/ui/modalrunner.h"

namespace rova::reports {

namespace {

/// The report menu's master lists: the list type is the number in the item's name.
constexpr std::pair<const char*, const char*> kMasterListItems[] = {{"MnList9", "提出先(&C)"},
    {"MnList6", "備考(&B)"}, {"MnList7", "工事項目名(&K)"}, {"MnList8", "単位(&T)"},
    {"MnList5", "担当者(&P)"}, {"MnList10", "複合単価式(&F)"}, {"MnList11", "計算式(&D)"},
    {"MnList12", "条件名(&J)"}, {"MnList14", "明細印刷ﾍｯﾀﾞ(&A)"}, {"MnList16", "発注先(&N)"},
    {"MnList17", "自社名(&M)"}, {"MnList19", "グループ名(&O)"}, {"MnList13", "品種(&S)"},
    {"MnList15", "ｾｯﾄ品番(&E)"}, {"MnList18", "分類(&I)"}};

void registerMasterLists(controls::CommandRegistry& registry,
    const std::function<documents::DataModule*()>& dataModule, controls::ProgramPrinter& printer,
    QWidget* owner)
{
    for (const auto& [id, caption] : kMasterListItems) {
        // The list type is the number after the six-character "MnList" prefix: "MnList14" gives
        // "14", which gives type 14. Any new entry needs the same prefix.
        const auto type = MasterListType(QByteArray(id).mid(6).toInt());
        registry.addCommand({.id = id,
            .caption = caption,
            .action = [dataModule, &printer, owner, type] {
                if (documents::DataModule* module = dataModule()) {
                    MasterListPrintDialog dialog(*module, printer, type, owner);
                    ui::ModalRunner::run(dialog);
                }
            }});
    }
}

} // namespace

void RegisterReportCommands(controls::CommandRegistry& registry,
    std::function<documents::DataModule*()> dataModule, controls::ProgramPrinter& printer,
    QWidget* owner)
{
    // onMasters turns a function that opens a dialog on a masters session into a command action.
    // The action asks dataModule again each time it runs.
    const auto onMasters = [dataModule, owner](void (*open)(db::Session&, QWidget*)) {
        return [dataModule, owner, open] {
            if (documents::DataModule* module = dataModule())
                open(module->mastersSession(), owner);
        };
    };
    registry.addCommand({.id = "K2",
        .caption = "条件名(&J)",
        .action = onMasters(&controls::MasterTableDialog::maintain<ConditionNameDialog>)});
    registry.addCommand({.id = "KM1",
        .caption = "明細印刷ﾍｯﾀﾞ(&A)",
        .action = onMasters(&controls::MasterTableDialog::maintain<PrintHeaderDialog>)});
    // Commands are added in this order: K2, KM1, the master lists in table order, then K3.
    registerMasterLists(registry, dataModule, printer, owner);
    registry.addCommand({.id = "K3",
        .caption = "品名ﾏｽﾀ(&H)",
        .action = [dataModule, &printer, owner] {
            if (documents::DataModule* module = dataModule()) {
                ItemsMasterPrintDialog dialog(*module, printer, owner);
                ui::ModalRunner::run(dialog);
            }
        }});
}

} // namespace rova::reports
