#pragma once

#include "platform/db/dataset.h"

#include <QObject>

#include <functional>

namespace rova::db {

/// Links a data set to the controls that show it: forwards the data set's events as Qt
/// signals (for grid models and widgets) and as the platform's OnStateChange/OnDataChange
/// callbacks. A disabled data source forwards nothing. A grid model reads `recordCount`, shows
/// rows through `DataSet::RowView` and moves with `moveTo`.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    ~DataSource() override;

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return dataSet_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// The data set's state; Inactive without a data set or while disabled.
    DataSet::State state() const;

    std::function<void(DataSource&)> onStateChange;
    /// `field` is the changed field, or null when the row or the rows changed.
    std::function<void(DataSource&, Field* field)> onDataChange;

    /// Called by the data set.
    void dataEvent(DataEvent event, Field* field);
    void dataSetGone();

signals:
    void stateChanged();
    /// A field of the current row (field set) or the current row (null) changed.
    void dataChanged(rova::db::Field* field);
    /// Rows came, went or changed, or the data set opened or closed: re-read all shown rows.
    void dataSetChanged();
    /// Before a post: controls write their pending edits into the fields.
    void updateRecord();

private:
    void stateMayHaveChanged();

    DataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    DataSet::State lastState_ = DataSet::State::Inactive;
};

} // namespace rova::db
