/*
 * A picker that lists units or item kinds in a grid and writes the chosen row's key into the
 * current item. The constructor remembers the item's field value and moves the list to the row
 * holding that value. pick() puts a browsing item into edit and sets the field, and reject() puts
 * the remembered value back when the item is in edit.
 */
#include "features/masters/items/itempickdialog.h"

#include "controls/formbuilder.h"
#include "controls/recordgrid.h"
#include "model/schema/fieldnames.h"
#include "platform/db/datasource.h"
#include "platform/db/table.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

constexpr int kCodeWidth = 48;
constexpr int kNameWidth = 160;

} // namespace

const char* ItemPickDialog::fieldOf(Column column)
{
    return column == Column::Unit ? fld::fTani : fld::fHinsyu;
}

ItemPickDialog::ItemPickDialog(db::Table& items, db::Table& list, Column column, QWidget* owner)
    : QDialog(owner)
    , items_(items)
    , list_(list)
    , column_(column)
    , source_(new db::DataSource(this))
{
    const controls::FormBuilder form(
        this, "FrmSel1", column == Column::Unit ? u"単位選択"_s : u"品種選択"_s);
    const db::Field& value = items_.field(fieldOf(column));
    // A unit is remembered as text and a kind as an integer; a null kind is remembered as 0, and
    // that is what Cancel writes back.
    if (column == Column::Unit)
        saved_ = value.asString();
    else
        saved_ = value.isNull() ? 0 : value.asInteger();
    source_->setDataSet(&list_);
    grid_ = form.make<controls::RecordGrid>("DBLook1");
    grid_->setOptions(ui::DataGridOption::RowSelect | ui::DataGridOption::AlwaysShowSelection
        | ui::DataGridOption::ColLines);
    grid_->setDataSource(source_);
    ui::GridColumn code;
    // The code column shows fCode for units and fCD for kinds. The key written back differs: fMei
    // for units and fCD for kinds, as keyField gives.
    code.fieldName = QString::fromLatin1(column == Column::Unit ? fld::fCode : fld::fCD);
    code.width = kCodeWidth;
    ui::GridColumn name;
    name.fieldName = QString::fromLatin1(fld::fMei);
    name.width = kNameWidth;
    grid_->setColumns({code, name});
    grid_->events().onDblClick = [this](ui::DataGrid&) { pick(); };
    // Preselects the list row whose key equals the item's current value. This is skipped when the
    // item has no value or the list is empty, and then the list's current row is left as it was.
    if (!value.isNull() && !list_.isEmpty())
        list_.locate(QString::fromLatin1(keyField()), {value.value()});
    const auto buttons = form.okCancel("BtOK", "BtCancel", [this] { pick(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    setFixedSize(kCodeWidth + kNameWidth + 60, 320);
}

ItemPickDialog::~ItemPickDialog()
{
    // Detaches the grid from the data source before the dialog's child widgets are torn down.
    grid_->setDataSource(nullptr);
}

// Units are kept by name, kinds by code.
const char* ItemPickDialog::keyField() const
{
    return column_ == Column::Unit ? fld::fMei : fld::fCD;
}

void ItemPickDialog::pick()
{
    // An empty list has nothing to write, so the dialog stays open.
    if (list_.isEmpty())
        return;
    if (items_.state() == db::DataSet::State::Browse)
        items_.edit();
    items_.field(fieldOf(column_)).setValue(list_.field(keyField()).value());
    accept();
}

void ItemPickDialog::reject()
{
    // Only an item in edit gets its value restored; the picker only writes into an item when it
    // accepts.
    if (items_.isEditing()) {
        db::Field& field = items_.field(fieldOf(column_));
        if (column_ == Column::Unit)
            field.setAsString(saved_.toString());
        else
            field.setAsInteger(saved_.toInt());
    }
    QDialog::reject();
}

} // namespace rova::masters
