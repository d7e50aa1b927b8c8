#include "features/reports/reportcommands.h"

#include "documents/datamodule.h"
#include "features/reports/conditionnamedialog.h"
#include "features/reports/printheaderdialog.h"

namespace rova::reports {

void RegisterReportCommands(controls::CommandRegistry& registry,
    std::function<documents::DataModule*()> dataModule, QWidget* owner)
{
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
}

} // namespace rova::reports
