/*
 * Keeps this data source registered with at most one data set and, while enabled, relays that data
 * set's events to the platform callbacks and the Qt signals. setDataSet and the destructor keep
 * the registration in step, while dataSetGone only drops the pointer. stateMayHaveChanged compares
 * the derived state with the last one reported, so a state notice fires only on a real change.
 */
#include "platform/db/datasource.h"

namespace rova::db {

DataSource::DataSource(QObject* parent)
    : QObject(parent)
{
}

DataSource::~DataSource()
{
    // Unregisters from the data set before this object goes away.
    if (dataSet_)
        dataSet_->removeDataSource(this);
}

void DataSource::setDataSet(DataSet* dataSet)
{
    if (dataSet_ == dataSet)
        return;
    if (dataSet_)
        dataSet_->removeDataSource(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->addDataSource(this);
    // Switching data sets can change state() without any event from either set, so the state is
    // checked again here.
    stateMayHaveChanged();
    emit dataSetChanged();
}

void DataSource::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    stateMayHaveChanged();
    if (enabled_) {
        // The null field is the whole-data notice. Events that came while disabled were dropped by
        // dataEvent, so controls re-read everything on re-enable.
        if (auto handler = events_.onDataChange)
            handler(*this, nullptr);
        emit dataSetChanged();
    }
}

DataSet::State DataSource::state() const
{
    return dataSet_ && enabled_ ? dataSet_->state() : DataSet::State::Inactive;
}

void DataSource::stateMayHaveChanged()
{
    const DataSet::State now = state();
    if (now == lastState_)
        return;
    lastState_ = now;
    if (auto handler = events_.onStateChange)
        handler(*this);
    emit stateChanged();
}

void DataSource::dataEvent(DataEvent event, Field* field)
{
    if (!enabled_)
        return;
    switch (event) {
    case DataEvent::StateChange:
        stateMayHaveChanged();
        break;
    case DataEvent::FieldChange:
    case DataEvent::RecordChange:
        if (auto handler = events_.onDataChange)
            handler(*this, field);
        emit dataChanged(field);
        break;
    case DataEvent::DataSetChange:
        if (auto handler = events_.onDataChange)
            handler(*this, nullptr);
        emit dataSetChanged();
        break;
    case DataEvent::UpdateRecord:
        // Loops over a copy, so a handler may add or remove handlers during the loop. A handler
        // removed meanwhile still runs this time.
        for (const auto& entry : std::vector(updateHandlers_))
            entry.second();
        emit updateRecord();
        break;
    }
}

int DataSource::addUpdateHandler(std::function<void()> handler)
{
    updateHandlers_.emplace_back(nextUpdateHandler_, std::move(handler));
    // Ids start at 1 and only grow, so a removed id is not handed out again.
    return nextUpdateHandler_++;
}

void DataSource::removeUpdateHandler(int id)
{
    std::erase_if(updateHandlers_, [id](const auto& entry) { return entry.first == id; });
}

void DataSource::dataSetGone()
{
    // Only clears the pointer. Unlike setDataSet, it does not call back into the data set.
    dataSet_ = nullptr;
    stateMayHaveChanged();
    emit dataSetChanged();
}

} // namespace rova::db
