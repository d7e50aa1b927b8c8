#include "dblookuplistbox.h"

#include "fielddatalink.h"
#include "lookuplist.h"

#include "platform/db/field.h"

namespace rova::ui {

DbLookupListBox::DbLookupListBox(QWidget* parent)
    : QListWidget(parent)
    , DataControl(static_cast<QWidget&>(*this))
    , lookup_(new LookupList(this))
{
    link().onDataChange = [this](db::Field* f) { show(f); };
    connect(lookup_, &LookupList::changed, this, &DbLookupListBox::fill);
    connect(this, &QListWidget::currentRowChanged, this, &DbLookupListBox::chosen);
}

void DbLookupListBox::setListSource(db::DataSource* source)
{
    lookup_->setListSource(source);
}

void DbLookupListBox::setKeyField(const QString& fieldName)
{
    lookup_->setKeyField(fieldName);
}

void DbLookupListBox::setListField(const QString& fieldNames)
{
    lookup_->setListField(fieldNames);
}

void DbLookupListBox::fill()
{
    {
        QSignalBlocker block(this);
        clear();
        for (const LookupList::Entry& entry : lookup_->entries())
            addItem(entry.texts.join(QLatin1Char(' ')));
    }
    if (!link().refreshing())
        link().reset();
}

void DbLookupListBox::show(db::Field* f)
{
    setCurrentRow(f ? lookup_->indexOfValue(*f) : -1);
}

void DbLookupListBox::chosen(int row)
{
    if (!link().refreshing() && row >= 0)
        lookup_->writeKey(link(), row);
}

} // namespace rova::ui
