#pragma once

#include <QWidget>

namespace rova::editor {

/// The material totals page 材料集計 (Tbs4) of the estimate editor: the grid StrGrd1 of the
/// material totals under its column titles. Its figures come with the material totals.
class MaterialTotalsPage : public QWidget {
    Q_OBJECT
public:
    MaterialTotalsPage();
};

} // namespace rova::editor
