/*
 * Binds a control to a data source and a field name through the FieldDataLink created with the
 * control. Every accessor forwards to that link.
 */
#include "datacontrol.h"

#include "fielddatalink.h"

namespace rova::ui {

DataControl::DataControl(QWidget& control)
    : link_(new FieldDataLink(control))
{
}

void DataControl::setDataSource(db::DataSource* source)
{
    link_->setDataSource(source);
}

db::DataSource* DataControl::dataSource() const
{
    return link_->dataSource();
}

void DataControl::setDataField(const QString& fieldName)
{
    link_->setFieldName(fieldName);
}

const QString& DataControl::dataField() const
{
    return link_->fieldName();
}

db::Field* DataControl::field() const
{
    return link_->field();
}

} // namespace rova::ui
