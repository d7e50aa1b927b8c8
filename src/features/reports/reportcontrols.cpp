/*
 * Keeps the controls a layout places, each kind in its own vector of unique_ptr, and indexes the
 * labels by name in a hash that points into that vector. Because each control lives on the heap,
 * the reference add returns and the hash's pointers stay valid as later controls are appended.
 * Only labels can be looked up by name.
 */
#include "features/reports/reportcontrols.h"

namespace rova::reports {

namespace {

template <typename Control>
Control& append(std::vector<std::unique_ptr<Control>>& controls, const Control& control)
{
    // The control is copied to the heap, so the caller's object can go away after add returns.
    controls.push_back(std::make_unique<Control>(control));
    return *controls.back();
}

} // namespace

LayoutLabel& ReportControls::add(const LayoutLabel& label)
{
    LayoutLabel& added = append(labels_, label);
    // The first label with a given name stays the one found by name. Later labels with that name
    // are still kept and drawn through labels() but are never found by name.
    if (!labelsByName_.contains(label.name))
        labelsByName_.insert(label.name, &added);
    return added;
}

LayoutShape& ReportControls::add(const LayoutShape& shape)
{
    return append(shapes_, shape);
}

LayoutImage& ReportControls::add(const LayoutImage& image)
{
    return append(images_, image);
}

LineGrid& ReportControls::add(const LineGrid& grid)
{
    return append(lineGrids_, grid);
}

DetailGrid& ReportControls::add(const DetailGrid& grid)
{
    return append(detailGrids_, grid);
}

TakeOffGrid& ReportControls::add(const TakeOffGrid& grid)
{
    return append(takeOffGrids_, grid);
}

LayoutLabel* ReportControls::label(const QString& name)
{
    return labelsByName_.value(name, nullptr);
}

const LayoutLabel* ReportControls::label(const QString& name) const
{
    return labelsByName_.value(name, nullptr);
}

bool ReportControls::setCaption(const QString& name, const QString& caption)
{
    LayoutLabel* found = label(name);
    if (found)
        found->caption = caption;
    return found != nullptr;
}

QString itemLabelName(int bandPattern, int code)
{
    // For example, band-and-pattern 10 and code 5 give 10 * 1000 + 5 = 10005, which makes
    // "KPr10005".
    return QStringLiteral("KPr") + QString::number(bandPattern * 1000 + code);
}

} // namespace rova::reports
