#pragma once

#include <QStringList>

namespace rova::ui {
class DataGrid;
}

namespace rova::test {

/// The texts a data grid does not show whole, each as "field:text": column titles wider than
/// their column, and cells of its rows that show "###" or are cut. Hidden columns are passed
/// over.
QStringList cutTexts(const ui::DataGrid& grid);

} // namespace rova::test
