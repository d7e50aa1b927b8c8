#pragma once

#include <QString>

#include <vector>

namespace rova::reports {

class ReportControls;

/// The stacking list of a layout load: one entry per control made from a layout record, the
/// key band kind * 1000 + the record's stacking order. Applied once every control exists, it
/// puts the controls of each carrier into key order (the first entry in that order stays where
/// it was made), each followed by its "B" and "C" companions.
class LayoutStacking {
public:
    void add(int band, int stackingOrder, const QString& name);
    void apply(ReportControls& form) const;

private:
    struct Entry {
        QString key; ///< IntToStr(band * 1000 + order) followed by the name
        QString name;
    };
    std::vector<Entry> entries_;
};

} // namespace rova::reports
