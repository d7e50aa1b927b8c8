/*
 * Fills the combo from the LookupList entries each time the list changes, then resets the link so
 * that the entry matching the field's key is selected. A pick hands its index to
 * LookupList::writeKey, which writes the key through the link.
 */
#include "dblookupcombobox.h"

#include "fielddatalink.h"
#include "lookuplist.h"

#include "platform/db/field.h"

namespace rova::ui {

DbLookupComboBox::DbLookupComboBox(QWidget* parent)
    : QComboBox(parent)
    , DataControl(static_cast<QWidget&>(*this))
    , LookupControl(static_cast<QObject&>(*this))
{
    link().events().onDataChange = [this](db::Field* f) { show(f); };
    connect(&lookup(), &LookupList::changed, this, &DbLookupComboBox::fill);
    connect(this, &QComboBox::activated, this, &DbLookupComboBox::picked);
}

void DbLookupComboBox::fill()
{
    // Read first: when the fill happens during a link refresh, no second reset is started from
    // here.
    const bool refreshing = link().refreshing();
    // Signals are blocked while refilling so that clear and addItem do not report selection
    // changes.
    QSignalBlocker block(this);
    clear();
    for (const LookupList::Entry& entry : lookup().entries()) {
        addItem(entry.texts.value(0));
        setItemData(count() - 1, entry.texts.join(QLatin1Char(' ')), Qt::ToolTipRole);
    }
    if (!refreshing)
        link().reset();
}

void DbLookupComboBox::show(db::Field* f)
{
    // An index of -1, for no field or a key found in no entry, leaves the box empty.
    setCurrentIndex(f ? lookup().indexOfValue(*f) : -1);
}

void DbLookupComboBox::picked(int index)
{
    if (!link().refreshing())
        lookup().writeKey(link(), index);
}

} // namespace rova::ui
