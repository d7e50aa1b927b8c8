/*
 * Keeps an in-memory copy of a data source's rows as key values with their shown texts, and maps
 * between a field's value and an entry index. Every setter and every data-source notification
 * calls reload, which rebuilds the whole list and then emits changed. Field and data-set reads go
 * through readSafely, with an empty list or value as the fallback it is given. writeKey writes a
 * chosen entry's key into a field through a FieldDataLink.
 */
#include "lookuplist.h"

#include "dataediting.h"
#include "fielddatalink.h"

#include "platform/db/datasource.h"
#include "platform/db/field.h"

namespace rova::ui {

namespace {

std::vector<LookupList::Entry> readEntries(
    db::DataSet& set, const QString& keyField, const QStringList& listFields)
{
    std::vector<LookupList::Entry> entries;
    const db::Field* key = set.findField(keyField);
    std::vector<const db::Field*> shown;
    for (const QString& name : listFields)
        shown.push_back(set.findField(name));
    const int rows = set.recordCount();
    for (int row = 0; row < rows; ++row) {
        db::DataSet::RowView view(set, row);
        if (!view.valid())
            continue;
        LookupList::Entry entry;
        if (key)
            entry.key = key->value();
        for (const db::Field* f : shown)
            entry.texts << (f ? f->displayText() : QString());
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace

LookupList::LookupList(QObject* parent)
    : QObject(parent)
{
}

void LookupList::setListSource(db::DataSource* source)
{
    // The old source's connections to this list are dropped first, so a replaced source no longer
    // triggers reloads.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source)
        followDataSource(*source, this, &LookupList::reload);
    reload();
}

void LookupList::setKeyField(const QString& fieldName)
{
    keyField_ = fieldName;
    reload();
}

void LookupList::setListField(const QString& fieldNames)
{
    listFields_ = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    reload();
}

void LookupList::reload()
{
    entries_.clear();
    db::DataSet* set = activeDataSet(source_);
    // With no key field, no entries are read, but changed is still emitted.
    if (set && !keyField_.isEmpty())
        entries_ = readSafely<std::vector<Entry>>(
            [&] { return readEntries(*set, keyField_, listFields_); }, {});
    emit changed();
}

int LookupList::indexOfValue(const db::Field& field) const
{
    const db::Value value = readSafely<db::Value>([&] { return field.value(); }, {});
    if (db::isNull(value))
        return -1;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const db::Value key
            = readSafely<db::Value>([&] { return field.toStored(entries_[i].key); }, {});
        if (key == value)
            return int(i);
    }
    return -1;
}

QString LookupList::text(int index) const
{
    if (index < 0 || index >= int(entries_.size()) || entries_[size_t(index)].texts.isEmpty())
        return {};
    return entries_[size_t(index)].texts.first();
}

bool LookupList::writeKey(FieldDataLink& link, int index) const
{
    // An index of -1 or one past the end, for example after a reload shrank the list, resets the
    // link and writes nothing.
    if (index < 0 || index >= int(entries_.size())) {
        link.reset();
        return false;
    }
    const db::Value key = entries_[size_t(index)].key;
    return link.write([&](db::Field& f) { f.setValue(key); });
}

} // namespace rova::ui
