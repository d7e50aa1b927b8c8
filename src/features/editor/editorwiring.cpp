/*
 * Connects an estimate editor window to its document. It builds the engine parts (services,
 * tables, context, masters, line amounts, line posting, the work-item view, recalculation and
 * header posting) and installs handlers on the lines and header tables and on the work-item tree.
 * Line posting calls back through hooks to rebuild the tree, enter a sub-item, show a line, end
 * cell editing, request a backup and report status. context_ is passed to the amounts and to every
 * engine scope; it is rebuilt after each header post. The handlers are attached in the constructor
 * and cleared in the destructor.
 */
#include "features/editor/editorwiring.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "controls/showinputguide.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/editorengineservices.h"
#include "documents/estimatecontextfactory.h"
#include "documents/estimatedocument.h"
#include "features/editor/editorhost.h"
#include "features/editor/editorinputguides.h"
#include "features/editor/estimateeditor.h"
#include "features/editor/headerposting.h"
#include "features/editor/lineamounts.h"
#include "features/editor/linemasters.h"
#include "features/editor/lineposting.h"
#include "features/editor/workitemrecalc.h"
#include "features/editor/workitemview.h"
#include "model/engine/dbestimatetables.h"
#include "model/engine/treeediting.h"
#include "model/engine/workitemnode.h"
#include "model/schema/tablenames.h"
#include "platform/db/controlsdisabled.h"
#include "platform/db/detachhandlers.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/statuspanels.h"

#include <QDate>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace rova::editor {

namespace {

/// Fields whose change recomputes the line's amounts (TblMeifMSuValidate).
constexpr const char* AmountInputFields[]
    = {fld::fMSu, fld::fGSu, fld::fMTan, fld::fMGen, fld::fTeiTan};

// The warning Tree1Change shows when the tree selection moves while a line is being edited.
const QString EditingRefusal = QStringLiteral("\r\n明細編集中は工事項目の移動はできません");

// Every tree node stores its work-item number under this role; the top node stores 0.
constexpr int KouNoRole = Qt::UserRole;

// Opens a separate cursor on a work table by name; the constructor uses one over the lines table
// as line posting's second cursor.
std::unique_ptr<db::Table> workCursor(documents::DataModule& dataModule, const char* tableName)
{
    auto table = std::make_unique<db::Table>(dataModule.workSession());
    table->setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    table->setTableName(QString::fromLatin1(tableName));
    table->open();
    return table;
}

void addTreeNodes(QTreeWidgetItem* parent, const std::vector<model::WorkItemNode>& nodes)
{
    for (const model::WorkItemNode& node : nodes) {
        auto* item = new QTreeWidgetItem(parent, {node.text});
        item->setData(0, KouNoRole, node.kouNo);
        // Nodes carrying the not-printed image are drawn grey; children are added recursively
        // under their own item.
        if (node.imageIndex == model::WorkItemNode::NotPrintedImage)
            item->setForeground(0, QColor(Qt::gray));
        addTreeNodes(item, node.children);
    }
}

/// The work-item number of a tree node: the first three characters of its text, trimmed.
int nodeNumber(const QTreeWidgetItem* node)
{
    // For a node reading "012 Roof" this gives 12; text whose first three characters are not a
    // number gives 0.
    return node->text(0).left(3).trimmed().toInt();
}

} // namespace

EditorWiring::EditorWiring(EstimateEditor& window)
    : window_(window)
    , document_(window.document())
    , services_(std::make_unique<documents::EditorEngineServices>())
    , tables_(std::make_unique<model::DbEstimateTables>(
          document_.dataModule().workSession(), document_.dataModule().mastersSession()))
    , moduleLines_(workCursor(document_.dataModule(), model::schema::kLinesTable))
{
    // misNo is set before context_ is handed to the line amounts.
    context_.misNo = document_.key();
    documents::DataModule& module = document_.dataModule();
    db::Table& lines = document_.lines();
    db::Table& workItems = document_.workItems();
    db::Table& header = document_.header();
    masters_ = std::make_unique<LineMasters>(module.TblHsy(), module.TblFuk(), module.TblHme());
    amounts_ = std::make_unique<LineAmounts>(lines, workItems, *masters_, context_, *services_);
    // The hooks are given in the order of LinePosting::Hooks' fields; the last one is left empty.
    posting_
        = std::make_unique<LinePosting>(lines, workItems, *moduleLines_, scope(), window.EditState,
            LinePosting::Hooks{
                [this] { RebuildWorkItemTree(); },
                [this](int code) { enterSubItem(code); },
                [this](int kouNo, int gyoNo) { showWorkItemAt(kouNo, gyoNo); },
                [this] { endCellEdit(); },
                [this] { document_.requestBackup(); },
                [this](const QString& text) { reportStatus(text); },
                {},
            });
    view_ = std::make_unique<WorkItemView>(
        lines, document_.lineSource(), workItems, header, *tables_, window.EditState);
    recalc_ = std::make_unique<WorkItemRecalc>(lines, workItems, header, *amounts_, scope());
    // Until refreshContext runs, header posting has empty era text and 0.
    headerPosting_ = std::make_unique<HeaderPosting>(header, QString(), 0);
    // The handlers call into the members built above, so they are attached only after all of those
    // exist.
    attachHandlers();
}

EditorWiring::~EditorWiring()
{
    detachHandlers();
}

model::EngineScope EditorWiring::scope()
{
    return model::EngineScope{*tables_, *services_, context_};
}

// ---- handlers ----

void EditorWiring::attachHandlers()
{
    db::Table& lines = document_.lines();
    for (const char* name : AmountInputFields)
        lines.field(name).events().onValidate = [this](db::Field&) { amounts_->CalcLineAmounts(); };
    // fHatCD gets an empty validate handler, replacing any handler set on that field earlier.
    lines.field(fld::fHatCD).events().onValidate = [](db::Field&) {};
    lines.events().beforePost = [this](db::Table&) { TblMeiBeforePost(); };
    lines.events().afterPost = [this](db::Table&) { TblMeiAfterPost(); };
    lines.events().afterInsert = [this](db::Table&) { TblMeiAfterInsert(); };
    lines.events().afterCancel = [this](db::Table&) { TblMeiAfterCancel(); };

    db::Table& header = document_.header();
    header.events().beforePost = [this](db::Table&) { TblKenBeforePost(); };
    header.events().afterPost = [this](db::Table&) { TblKenAfterPost(); };
    db::Field& year = header.field(fld::fYY2);
    // The year is shown together with the header's fWa2 value; typed text goes to the current
    // header posting, which carries the settings' era after refreshContext.
    year.events().onGetText = [this](const db::Field& field, bool) {
        return HeaderPosting::submissionYearText(
            field.asInteger(), document_.header().field(fld::fWa2).asInteger());
    };
    year.events().onSetText
        = [this](db::Field&, const QString& text) { headerPosting_->setSubmissionYear(text); };

    QObject::connect(window_.Tree1, &QTreeWidget::currentItemChanged, &window_,
        ui::guard([this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
            Tree1Change(current, previous);
        }));
}

void EditorWiring::detachHandlers()
{
    // Removes every connection from the tree's currentItemChanged to the window, not only the one
    // made in attachHandlers.
    QObject::disconnect(window_.Tree1, &QTreeWidget::currentItemChanged, &window_, nullptr);
    db::Table& lines = document_.lines();
    for (const char* name : AmountInputFields)
        lines.field(name).events().onValidate = nullptr;
    lines.field(fld::fHatCD).events().onValidate = nullptr;
    // The chained assignment clears all four line-table handlers.
    lines.events().beforePost = lines.events().afterPost = lines.events().afterInsert
        = lines.events().afterCancel = nullptr;
    db::Table& header = document_.header();
    header.events().beforePost = header.events().afterPost = nullptr;
    header.field(fld::fYY2).events().onGetText = nullptr;
    header.field(fld::fYY2).events().onSetText = nullptr;
}

void EditorWiring::TblMeiBeforePost()
{
    // Down maps to Down, Backtab or a shifted Tab to ShiftTab, Tab to Tab, and any other key to
    // Other; it is set before BeforePost, which reads it.
    const qint16 key = window_.LastKey;
    LinePosting::LastKey last = LinePosting::LastKey::Other;
    if (key == qint16(Qt::Key_Down))
        last = LinePosting::LastKey::Down;
    else if (key == qint16(Qt::Key_Backtab))
        last = LinePosting::LastKey::ShiftTab;
    else if (key == qint16(Qt::Key_Tab))
        last = window_.LastKeyShifted ? LinePosting::LastKey::ShiftTab : LinePosting::LastKey::Tab;
    posting_->setLastKey(last);
    posting_->BeforePost();
}

void EditorWiring::TblMeiAfterPost()
{
    posting_->AfterPost();
}

void EditorWiring::TblMeiAfterInsert()
{
    // After an insert the grid moves to the fHinCD column when the grid shows one; -1 leaves the
    // selection as it is.
    const int column = lineCodeColumn();
    if (column >= 0)
        window_.DBGrd1->setSelectedIndex(column);
}

void EditorWiring::TblMeiAfterCancel()
{
    posting_->AfterCancel();
}

void EditorWiring::TblKenBeforePost()
{
    headerPosting_->BeforePost(QDate::currentDate());
}

void EditorWiring::TblKenAfterPost()
{
    // The context is rebuilt before the backup is written, so later line calculations follow the
    // posted header.
    refreshContext();
    document_.writeAutoBackup();
}

void EditorWiring::Tree1Change(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (!current)
        return;
    // During a line edit the selection is put back with signals blocked, so this handler does not
    // run again, and focus returns to the grid.
    if (document_.lines().isEditing()) {
        {
            const QSignalBlocker blocked(window_.Tree1);
            window_.Tree1->setCurrentItem(previous);
        }
        ui::Messages::warning(EditingRefusal);
        window_.DBGrd1->setFocus();
        return;
    }
    const ui::BusyCursor busy;
    const int kouNo = current->data(0, KouNoRole).toInt();
    // Only a different work item reloads the page and refreshes the frame's commands; the detail
    // tab is brought forward in every case.
    if (kouNo != window_.EditState.shownWorkItem) {
        ShowWorkItem(kouNo);
        window_.host().refreshCommands();
    }
    window_.PgcMis->setCurrentWidget(window_.Tbs2);
}

// ---- context ----

void EditorWiring::refreshContext()
{
    db::Table& header = document_.header();
    // A pending header edit leaves the cursor; otherwise it is moved onto this estimate's row
    // before the context is read.
    if (!header.isEditing() && header.field(fld::fMisNo).asString() != document_.key())
        header.findKey({document_.key()});
    const model::SettingsRow settings = documents::CurrentSettings();
    context_ = documents::EstimateContextFactory::fromRows(
        documents::RowValues(header), settings, document_.mirrors());
    context_.misNo = document_.key();
    // Header posting is replaced on each refresh so it carries the settings' current era text and
    // value.
    headerPosting_ = std::make_unique<HeaderPosting>(
        header, settings.text(fld::fNengo), settings.integer(fld::fWa));
    const QString kouRen = settings.text(fld::fKouRen);
    // An empty fKouRen is passed as "0".
    posting_->setTitleLineRule(
        kouRen.isEmpty() ? QStringLiteral("0") : kouRen, settings.integer(fld::fHikCD));
}

// ---- the detail page ----

void EditorWiring::ShowWorkItem(int kouNo)
{
    // For work item 0 the header is reread first unless it is being edited, so the panel shows
    // current header values.
    if (kouNo == 0 && !document_.header().isEditing())
        document_.header().refresh();
    view_->ShowWorkItem(kouNo, panel_);
    showPanel();
}

void EditorWiring::ShowDetailHeader()
{
    view_->ShowDetailHeader(panel_);
    showPanel();
}

void EditorWiring::showPanel()
{
    // The view fills panel_; this only copies it into the labels.
    window_.LKouNo->setText(QString::number(panel_.kouNo));
    window_.LKouName->setText(panel_.name);
    window_.LTitle1->setText(panel_.title);
    window_.LKin->setText(panel_.amount);
    window_.LGen->setText(panel_.cost);
    window_.LSKin->setText(panel_.taxIncluded);
    window_.LTKin->setText(panel_.listPrice);
    window_.LGyo->setText(QString::number(panel_.lineCount));
    window_.LMHead->setText(panel_.detailHeader);
    window_.LPNo->setText(panel_.printHeaderNo);
    window_.LPNo->setVisible(panel_.printHeaderNoVisible);
}

void EditorWiring::showWorkItemAt(int kouNo, int gyoNo)
{
    ShowWorkItem(kouNo);
    // The line is looked up after the item is shown, so the cursor lands on gyoNo within that work
    // item.
    document_.lines().findKey({document_.key(), kouNo, gyoNo});
}

// The page moves into the sub-item a reference line was posted with: through its tree node
// when the tree shows one.
void EditorWiring::enterSubItem(int code)
{
    // Only direct children of the shown item's node are searched, matched by the number in their
    // text, e.g. code 12 matches a child reading "012 …".
    QTreeWidgetItem* parent = treeNodeOf(window_.EditState.shownWorkItem);
    QTreeWidgetItem* child = nullptr;
    for (int i = 0; parent && i < parent->childCount() && !child; ++i)
        if (nodeNumber(parent->child(i)) == code)
            child = parent->child(i);
    if (child)
        selectTreeNode(child);
    if (window_.EditState.shownWorkItem != code)
        ShowWorkItem(code);
    // An empty sub-item keeps cell editing on so its first line can be entered; otherwise editing
    // ends and the browse guide is shown.
    if (panel_.lineCount == 0) {
        window_.CellEditActive = true;
        return;
    }
    endCellEdit();
    controls::ShowInputGuide(window_.host().statusPanels(), BrowseGuide,
        {window_.CellEditActive, !document_.lines().isEditing()});
}

// Line mode leaves cell editing for row selection; table input keeps editing cells.
void EditorWiring::endCellEdit()
{
    // Line mode turns Editing off and RowSelect and MultiSelect on; onColEnter is called in both
    // modes so the grid's column handler sees the new state.
    const bool tableInput = window_.MnDEdit->isChecked();
    window_.CellEditActive = tableInput;
    controls::RecordGrid& grid = *window_.DBGrd1;
    if (!tableInput) {
        ui::DataGridOptions options = grid.options();
        options.setFlag(ui::DataGridOption::Editing, false);
        options |= ui::DataGridOption::RowSelect | ui::DataGridOption::MultiSelect;
        grid.setOptions(options);
    }
    if (grid.onColEnter)
        grid.onColEnter(grid);
}

int EditorWiring::lineCodeColumn() const
{
    const auto& columns = window_.DBGrd1->columns();
    // The first column whose field name matches fHinCD, ignoring case.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].fieldName.compare(fld::fHinCD, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// ---- the tree ----

void EditorWiring::RebuildWorkItemTree()
{
    QTreeWidget& tree = *window_.Tree1;
    // Signals stay blocked so clearing and re-selecting do not run Tree1Change.
    const QSignalBlocker blocked(&tree);
    tree.clear();
    db::Table& header = document_.header();
    // The top node's name is fKMei, then fMisNo2 when that is empty, then the document caption.
    QString name = header.field(fld::fKMei).asString();
    if (name.isEmpty())
        name = header.field(fld::fMisNo2).asString();
    if (name.isEmpty())
        name = document_.caption();
    auto* top = new QTreeWidgetItem(&tree, {name});
    top->setData(0, KouNoRole, 0);
    addTreeNodes(top, model::TreeEditing(scope()).FillWorkItemTree(0));
    top->setExpanded(true);
    // The shown item's ancestors are expanded; when that item has no node, the top node becomes
    // current.
    QTreeWidgetItem* shown = treeNodeOf(window_.EditState.shownWorkItem);
    for (QTreeWidgetItem* node = shown ? shown->parent() : nullptr; node; node = node->parent())
        node->setExpanded(true);
    tree.setCurrentItem(shown ? shown : top);
}

QTreeWidgetItem* EditorWiring::treeNodeOf(int kouNo) const
{
    // Walks every node in the tree and returns the first match; 0 finds the top node.
    for (QTreeWidgetItemIterator it(window_.Tree1); *it; ++it)
        if ((*it)->data(0, KouNoRole).toInt() == kouNo)
            return *it;
    return nullptr;
}

void EditorWiring::selectTreeNode(QTreeWidgetItem* node)
{
    for (QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    window_.Tree1->setCurrentItem(node);
}

// ---- recalculation ----

bool EditorWiring::RecalcWorkItem(int kouNo, model::TaxMode taxMode, int compoundOption)
{
    db::Table& lines = document_.lines();
    db::Table& header = document_.header();
    lines.checkBrowseMode();
    bool done = false;
    {
        // These four handlers are detached for the inner block while recalculation writes lines
        // and header.
        db::DetachHandlers detached(lines.events().beforePost, lines.events().afterPost,
            header.field(fld::fZRitsu).events().onValidate,
            header.field(fld::fZHasu).events().onValidate);
        const db::ControlsDisabled quiet(lines);
        lines.cancelRange();
        done = recalc_->RecalcWorkItem(kouNo, taxMode, compoundOption);
    }
    // The shown work item, not kouNo, is shown again so the page reflects the recalculated rows.
    ShowWorkItem(window_.EditState.shownWorkItem);
    return done;
}

void EditorWiring::reportStatus(const QString& text)
{
    // Status text always goes to panel 0.
    window_.host().statusPanels().setText(0, text);
}

} // namespace rova::editor
