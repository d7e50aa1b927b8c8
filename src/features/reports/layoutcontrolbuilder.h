#pragma once

#include "formats/reportlayout.h"

#include <QString>

namespace rova::reports {

class ReportControls;

/// Turns the records of a layout into controls of a report form, named as reports find them:
/// "KPr" + band + (pattern * 1000 + code) [+ suffix] for item labels (caption " ", which never
/// prints, until the report fills it; codes 7 to 9 take the title texts of the print title
/// kind), "LPr", "SPr", "IPr", "GPr", "MPr", "HPr" + band + pattern + a running number for the
/// others. Positions stay relative to the band, except that controls of the column heading
/// (band kind 4) move below the page header, whose carrier they share. Pictures load from the
/// layout's folder only (LayoutPictureFile); the placeholder of picture item 293 becomes an
/// empty picture named "I" + its name's characters 2 to 8.
class LayoutControlBuilder {
public:
    /// `printTitleKind` is the estimate's `fPHyo` (1 estimate, 2 invoice, 3 other; 0 none);
    /// `designDpi` the screen resolution old layouts were designed at (96 or 120).
    LayoutControlBuilder(QString layoutFolder, int printTitleKind, int designDpi = 96);

    void build(const formats::ReportLayout& layout, ReportControls& form);

private:
    QString nextName(const char* prefix, const formats::LayoutPlace& place);
    double headingOffset(
        const formats::ReportLayout& layout, const formats::LayoutPlace& place) const;
    void addShapes(const formats::ReportLayout& layout, ReportControls& form);
    void addPictures(const formats::ReportLayout& layout, ReportControls& form);
    void addFreeLabels(const formats::ReportLayout& layout, ReportControls& form);
    void addItemLabels(const formats::ReportLayout& layout, ReportControls& form);
    void addRuledGrids(const formats::ReportLayout& layout, ReportControls& form);
    void addDetailGrids(const formats::ReportLayout& layout, ReportControls& form);
    void addTakeOffGrids(const formats::ReportLayout& layout, ReportControls& form);

    QString layoutFolder_;
    int printTitleKind_;
    int designDpi_;
    int counter_ = 0;
};

} // namespace rova::reports
