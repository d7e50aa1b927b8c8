#include "features/editor/estimateeditor.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/estimaterows.h"
#include "features/editor/codeentrywiring.h"
#include "features/editor/covercodetexts.h"
#include "features/editor/coverpage.h"
#include "features/editor/editorwiring.h"
#include "features/editor/linecells.h"
#include "features/editor/linerowcolours.h"
#include "model/schema/tablenames.h"
#include "platform/abort.h"
#include "platform/db/conversions.h"
#include "platform/os/registry.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/statuspanels.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>

namespace rova::editor {

EstimateEditor* FrmMis = nullptr;

namespace {

db::Session& workSession()
{
    if (!documents::FrmDbm)
        throw std::logic_error("estimate windows need the data module");
    return documents::FrmDbm->workSession();
}

void showCode(QLineEdit* box, const std::optional<QString>& text)
{
    if (text)
        box->setText(*text);
}

QString dateText(const db::Field& field)
{
    return db::conversions::fromDayCount(field.asDateTime())
        .date()
        .toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace

EstimateEditor::EstimateEditor(shell::MainWindow& main, const QString& key)
    : TblKen(workSession())
    , TblKbn(workSession())
    , TblMei(workSession())
    , TblMem(workSession())
    , main_(main)
{
    setObjectName(key);
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildPages();
    buildMenus();
    DsrKen.setDataSet(&TblKen);
    DsrMei.setDataSet(&TblMei);
    DsrMem.setDataSet(&TblMem);
    DsrKen.onStateChange = [this](db::DataSource&) { DsrKenStateChange(); };
    DsrMei.onStateChange = [this](db::DataSource&) { EstimateModified = true; };
    FormCreate();
}

EstimateEditor::~EstimateEditor()
{
    codeEntry_.reset();
    editing_.reset();
    if (FrmMis == this)
        FrmMis = nullptr;
    DsrKen.onStateChange = nullptr;
    DsrMei.onStateChange = nullptr;
    for (db::Table* table : {&TblKen, &TblKbn, &TblMei, &TblMem})
        table->close();
    ui::guarded([this] { removeEstimateRows(); });
}

QList<ui::GroupedMenu> EstimateEditor::menusToMerge() const
{
    return menus_;
}

// ---- creation ----

void EstimateEditor::FormCreate()
{
    openTables();
    StayColumn = 0;
    applyTableInputDefault();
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
    if (documents::CurrentSettings().text(fld::fYusen) == QLatin1String("2"))
        setTreeVisible(false);
    SelectedWorkItems.clear();
    EstimateModified = false;
    SubItemDetached = false;
    editing_ = std::make_unique<EditorWiring>(*this);
    codeEntry_ = std::make_unique<CodeEntryWiring>(*this, *editing_);
    attachGridHandlers();
}

void EstimateEditor::openTables()
{
    using namespace model::schema;
    documents::OpenWorkTable(TblKen, kHeaderTable);
    documents::OpenWorkTable(TblKbn, kWorkItemsTable);
    documents::OpenWorkTable(TblMei, kLinesTable);
    documents::OpenWorkTable(TblMem, kMemoTable);
}

// Line mode selects whole rows and marks several; table input edits cells in place.
void EstimateEditor::applyTableInputDefault()
{
    using ui::DataGridOption;
    const bool tableInput = shell::SettingsMirror.TableInputDefault != 0;
    CellEditActive = tableInput;
    ui::DataGridOptions options = DataGridOption::Titles | DataGridOption::ColumnResize
        | DataGridOption::ColLines | DataGridOption::RowLines | DataGridOption::Tabs
        | DataGridOption::CancelOnExit;
    options |= tableInput ? ui::DataGridOptions(DataGridOption::Editing)
                          : (DataGridOption::RowSelect | DataGridOption::MultiSelect);
    DBGrd1->setOptions(options);
    MnDEdit->setChecked(tableInput);
    if (QAction* button = main_.command(QStringLiteral("SpDEdit")))
        button->setChecked(shell::SettingsMirror.TableInputDefault == 1);
}

void EstimateEditor::positionOnEstimate()
{
    TblKen.findKey({key()});
    TblKbn.findKey({key(), 0});
    editing_->refreshContext();
    TblMem.setRange({key()}, {key()});
}

QString EstimateEditor::filePath() const
{
    return TblKen.field(fld::fPass).asString();
}

void EstimateEditor::DsrKenStateChange()
{
    EstimateModified = true;
}

void EstimateEditor::FormActivate()
{
    FrmMis = this;
    main_.EnableEstimateButtons();
    if (QAction* button = main_.command(QStringLiteral("SpDEdit")))
        button->setChecked(MnDEdit->isChecked());
    if (QAction* button = main_.command(QStringLiteral("SpTree")))
        button->setChecked(!Tree1->isHidden());
}

void EstimateEditor::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && parentWidget())
        parentWidget()->setWindowTitle(windowTitle());
}

// ---- refresh after loading ----

void EstimateEditor::RefreshCoverLabels()
{
    const auto text
        = [this](const char* field) { return TblKen.field(QString::fromLatin1(field)).asString(); };
    showCode(EditTanHa, RoundingText(text(fld::fHasu)));
    showCode(EditHaName, RoundingText(text(fld::fZHasu)));
    showCode(EditZei, TaxModeText(text(fld::fZSyori)));
    showCode(EditJMei, OrderStateText(text(fld::fJyuKu)));
    showCode(EditTankaMei, PriceSourceText(text(fld::fTanKu)));

    if (QAction* button = main_.command(QStringLiteral("SpAuto")))
        MnAuto->setChecked(button->isChecked());
    const bool invoice = text(fld::fPHyo) == QLatin1String("2");
    BtSei->setEnabled(invoice);
    MnMeiPat->setEnabled(!invoice);
    applyGridFonts();

    const os::Registry registry(os::Registry::programSection, main_.options().registryFile);
    QFont cover = Tbs1->font();
    cover.setFamily(registry.readString(QStringLiteral("KenFont"), cover.family()));
    const int size = registry.readInteger(QStringLiteral("KenFSize"), cover.pointSize());
    if (size > 0)
        cover.setPointSize(size);
    Tbs1->setFont(cover);

    showHeaderDates();
    const model::SettingsRow settings = documents::CurrentSettings();
    for (int n = 1; n <= 5; ++n) {
        const QString name = settings.text(fld::numbered(fld::fMeiPat, n));
        if (!name.isEmpty())
            MnPat[n]->setText(name + QStringLiteral("(&%1)").arg(n));
    }
}

void EstimateEditor::showHeaderDates()
{
    const std::pair<const char*, const char*> dates[]
        = {{fld::fCrDate, "作成　"}, {fld::fEdDate, "修正　"}, {fld::fPrDate, "印刷　"}};
    for (int panel = 0; panel < 3; ++panel) {
        const db::Field& field = TblKen.field(QString::fromLatin1(dates[panel].first));
        if (field.asDateTime() != 0)
            StBar5().setText(panel, QString::fromUtf8(dates[panel].second) + dateText(field));
    }
}

// ---- closing ----

void EstimateEditor::closeEvent(QCloseEvent* event)
{
    if (ui::guarded([this] { FormClose(); }) != ui::Outcome::Done)
        event->ignore();
    else
        event->accept();
}

void EstimateEditor::FormClose()
{
    if (EstimateModified && !confirmClose())
        throw Abort();
    if (main_.editorWindows().size() == 1)
        lastWindowClosing();
}

// The save prompt; false when the close is to be cancelled.
bool EstimateEditor::confirmClose()
{
    const ui::MsgResult answer = ui::Messages::confirm(QStringLiteral("\r\n'") + windowTitle()
            + QStringLiteral("' は変更されています。保存しますか？"),
        ui::MsgButtons::YesNoCancel);
    if (answer == ui::MsgResult::Cancel)
        return false;
    if (answer == ui::MsgResult::Yes) {
        Save1Click();
        if (main_.SaveDlg1Tag == 1)
            return false;
    }
    return true;
}

void EstimateEditor::lastWindowClosing()
{
    main_.DisableEstimateButtons();
    main_.statusPanels().setText(0, QString());
    main_.statusPanels().setText(1, QString());
    FrmMis = nullptr;
}

void EstimateEditor::removeEstimateRows()
{
    if (documents::FrmDbm)
        documents::RemoveEstimateRows(documents::FrmDbm->workSession(), key());
}

} // namespace rova::editor
