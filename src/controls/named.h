#pragma once

#include <QAnyStringView>

namespace rova::controls {

/// Gives `widget` its name (the design's component name, by which tests, screenshots and
/// docs/names.md find it) and hands it back, so a widget is made and named in one expression:
/// `auto* tree = named(new QTreeWidget, "Tree1");`.
template <class W> W* named(W* widget, QAnyStringView name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace rova::controls
