#pragma once

#include "features/reports/layout/layoutloadoptions.h"
#include "features/reports/layout/layoutstacking.h"
#include "formats/reportlayout.h"

#include <QString>

namespace rova::reports {

class LayoutPlacement;
class ReportControls;
struct LayoutLabel;

/// Turns the records of a layout into controls of a report form, named as reports find them:
/// "KPr" + band + (pattern * 1000 + code) [+ suffix] for item labels (caption " ", which never
/// prints, until the report fills it; codes 7 to 9 take the title texts of the print title
/// kind; codes 29 and 30, and split decimals, get their "C" and "B" companions), "LPr", "SPr",
/// "IPr", "GPr", "MPr", "HPr" + band + pattern + a running number for the others. Each control
/// goes onto its carrier (LayoutPlacement) and into the stacking list. Pictures load from the
/// layout's folder only (LayoutPictureFile); the placeholder of picture item 293 becomes an
/// empty picture named "I" + its name's characters 2 to 8.
///
/// Two item labels of one name (same band, pattern and code, no suffix) are refused: the load
/// fails with a message naming the label.
class LayoutControlBuilder {
public:
    explicit LayoutControlBuilder(LayoutLoadOptions options);

    void build(const formats::ReportLayout& layout, const LayoutPlacement& placement,
        ReportControls& form);
    /// The stacking list of the controls built.
    const LayoutStacking& stacking() const { return stacking_; }

private:
    QString nextName(const char* prefix, const formats::LayoutPlace& place);
    void addShapes(const formats::ReportLayout& layout, ReportControls& form);
    void addPictures(const formats::ReportLayout& layout, ReportControls& form);
    void addFreeLabels(const formats::ReportLayout& layout, ReportControls& form);
    void addItemLabels(const formats::ReportLayout& layout, ReportControls& form);
    void addWithCompanions(const formats::ReportLayout& layout,
        const formats::LayoutItemLabel& record, const LayoutLabel& label,
        ReportControls& form) const;
    void addRuledGrids(const formats::ReportLayout& layout, ReportControls& form);
    void addDetailGrids(const formats::ReportLayout& layout, ReportControls& form);
    void addTakeOffGrids(const formats::ReportLayout& layout, ReportControls& form);
    void stack(const formats::LayoutPlace& place, const QString& name);

    LayoutLoadOptions options_;
    const LayoutPlacement* placement_ = nullptr;
    LayoutStacking stacking_;
    int counter_ = 0;
};

} // namespace rova::reports
