/*
 * Works like the lookup combo box but with a QListWidget: each change of the lookup list refills
 * the lines. Changing the current row writes that entry's key through the link.
 */
#include "dblookuplistbox.h"

#include "fielddatalink.h"
#include "lookuplist.h"

#include "platform/db/field.h"

namespace rova::ui {

DbLookupListBox::DbLookupListBox(QWidget* parent)
    : QListWidget(parent)
    , DataControl(static_cast<QWidget&>(*this))
    , LookupControl(static_cast<QObject&>(*this))
{
    link().events().onDataChange = [this](db::Field* f) { show(f); };
    connect(&lookup(), &LookupList::changed, this, &DbLookupListBox::fill);
    connect(this, &QListWidget::currentRowChanged, this, &DbLookupListBox::chosen);
}

void DbLookupListBox::fill()
{
    {
        QSignalBlocker block(this);
        clear();
        for (const LookupList::Entry& entry : lookup().entries())
            addItem(entry.texts.join(QLatin1Char(' ')));
    }
    // The link is reset only when this fill does not happen inside a refresh, so the matching line
    // becomes current again.
    if (!link().refreshing())
        link().reset();
}

void DbLookupListBox::show(db::Field* f)
{
    setCurrentRow(f ? lookup().indexOfValue(*f) : -1);
}

void DbLookupListBox::chosen(int row)
{
    // Row changes made by show during a refresh, and -1 when nothing is current, write nothing.
    if (!link().refreshing() && row >= 0)
        lookup().writeKey(link(), row);
}

} // namespace rova::ui
