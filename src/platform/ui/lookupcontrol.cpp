/*
 * Creates the control's LookupList as a QObject child of the owner, so the owner deletes it, and
 * passes each list setting on to it unchanged.
 */
#include "lookupcontrol.h"

#include "lookuplist.h"

namespace rova::ui {

LookupControl::LookupControl(QObject& owner)
    : lookup_(new LookupList(&owner))
{
}

void LookupControl::setListSource(db::DataSource* source)
{
    lookup_->setListSource(source);
}

void LookupControl::setKeyField(const QString& fieldName)
{
    lookup_->setKeyField(fieldName);
}

void LookupControl::setListField(const QString& fieldNames)
{
    lookup_->setListField(fieldNames);
}

} // namespace rova::ui
