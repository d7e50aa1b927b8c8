#pragma once

#include <QObject>

#include <functional>

namespace rova::db {
class DataSet;
}

namespace rova::editor {

/// The guide lists' mouse wheel: wheel down moves to the next row of the list's data set,
/// wheel up to the previous one, while the data set is open. The wheel is used up either way
/// (the list does not scroll on its own).
class WheelRows : public QObject {
public:
    /// Watches `list` (and, for a scroll area, its viewport); `dataSet` names the list's data
    /// set at the time of the wheel (null while it has none).
    static void install(QWidget& list, std::function<db::DataSet*()> dataSet);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WheelRows(QWidget& list, std::function<db::DataSet*()> dataSet);

    std::function<db::DataSet*()> dataSet_;
};

} // namespace rova::editor
