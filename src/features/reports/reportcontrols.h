#pragma once

#include "features/reports/detailgrid.h"
#include "features/reports/layoutimage.h"
#include "features/reports/layoutlabel.h"
#include "features/reports/layoutshape.h"
#include "features/reports/linegrid.h"
#include "features/reports/takeoffgrid.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace rova::reports {

/// The controls a layout placed on a report form, kept in the order they were added and found
/// by name, and the run's cancel flag (the form's `Tag`: 0 running, 1 cancelled, 4 print asked
/// from the preview). While the flag is set no drawing routine touches a canvas.
class ReportControls {
public:
    int cancelTag() const { return cancelTag_; }
    void setCancelTag(int tag) { cancelTag_ = tag; }
    bool cancelled() const { return cancelTag_ != 0; }

    /// Adds a control; a control of the same kind and name replaces nothing, the first one is
    /// the one found by name.
    LayoutLabel& add(const LayoutLabel& label);
    LayoutShape& add(const LayoutShape& shape);
    LayoutImage& add(const LayoutImage& image);
    LineGrid& add(const LineGrid& grid);
    DetailGrid& add(const DetailGrid& grid);
    TakeOffGrid& add(const TakeOffGrid& grid);

    /// The label named `name`; nullptr when the layout has none.
    LayoutLabel* label(const QString& name);
    const LayoutLabel* label(const QString& name) const;
    /// Sets the caption of the label `name` when it exists; true when it does.
    bool setCaption(const QString& name, const QString& caption);

    const std::vector<std::unique_ptr<LayoutLabel>>& labels() const { return labels_; }
    const std::vector<std::unique_ptr<LayoutShape>>& shapes() const { return shapes_; }
    const std::vector<std::unique_ptr<LayoutImage>>& images() const { return images_; }
    const std::vector<std::unique_ptr<LineGrid>>& lineGrids() const { return lineGrids_; }
    const std::vector<std::unique_ptr<DetailGrid>>& detailGrids() const { return detailGrids_; }
    const std::vector<std::unique_ptr<TakeOffGrid>>& takeOffGrids() const { return takeOffGrids_; }

private:
    int cancelTag_ = 0;
    std::vector<std::unique_ptr<LayoutLabel>> labels_;
    QHash<QString, LayoutLabel*> labelsByName_;
    std::vector<std::unique_ptr<LayoutShape>> shapes_;
    std::vector<std::unique_ptr<LayoutImage>> images_;
    std::vector<std::unique_ptr<LineGrid>> lineGrids_;
    std::vector<std::unique_ptr<DetailGrid>> detailGrids_;
    std::vector<std::unique_ptr<TakeOffGrid>> takeOffGrids_;
};

/// The name of the item label of `code` in band-and-pattern `bandPattern` (band kind * 10 +
/// pattern): "KPr" + (bandPattern * 1000 + code), so item 027 of band 2, pattern 1 is
/// "KPr21027".
QString itemLabelName(int bandPattern, int code);

} // namespace rova::reports
