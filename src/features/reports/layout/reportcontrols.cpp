/*
 * Owns a copy of every control in per-kind vectors of unique_ptr, so the raw pointers in
 * ControlRef stay valid as the vectors grow. A name index keeps the first control added under each
 * name, along with its carrier. Each carrier's list holds its controls in order, and bringToFront
 * moves a control to the list's end.
 */
#include "features/reports/layout/reportcontrols.h"

#include <algorithm>

namespace rova::reports {

namespace {

// Labels, shapes and images expose a name field; every grid type is reached through name().
struct NameOf {
    QString operator()(const LayoutLabel* label) const { return label->name; }
    QString operator()(const LayoutShape* shape) const { return shape->name; }
    QString operator()(const LayoutImage* image) const { return image->name; }
    template <typename Grid> QString operator()(const Grid* grid) const { return grid->name(); }
};

LayoutLabel* labelOf(const std::optional<ControlRef>& control)
{
    // Returns null both when there is no control and when the control is not a label.
    LayoutLabel* const* label = control ? std::get_if<LayoutLabel*>(&*control) : nullptr;
    return label ? *label : nullptr;
}

} // namespace

QString nameOf(const ControlRef& control)
{
    return std::visit(NameOf{}, control);
}

template <typename Control>
Control& ReportControls::append(
    std::vector<std::unique_ptr<Control>>& controls, const Control& control, Carrier carrier)
{
    controls.push_back(std::make_unique<Control>(control));
    Control* added = controls.back().get();
    const QString name = nameOf(added);
    // A later control with a name already in use is still owned and carried, but find, label and
    // carrierOf keep returning the first one.
    if (!byName_.contains(name)) {
        byName_.insert(name, added);
        carriers_.insert(name, carrier);
    }
    // Controls without a carrier are kept but belong to no drawing list.
    if (carrier != Carrier::None)
        carriedBy(carrier).push_back(added);
    return *added;
}

LayoutLabel& ReportControls::add(const LayoutLabel& label, Carrier carrier)
{
    return append(labels_, label, carrier);
}

LayoutShape& ReportControls::add(const LayoutShape& shape, Carrier carrier)
{
    return append(shapes_, shape, carrier);
}

LayoutImage& ReportControls::add(const LayoutImage& image, Carrier carrier)
{
    return append(images_, image, carrier);
}

LineGrid& ReportControls::add(const LineGrid& grid, Carrier carrier)
{
    return append(lineGrids_, grid, carrier);
}

DetailGrid& ReportControls::add(const DetailGrid& grid, Carrier carrier)
{
    return append(detailGrids_, grid, carrier);
}

TakeOffGrid& ReportControls::add(const TakeOffGrid& grid, Carrier carrier)
{
    return append(takeOffGrids_, grid, carrier);
}

std::optional<ControlRef> ReportControls::find(const QString& name) const
{
    const auto found = byName_.constFind(name);
    if (found == byName_.constEnd())
        return std::nullopt;
    return *found;
}

LayoutLabel* ReportControls::label(const QString& name)
{
    return labelOf(find(name));
}

const LayoutLabel* ReportControls::label(const QString& name) const
{
    return labelOf(find(name));
}

bool ReportControls::setCaption(const QString& name, const QString& caption)
{
    LayoutLabel* found = label(name);
    if (found)
        found->caption = caption;
    return found != nullptr;
}

std::vector<ControlRef>& ReportControls::carriedBy(Carrier carrier)
{
    // Carriers are numbered from 1, so None must never reach here.
    return carried_[std::size_t(carrier) - 1];
}

const std::vector<ControlRef>& ReportControls::carried(Carrier carrier) const
{
    // None gets a static empty list, so callers can iterate without checking.
    static const std::vector<ControlRef> none;
    return carrier == Carrier::None ? none : carried_[std::size_t(carrier) - 1];
}

Carrier ReportControls::carrierOf(const QString& name) const
{
    return carriers_.value(name, Carrier::None);
}

bool ReportControls::bringToFront(const QString& name)
{
    const Carrier carrier = carrierOf(name);
    const std::optional<ControlRef> control = find(name);
    // Fails for unknown names, which covers the companion names that LayoutStacking tries blindly.
    if (carrier == Carrier::None || !control)
        return false;
    std::vector<ControlRef>& controls = carriedBy(carrier);
    // Matches on the variant, meaning the same alternative type and the same pointer.
    const auto at = std::find(controls.begin(), controls.end(), *control);
    if (at == controls.end())
        return false;
    // Rotating moves the control to the end and keeps the others in order: bringing a to the front
    // of [a, b, c] gives [b, c, a].
    std::rotate(at, at + 1, controls.end());
    return true;
}

QString itemLabelName(int bandPattern, int code)
{
    // For example, band pattern 2 with code 7 gives "KPr2007".
    return QStringLiteral("KPr") + QString::number(bandPattern * 1000 + code);
}

} // namespace rova::reports
