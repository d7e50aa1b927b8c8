/*
 * Binds a QComboBox to a field as text. Edit text changes mark the link modified, and onUpdateData
 * commits currentText later. A pick from the list writes its item text into the field at once
 * through the link.
 */
#include "dbcombobox.h"

#include "dataediting.h"
#include "fielddatalink.h"

#include "platform/db/field.h"

namespace rova::ui {

DbComboBox::DbComboBox(QWidget* parent)
    : QComboBox(parent)
    , DataControl(static_cast<QWidget&>(*this))
{
    // This calls the class's own setEditable, so the link is in typed-input mode from the start.
    setEditable(true);
    link().events().onDataChange = [this](db::Field* f) { show(f); };
    link().events().onUpdateData = [this](db::Field& f) { f.setText(currentText()); };
    connect(this, &QComboBox::editTextChanged, &link(), &FieldDataLink::setModified);
    connect(this, &QComboBox::activated, this, &DbComboBox::picked);
}

void DbComboBox::setEditable(bool editable)
{
    QComboBox::setEditable(editable);
    // NoInsert keeps typed texts out of the fixed list.
    if (editable)
        setInsertPolicy(NoInsert);
    link().setTypedInput(editable);
    link().reset();
}

void DbComboBox::show(db::Field* f)
{
    const QString text = f ? readSafely<QString>([&] { return f->text(); }, {}) : QString();
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text));
}

void DbComboBox::picked(int index)
{
    // Activations that happen while the link is refreshing are not picks and write nothing.
    if (link().refreshing())
        return;
    const QString text = itemText(index);
    link().write([&](db::Field& f) { f.setText(text); });
}

} // namespace rova::ui
