/*
 * Builds the estimate editor window and refreshes it when an estimate is opened or created. The
 * constructor builds pages and menus, then FormCreate resets the window's state, applies the input
 * mode, creates EditorWiring and then CodeEntryWiring, which takes it by reference, and attaches
 * the grid handlers. showOpened and showNew position the document's tables on the estimate and
 * reread the context before the cover labels, grid layout and tree are shown, keeping the modified
 * flag as it was. The frame's key hook turns Enter into Tab or Down, and closing is left to the
 * host, which may refuse.
 */
#include "features/editor/estimateeditor.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/currentsettings.h"
#include "documents/estimatedocument.h"
#include "features/editor/codeentrywiring.h"
#include "features/editor/covercodetexts.h"
#include "features/editor/coverpage.h"
#include "features/editor/editorhost.h"
#include "features/editor/editorwiring.h"
#include "features/editor/linecells.h"
#include "features/editor/linerowcolours.h"
#include "model/gridlayoutno.h"
#include "model/settingsmirrors.h"
#include "platform/db/conversions.h"
#include "platform/os/registry.h"
#include "platform/ui/guarded.h"
#include "platform/ui/statuspanels.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>

namespace rova::editor {

namespace {

// A code with no text leaves the box as it was.
void showCode(QLineEdit* box, const std::optional<QString>& text)
{
    if (text)
        box->setText(*text);
}

// The field holds a day count; it is turned into a date and written as yyyy/MM/dd.
QString dateText(const db::Field& field)
{
    return db::conversions::fromDayCount(field.asDateTime())
        .date()
        .toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace

EstimateEditor::EstimateEditor(
    EditorHost& host, documents::EstimateDocument& document, const QString& registryFile)
    : host_(host)
    , document_(document)
    , registryFile_(registryFile)
{
    // Building the window is no change of the estimate.
    const bool modified = document.isModified();
    setObjectName(document.key());
    setWindowTitle(document.caption());
    setAttribute(Qt::WA_DeleteOnClose, false);
    // FormCreate works on widgets and actions such as DBGrd1, MnDEdit and cover_, so it runs after
    // the pages and menus are built.
    buildPages();
    buildMenus();
    FormCreate();
    // Puts back the flag captured before building, so setting up fields does not show the estimate
    // as changed.
    document.setModified(modified);
    document.setView(this);
    connect(&document, &documents::EstimateDocument::captionChanged, this,
        [this](const QString& caption) { setWindowTitle(caption); });
    // A save changes the header's dates, so the status panels are rewritten.
    connect(&document, &documents::EstimateDocument::saved, this,
        ui::guard([this] { showHeaderDates(); }));
}

// The handlers go before the document's cursors do; the document then still knows what the
// window shows for a backup copy that waited for the event loop.
EstimateEditor::~EstimateEditor()
{
    // CodeEntryWiring holds a reference to the EditorWiring, so it goes first; after both are gone
    // the document stops calling this window.
    codeEntry_.reset();
    editing_.reset();
    document_.setView(nullptr);
}

const QString& EstimateEditor::key() const
{
    return document_.key();
}

QList<ui::GroupedMenu> EstimateEditor::menusToMerge() const
{
    return menus_;
}

// ---- creation ----

void EstimateEditor::FormCreate()
{
    StayColumn = 0;
    applyTableInputDefault();
    // 999 means no refused cell entry is pending.
    ErrorColumn = 999;
    MaterialTotalsShown = false;
    MaterialTotalsFilled = false;
    setupLineFields();
    setupClassLabels();
    cover_->setupHeader();
    applyInitialColumns();
    writeMaterialTotalsTitles();
    for (QLabel* label : {LKouNo, LKouName, LGyo, LKin, LGen, LTKin})
        label->clear();
    // When that setting reads "2", the tree starts hidden; applyLoadedView may also hide it later.
    if (documents::CurrentSettings().text(fld::fYusen) == QLatin1String("2"))
        setTreeVisible(false);
    SelectedWorkItems.clear();
    SubItemDetached = false;
    // EditorWiring attaches its handlers to the open tables in its constructor; the grid handlers
    // come last because their hooks call editing().
    editing_ = std::make_unique<EditorWiring>(*this);
    codeEntry_ = std::make_unique<CodeEntryWiring>(*this, *editing_, registryFile_);
    attachGridHandlers();
}

// Line mode selects whole rows and marks several; table input edits cells in place.
void EstimateEditor::applyTableInputDefault()
{
    using ui::DataGridOption;
    const int tableInputDefault = document_.mirrors().TableInputDefault;
    // Any nonzero default means table input, but the frame's SpDEdit button is checked only for 1:
    // a default of 2 gives Editing, a checked MnDEdit and an unchecked SpDEdit.
    const bool tableInput = tableInputDefault != 0;
    CellEditActive = tableInput;
    ui::DataGridOptions options = DataGridOption::Titles | DataGridOption::ColumnResize
        | DataGridOption::ColLines | DataGridOption::RowLines | DataGridOption::Tabs
        | DataGridOption::CancelOnExit;
    // The single option is wrapped so both branches have the options type.
    options |= tableInput ? ui::DataGridOptions(DataGridOption::Editing)
                          : (DataGridOption::RowSelect | DataGridOption::MultiSelect);
    DBGrd1->setOptions(options);
    MnDEdit->setChecked(tableInput);
    host_.setCommandChecked(QStringLiteral("SpDEdit"), tableInputDefault == 1);
}

void EstimateEditor::positionOnEstimate()
{
    document_.positionOnEstimate();
    // The context is read from the header row the tables now stand on, so it must follow the
    // positioning.
    editing_->refreshContext();
}

void EstimateEditor::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Keeps the parent frame's title in step with the window's own.
    if (event->type() == QEvent::WindowTitleChange && parentWidget())
        parentWidget()->setWindowTitle(windowTitle());
}

// ---- showing a document ----

void EstimateEditor::showOpened()
{
    // Showing the document must not count as a change; the flag is restored at the end.
    const bool modified = document_.isModified();
    applyDetailColumns(document_.detailColumns());
    if (document_.isDosFile())
        removeDosColumns();
    applyLoadedView();
    // For a command-line open or a DOS file, the detail page is made current once before the cover
    // page.
    if (document_.openMode() == documents::OpenMode::CommandLine || document_.isDosFile()) {
        PgcMis->setCurrentWidget(Tbs2);
        PgcMis->setCurrentWidget(Tbs1);
    }
    positionOnEstimate();
    RefreshCoverLabels();
    // Estimates flagged for it (and command-line mode) are recalculated as the 再計算
    // command does when the open command runs it: tax computed, compound prices kept.
    if (document_.needsRecalculationCommand()) {
        editing_->RecalcWorkItem(0, model::TaxMode::Computed, 0);
        // Positions again so the header row and context reflect the recalculated values.
        document_.forgetUndoSnapshot();
        positionOnEstimate();
    }
    if (document_.settleGridLayouts())
        ApplyGridLayout(CurrentLayoutNo());
    FillTreeAndShowTop();
    document_.setModified(modified);
}

// A current-generation file brings the tree's visibility and the grid pattern it was saved
// with.
void EstimateEditor::applyLoadedView()
{
    // Files below this generation carry no view state, so the defaults stay.
    if (document_.generation() < 600)
        return;
    const formats::ViewState& view = document_.loadedView();
    if (view.treeHidden)
        setTreeVisible(false);
    // Layout 0 or 1 checks pattern 0, and 11 to 15 check patterns 1 to 5, e.g. 13 checks MnPat[3];
    // other numbers check nothing.
    if (view.layoutNo < 2)
        MnPat[0]->setChecked(true);
    else if (view.layoutNo > 10 && view.layoutNo <= 15)
        MnPat[std::size_t(view.layoutNo - 10)]->setChecked(true);
}

void EstimateEditor::showNew()
{
    PgcMis->setCurrentWidget(Tbs1);
    positionOnEstimate();
    RefreshCoverLabels();
    // A new estimate always starts with the estimate layout.
    ApplyGridLayout(model::glEstimate);
    FillTreeAndShowTop();
    document_.setModified(false);
}

formats::ViewState EstimateEditor::viewState() const
{
    return {Tree1->isHidden(), CurrentLayoutNo()};
}

std::vector<documents::GridLayoutColumn> EstimateEditor::gridColumns() const
{
    return gridLayoutColumns();
}

bool EstimateEditor::treeVisible() const
{
    return !Tree1->isHidden();
}

void EstimateEditor::setAutoMaster(bool on)
{
    MnAuto->setChecked(on);
}

// ---- the frame's key hook ----

void EstimateEditor::handleApplicationKey(const QWidget& target, int& key)
{
    // Keys for widgets outside this window are left alone and not remembered.
    if (!isAncestorOf(&target))
        return;
    // While a refused entry is pending, Enter stays Enter.
    if (key == Qt::Key_Return && ErrorColumn == LinePostingState::NoErrorColumn) {
        QWidget* focus = focusWidget();
        const bool inGrid = focus && (focus == DBGrd1 || DBGrd1->isAncestorOf(focus));
        if (inGrid && CellEditActive) {
            const bool inserting = document_.lineSource().state() == db::DataSet::State::Insert;
            // In table input without inserting, Enter moves down a row; otherwise, e.g. while a
            // new line is inserted, it moves to the next cell.
            key = tableInput() && !inserting ? Qt::Key_Down : Qt::Key_Tab;
        } else if (!inGrid
            && (qobject_cast<QLineEdit*>(focus) || qobject_cast<QRadioButton*>(focus))) {
            key = Qt::Key_Tab;
        }
    }
    // The possibly rewritten key is what gets remembered.
    LastKey = static_cast<qint16>(key);
}

void EstimateEditor::handleApplicationMouse()
{
    QWidget* focus = focusWidget();
    // A click into the grid means the next cell was not reached by a key.
    if (focus && (focus == DBGrd1 || DBGrd1->isAncestorOf(focus)))
        LastKey = 0;
}

// ---- refresh after loading ----

void EstimateEditor::RefreshCoverLabels()
{
    db::Table& header = document_.header();
    const auto text = [&header](const char* field) {
        return header.field(QString::fromLatin1(field)).asString();
    };
    // Each header code is turned into its text; a code without text keeps the box's previous text.
    showCode(EditTanHa, RoundingText(text(fld::fHasu)));
    showCode(EditHaName, RoundingText(text(fld::fZHasu)));
    showCode(EditZei, TaxModeText(text(fld::fZSyori)));
    showCode(EditJMei, OrderStateText(text(fld::fJyuKu)));
    showCode(EditTankaMei, PriceSourceText(text(fld::fTanKu)));

    MnAuto->setChecked(host_.isCommandChecked(QStringLiteral("SpAuto")));
    // Print title "2" marks an invoice: the invoice button is enabled and the user pattern menu
    // disabled.
    const bool invoice = text(fld::fPHyo) == QLatin1String("2");
    BtSei->setEnabled(invoice);
    MnMeiPat->setEnabled(!invoice);
    applyGridFonts();

    const os::Registry registry(os::Registry::programSection, registryFile_);
    QFont cover = Tbs1->font();
    cover.setFamily(registry.readString(QStringLiteral("KenFont"), cover.family()));
    const int size = registry.readInteger(QStringLiteral("KenFSize"), cover.pointSize());
    // A missing or non-positive stored size keeps the page's current point size.
    if (size > 0)
        cover.setPointSize(size);
    Tbs1->setFont(cover);

    showHeaderDates();
    const model::SettingsRow settings = documents::CurrentSettings();
    for (int n = 1; n <= 5; ++n) {
        const QString name = settings.text(fld::numbered(fld::fMeiPat, n));
        // An empty pattern name keeps the entry's text; otherwise the name gets its digit as
        // accelerator, e.g. "(&3)".
        if (!name.isEmpty())
            MnPat[n]->setText(name + QStringLiteral("(&%1)").arg(n));
    }
}

void EstimateEditor::showHeaderDates()
{
    const std::pair<const char*, const char*> dates[]
        = {{fld::fCrDate, "作成　"}, {fld::fEdDate, "修正　"}, {fld::fPrDate, "印刷　"}};
    for (int panel = 0; panel < 3; ++panel) {
        const db::Field& field = document_.header().field(QString::fromLatin1(dates[panel].first));
        // A zero date is skipped, so its panel keeps whatever it showed.
        if (field.asDateTime() != 0)
            StBar5().setText(panel, QString::fromUtf8(dates[panel].second) + dateText(field));
    }
}

// ---- closing ----

// The frame asks to save a changed estimate; a refusal keeps the window open.
void EstimateEditor::closeEvent(QCloseEvent* event)
{
    // Any outcome other than Done, a refusal or a failure caught by the guard, keeps the window
    // open.
    if (ui::guarded([this] { host_.editorClosing(*this); }) != ui::Outcome::Done)
        event->ignore();
    else
        event->accept();
}

} // namespace rova::editor
