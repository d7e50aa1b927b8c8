/*
 * Registers hidden maintenance commands. Five open a work table in files::WorkTableViewer. Three
 * act on the active estimate editor or the material guide through the host's callbacks, and each
 * of those three does nothing when its callback yields null.
 */
#include "shell/hiddenmaintenance.h"

#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/guides/materialguidewindow.h"
#include "features/editor/window/estimateeditor.h"
#include "features/files/worktableviewer.h"
#include "model/schema/tablenames.h"
#include "platform/ui/dbmemo.h"

#include <QTableView>

namespace rova::shell {

namespace {

namespace names = model::schema;

void addViewer(controls::CommandRegistry& registry, const HiddenMaintenanceHost& host,
    const char* id, const char* caption, const char* table)
{
    // Each action holds a copy of the host and the table name; dataModule is called when the
    // command runs, not at registration.
    registry.addCommand({.id = QString::fromLatin1(id),
        .caption = QString::fromLatin1(caption),
        .action =
            [host, table] {
                files::WorkTableViewer::showTable(
                    host.dataModule()->workSession(), QString::fromLatin1(table), host.owner);
            },
        .hidden = true});
}

// 材料集計ｸﾞﾘｯﾄﾞ非表示: the columns of unit, profit, rate, hours and the codes go.
void hideTotalsColumns(editor::EstimateEditor* editor)
{
    // The grid is looked up by the object name StrGrd1; with no editor or no such grid, nothing
    // changes.
    auto* grid = editor ? editor->findChild<QTableView*>(QStringLiteral("StrGrd1")) : nullptr;
    if (!grid)
        return;
    // Width 0 hides a column without removing it from the grid.
    for (int column : {4, 9, 10, 11, 14, 15, 16, 17})
        grid->setColumnWidth(column, 0);
}

// プリンタ表示: the header goes into edit state and the memo gets the printer's name and place.
void writePrinterIntoMemo(editor::EstimateEditor* editor, const std::pair<QString, int>& printer)
{
    auto* memo = editor ? editor->findChild<ui::DbMemo*>(QStringLiteral("DBMemo1")) : nullptr;
    if (!memo)
        return;
    db::Table& header = editor->document().header();
    // The header is put into edit state only when it is not already editing, so a pending edit is
    // kept.
    if (!header.isEditing())
        header.edit();
    // The printer's name and its list position go on two new lines of the memo, e.g. the name,
    // then 2.
    memo->appendPlainText(printer.first);
    memo->appendPlainText(QString::number(printer.second));
}

} // namespace

void RegisterHiddenMaintenance(controls::CommandRegistry& registry, HiddenMaintenanceHost host)
{
    addViewer(registry, host, "KEN1", "KEN", names::kHeaderTable);
    addViewer(registry, host, "KBN1", "KBN", names::kWorkItemsTable);
    addViewer(registry, host, "MEI1", "MEI", names::kLinesTable);
    addViewer(registry, host, "WKen1", "WKen", names::kHeaderCopyTable);
    addViewer(registry, host, "GRD1", "GRD", names::kGridLayoutTable);
    registry.addCommand({.id = "N19",
        .caption = "材料集計ｸﾞﾘｯﾄﾞ非表示",
        .action = [host] { hideTotalsColumns(host.activeEditor()); },
        .hidden = true});
    registry.addCommand({.id = "N21",
        .caption = "材料ガイドテキスト変更",
        .action =
            [host] {
                if (editor::MaterialGuideWindow* guide = host.materialGuide())
                    guide->LayoutItemGuideTexts();
            },
        .hidden = true});
    registry.addCommand({.id = "N22",
        .caption = "プリンタ表示",
        .action = [host] { writePrinterIntoMemo(host.activeEditor(), host.currentPrinter()); },
        .hidden = true});
}

} // namespace rova::shell
