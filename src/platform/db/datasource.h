#pragma once

#include "platform/db/dataset.h"

#include <QObject>

#include <functional>
#include <vector>

namespace rova::db {

class DataSource;

/// The platform's callbacks of a data source.
struct DataSourceEvents {
    std::function<void(DataSource&)> onStateChange;
    /// `field` is the changed field, or null when the row or the rows changed.
    std::function<void(DataSource&, Field* field)> onDataChange;
};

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

    /// The OnStateChange/OnDataChange callbacks; assign and detach handlers through this.
    DataSourceEvents& events() { return events_; }

    /// Registers what a control runs before a post to write its pending edit into the
    /// fields (a grid's cell editor, an edit box); an exception from it stops the post with
    /// the row still in edit. Runs only while the data source is enabled.
    int addUpdateHandler(std::function<void()> handler);
    void removeUpdateHandler(int id);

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

    DataSourceEvents events_;
    DataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    DataSet::State lastState_ = DataSet::State::Inactive;
    std::vector<std::pair<int, std::function<void()>>> updateHandlers_;
    int nextUpdateHandler_ = 1;
};

} // namespace rova::db
