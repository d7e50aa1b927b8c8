#pragma once

#include "features/reports/layout/detailgrid.h"
#include "features/reports/layout/layoutimage.h"
#include "features/reports/layout/layoutlabel.h"
#include "features/reports/layout/layoutshape.h"
#include "features/reports/layout/linegrid.h"
#include "features/reports/layout/takeoffgrid.h"

#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace rova::reports {

/// What carries a layout control on the report form, and so when it is drawn: the page header
/// band (`QRBand1`: band kinds 1 and 4), the detail band (`QRBand2`: band kinds 2 and 3) or the
/// page itself (`QR0`: grids that belong to the whole page). A control without a carrier
/// belongs to the form alone and is never drawn.
enum class Carrier { None = 0, PageHeader, DetailBand, Page };

/// One control of any kind, as a carrier lists it.
using ControlRef
    = std::variant<LayoutLabel*, LayoutShape*, LayoutImage*, LineGrid*, DetailGrid*, TakeOffGrid*>;

/// The name of the control `control` refers to.
QString nameOf(const ControlRef& control);

/// The controls a layout placed on a report form, kept by kind in the order they were added,
/// found by name, and listed per carrier in drawing order (first drawn first, as stacked), with
/// the run's cancel flag (the form's `Tag`: 0 running, 1 cancelled, 4 print asked from the
/// preview). While the flag is set no drawing routine touches a canvas.
class ReportControls {
public:
    int cancelTag() const { return cancelTag_; }
    void setCancelTag(int tag) { cancelTag_ = tag; }
    bool cancelled() const { return cancelTag_ != 0; }

    /// Adds a control on `carrier`, on top of those it carries already. A control of a name
    /// taken already replaces nothing: the first one is the one found by name.
    LayoutLabel& add(const LayoutLabel& label, Carrier carrier = Carrier::None);
    LayoutShape& add(const LayoutShape& shape, Carrier carrier = Carrier::None);
    LayoutImage& add(const LayoutImage& image, Carrier carrier = Carrier::None);
    LineGrid& add(const LineGrid& grid, Carrier carrier = Carrier::None);
    DetailGrid& add(const DetailGrid& grid, Carrier carrier = Carrier::None);
    TakeOffGrid& add(const TakeOffGrid& grid, Carrier carrier = Carrier::None);

    /// The control named `name` of any kind; empty when the layout has none.
    std::optional<ControlRef> find(const QString& name) const;
    bool contains(const QString& name) const { return byName_.contains(name); }
    /// The label named `name`; nullptr when the layout has none.
    LayoutLabel* label(const QString& name);
    const LayoutLabel* label(const QString& name) const;
    /// Sets the caption of the label `name` when it exists; true when it does.
    bool setCaption(const QString& name, const QString& caption);

    /// The controls `carrier` carries, bottom first (the order they are drawn in).
    const std::vector<ControlRef>& carried(Carrier carrier) const;
    /// The carrier of the control `name`; Carrier::None for a control without one or no
    /// control of that name.
    Carrier carrierOf(const QString& name) const;
    /// Puts the control `name` on top of the others of its carrier; false when it has none.
    bool bringToFront(const QString& name);

    const std::vector<std::unique_ptr<LayoutLabel>>& labels() const { return labels_; }
    const std::vector<std::unique_ptr<LayoutShape>>& shapes() const { return shapes_; }
    const std::vector<std::unique_ptr<LayoutImage>>& images() const { return images_; }
    const std::vector<std::unique_ptr<LineGrid>>& lineGrids() const { return lineGrids_; }
    const std::vector<std::unique_ptr<DetailGrid>>& detailGrids() const { return detailGrids_; }
    const std::vector<std::unique_ptr<TakeOffGrid>>& takeOffGrids() const { return takeOffGrids_; }

private:
    template <typename Control>
    Control& append(
        std::vector<std::unique_ptr<Control>>& controls, const Control& control, Carrier carrier);
    std::vector<ControlRef>& carriedBy(Carrier carrier);

    int cancelTag_ = 0;
    std::vector<std::unique_ptr<LayoutLabel>> labels_;
    std::vector<std::unique_ptr<LayoutShape>> shapes_;
    std::vector<std::unique_ptr<LayoutImage>> images_;
    std::vector<std::unique_ptr<LineGrid>> lineGrids_;
    std::vector<std::unique_ptr<DetailGrid>> detailGrids_;
    std::vector<std::unique_ptr<TakeOffGrid>> takeOffGrids_;
    QHash<QString, ControlRef> byName_;
    QHash<QString, Carrier> carriers_;
    /// Controls by carrier (index Carrier - 1), bottom first.
    std::array<std::vector<ControlRef>, 3> carried_;
};

/// The name of the item label of `code` in band-and-pattern `bandPattern` (band kind * 10 +
/// pattern): "KPr" + (bandPattern * 1000 + code), so item 027 of band 2, pattern 1 is
/// "KPr21027".
QString itemLabelName(int bandPattern, int code);

} // namespace rova::reports
