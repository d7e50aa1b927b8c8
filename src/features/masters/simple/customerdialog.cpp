/*
 * A customer master dialog with a second table, the customer groups, shown above the customer grid
 * in a splitter. With the group button checked, the customers switch to index ix2 and are ranged
 * to the current group, and the range is set again on each scroll, post and delete of the groups.
 * Unchecked, the range is lifted and every customer shows in code order. Both grids' column
 * layouts are loaded from files in the work folder when the dialog opens. On close they are saved
 * along with the group flag in the registry, unless the reset button removed them.
 */
#include "features/masters/simple/customerdialog.h"

#include "controls/formbuilder.h"
#include "controls/recordgrid.h"
#include "features/masters/simple/picktexts.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/os/registry.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/gridcolumnsfile.h"
#include "platform/ui/messages.h"
#include "platform/ui/statuspanels.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

#include <algorithm>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;
using controls::MasterColumn;
using ui::ImeMode;

// The two layout files live in the work folder; kGroupFlag is the registry value that holds
// whether the group view is on.
constexpr char kCustomerLayout[] = "h1tiscol.dat";
constexpr char kGroupLayout[] = "h1grpcol.dat";
constexpr char kGroupFlag[] = "GrpFlg";

/// The texts of the rounding mode, the pick list of its column.
QStringList roundingTexts()
{
    return {u"１ 四捨五入"_s, u"２ 切り捨て"_s, u"３ 切り上げ"_s};
}

// The built-in customer columns; a loaded layout file replaces them as a whole.
std::vector<MasterColumn> customerColumns()
{
    return {
        {fld::fTeiCD, 45, u"得意先 ｺｰﾄﾞ番号（数字４桁以内 重複はできません。）"_s, ImeMode::Closed},
        {fld::fTei1, 160, u"提出先名（上）入力（全角３２文字以内）"_s, ImeMode::Hiragana},
        {fld::fTei2, 160, u"提出先名（下）入力（全角３２文字以内）"_s, ImeMode::Hiragana},
        {fld::fAdd1, 160, u"住所１ 入力（全角３２文字以内）"_s},
        {fld::fAdd2, 160, u"住所２ 入力（全角３２文字以内）"_s},
        {fld::fTel1, 90, u"電話１ 入力（半角１５文字以内）"_s},
        {fld::fTel2, 90, u"電話２ 入力（半角１５文字以内）"_s},
        {fld::fYubin, 65, u"郵便番号 入力（999-9999）"_s},
        {fld::fTRitsu, 40, u"単価率 入力（０～３００）％"_s, ImeMode::Closed},
        {fld::fHasu, 85, u"単価率 計算時の端数処理（１‥四捨五入／２‥切り捨て／３‥切り上げ）"_s,
            ImeMode::Closed, roundingTexts()},
        {fld::fCD2, 55, u"グループ ｺｰﾄﾞ番号（数字３桁以内 重複はできません。）"_s},
    };
}

/// The hints of the group grid's columns.
QString groupHint(const db::Field& field)
{
    // Any column other than fCD gets the name hint.
    if (fld::sameField(field.fieldName(), fld::fCD))
        return u"グループ ｺｰﾄﾞ番号（数字３桁以内 重複はできません。）"_s;
    return u"グループ名 入力（全角３２文字以内）"_s;
}

std::vector<ui::GridColumn> groupColumns()
{
    // Only the field and the width are set; the other column settings keep their defaults.
    ui::GridColumn code;
    code.fieldName = QString::fromLatin1(fld::fCD);
    code.width = 45;
    ui::GridColumn name;
    name.fieldName = QString::fromLatin1(fld::fMei);
    name.width = 300;
    return {code, name};
}

/// After a layout file was loaded: hiragana for the columns of `japanese`, off for the rest.
void setInputModes(
    std::vector<ui::GridColumn>& columns, std::initializer_list<const char*> japanese)
{
    // Every column is first set to closed and then reopened by field name, so the input modes
    // follow the fields whatever the loaded file held.
    for (ui::GridColumn& column : columns) {
        column.imeMode = ImeMode::Closed;
        for (const char* field : japanese) {
            if (fld::sameField(column.fieldName, field))
                column.imeMode = ImeMode::Hiragana;
        }
    }
}

/// A new row starts in the code column `field`, wherever the layout put it.
void enterCodeColumn(controls::RecordGrid& grid, const char* field)
{
    // The column is found by name because a saved layout can put it anywhere; if it is missing,
    // the selection is left alone.
    const std::vector<ui::GridColumn>& columns = grid.columns();
    const auto code = std::find_if(columns.begin(), columns.end(),
        [field](const ui::GridColumn& column) { return fld::sameField(column.fieldName, field); });
    if (code != columns.end())
        grid.setSelectedIndex(int(code - columns.begin()));
}

} // namespace

CustomerDialog::CustomerDialog(
    db::Session& masters, const QString& workFolder, const QString& registryFile, QWidget* owner)
    : MasterTableDialog(masters, QString::fromLatin1(model::schema::kMastersAlias),
        QString::fromLatin1(model::schema::kCustomersTable), "FrmTis", u"提出先設定"_s,
        customerColumns(), owner)
    , groups_(masters)
    , workFolder_(workFolder)
    , registryFile_(registryFile)
{
    groups_.setDatabaseName(QString::fromLatin1(model::schema::kMastersAlias));
    groups_.setTableName(QString::fromLatin1(model::schema::kCustomerGroupsTable));
    buildGroupView();
    attachCustomerEvents();
    attachGroupEvents();
    loadLayouts();
    // Must come after attachGroupEvents, which opens groups_, because ApplyGroupView reads the
    // current group; the flag defaults to off.
    groupButton_->setChecked(os::Registry(os::Registry::programSection, registryFile_)
                                 .readBool(QString::fromLatin1(kGroupFlag), false));
    ApplyGroupView();
    showCount();
    resize(900, 520);
}

CustomerDialog::~CustomerDialog()
{
    // The group grid and its source are detached so that neither still points at the group cursor
    // while the dialog is torn down.
    groupGrid_->setDataSource(nullptr);
    groupSource_.setDataSet(nullptr);
}

void CustomerDialog::buildGroupView()
{
    const controls::FormBuilder form(this);
    groupButton_ = form.button("SpGrp", u"グループ表示"_s, [this] { toggleGroupView(); });
    groupButton_->setCheckable(true);
    QPushButton* reset
        = form.button("BtnInit", u"表示を初期状態に戻す"_s, [this] { resetLayouts(); });
    aboveGrid().addWidget(groupButton_);
    aboveGrid().addWidget(reset);
    aboveGrid().addStretch();

    groupPanel_ = form.make<QWidget>("PaGrp");
    groupGrid_ = controls::FormBuilder(groupPanel_).make<controls::RecordGrid>("DBGrd2");
    auto* panelLayout = new QVBoxLayout(groupPanel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(groupGrid_);
    splitter_ = form.make<QSplitter>("Splitter1", Qt::Vertical);
    // The customer grid leaves its row and goes below the group panel in the splitter; stretch
    // factor 1 gives it any extra height.
    gridRow().removeWidget(&grid());
    splitter_->addWidget(groupPanel_);
    splitter_->addWidget(&grid());
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({150, 300});
    gridRow().insertWidget(0, splitter_, 1);
    statusPanels().panel(1).setFixedWidth(280); // room for the grouped count
}

void CustomerDialog::attachCustomerEvents()
{
    db::Table& customers = table();
    ShowAsPickTexts(customers.field(fld::fHasu), roundingTexts());
    // An empty rate is stored as 100; any other text goes in through the string setter.
    customers.field(fld::fTRitsu).events().onSetText = [](db::Field& rate, const QString& text) {
        if (text.isEmpty())
            rate.setAsInteger(100);
        else
            rate.setAsString(text);
    };
    customers.events().onNewRecord = [this](db::Table& t) {
        t.field(fld::fTRitsu).setAsInteger(100);
        // In the group view a new customer takes the current group's code, so it falls within that
        // group's range.
        if (grouped() && !groups_.isEmpty())
            t.field(fld::fCD2).setAsInteger(groups_.field(fld::fCD).asInteger());
    };
    customers.events().afterInsert
        = [this](db::Table&) { enterCodeColumn(grid(), fld::fTeiCD); };
    // A missing group code is stored as 0 instead of null.
    customers.events().beforePost = [](db::Table& t) {
        if (t.field(fld::fCD2).isNull())
            t.field(fld::fCD2).setAsInteger(0);
    };
    // Entering either grid points the shared navigator at that grid's source.
    grid().events().onEnter = [this](ui::DataGrid& g) {
        navigator().setDataSource(&dataSource());
        showHintOf(g.selectedField());
    };
}

void CustomerDialog::attachGroupEvents()
{
    // afterScroll covers moving between groups, and afterPost and afterDelete cover a group whose
    // code changed or that went away; each sets the customer range again.
    groups_.events().afterInsert = [this](db::Table&) { enterCodeColumn(*groupGrid_, fld::fCD); };
    groups_.events().afterScroll = [this](db::DataSet&) { followGroup(); };
    groups_.events().afterPost = [this](db::Table&) { followGroup(); };
    groups_.events().afterDelete = [this](db::Table&) { followGroup(); };
    groups_.open();
    groupSource_.setDataSet(&groups_);
    groupGrid_->setDataSource(&groupSource_);
    groupGrid_->setColumns(groupColumns());
    // Shows the hint of the group column that has the focus in status panel 0.
    const auto showGroupHint = [this](ui::DataGrid& g) {
        if (const db::Field* field = g.selectedField())
            statusPanels().setText(0, groupHint(*field));
    };
    groupGrid_->events().onColEnter = showGroupHint;
    groupGrid_->events().onEnter = [this, showGroupHint](ui::DataGrid& g) {
        navigator().setDataSource(&groupSource_);
        showGroupHint(g);
    };
}

QString CustomerDialog::layoutFile(const char* name) const
{
    return QDir(workFolder_).filePath(QString::fromLatin1(name));
}

void CustomerDialog::loadLayouts()
{
    if (auto columns = ui::LoadGridColumns(layoutFile(kCustomerLayout))) {
        setInputModes(*columns, {fld::fTei1, fld::fTei2, fld::fAdd1, fld::fAdd2});
        // The rounding column gets its pick list again after loading, so it keeps its three
        // choices.
        for (ui::GridColumn& column : *columns)
            if (fld::sameField(column.fieldName, fld::fHasu))
                column.pickList = roundingTexts();
        grid().setColumns(std::move(*columns));
    }
    if (auto columns = ui::LoadGridColumns(layoutFile(kGroupLayout))) {
        setInputModes(*columns, {fld::fMei});
        groupGrid_->setColumns(std::move(*columns));
    }
}

void CustomerDialog::saveLayouts()
{
    os::Registry(os::Registry::programSection, registryFile_)
        .writeBool(QString::fromLatin1(kGroupFlag), grouped());
    ui::SaveGridColumns(layoutFile(kCustomerLayout), grid().columns());
    ui::SaveGridColumns(layoutFile(kGroupLayout), groupGrid_->columns());
}

bool CustomerDialog::grouped() const
{
    return groupButton_->isChecked();
}

// Grouped, the customers follow the current group on the index of their group (ordered by
// code within it); flat, they are all shown in code order.
void CustomerDialog::ApplyGroupView()
{
    db::Table& customers = table();
    // A pending customer edit is posted first, because the index and the range are about to
    // change.
    if (customers.state() != db::DataSet::State::Browse)
        customers.post();
    groupPanel_->setVisible(grouped());
    // A group pane dragged down to zero is reopened at 150, with at least 150 for the customers; a
    // height of 400 gives {150, 250}.
    if (grouped() && splitter_->sizes().constFirst() == 0)
        splitter_->setSizes({150, std::max(splitter_->height() - 150, 150)});
    if (grouped()) {
        customers.setIndexName(u"ix2"_s);
        followGroup();
    } else {
        customers.cancelRange();
        customers.setIndexName(QString());
        customers.first();
    }
}

void CustomerDialog::followGroup()
{
    if (!grouped())
        return;
    // With no groups, the range is set on -1 instead of a group code.
    const int group = groups_.isEmpty() ? -1 : groups_.field(fld::fCD).asInteger();
    table().setRange({group}, {group});
    showCount();
}

void CustomerDialog::toggleGroupView()
{
    ApplyGroupView();
    if (grouped())
        groupGrid_->setFocus();
    else
        grid().setFocus();
    showCount();
}

void CustomerDialog::showCount()
{
    if (!table().active())
        return;
    if (grouped()) {
        // In the group view the count shows the number of groups and the customers in the current
        // range.
        setCountText(u"グループ件数 %1 件／登録件数 %2 件"_s.arg(groups_.recordCount())
                         .arg(table().recordCount()));
    } else {
        MasterTableDialog::showCount();
    }
}

void CustomerDialog::resetLayouts()
{
    // The group layout file is always removed; only when a customer layout existed is it removed
    // too, the user told, and saving on close turned off, so otherwise done writes both layouts
    // again.
    QFile::remove(layoutFile(kGroupLayout));
    if (!QFile::exists(layoutFile(kCustomerLayout)))
        return;
    QFile::remove(layoutFile(kCustomerLayout));
    ui::Messages::warning(
        u"表示を有効にするには一旦画面を閉じてください。"_s, ui::BeepTone::Information);
    layoutReset_ = true;
}

void CustomerDialog::done(int result)
{
    // After a reset nothing is saved, neither the layouts nor the group flag, so the next opening
    // uses the built-in columns.
    if (!layoutReset_)
        saveLayouts();
    groups_.close();
    MasterTableDialog::done(result);
}

} // namespace rova::masters
