#pragma once

#include "platform/ui/stringgrid.h"

#include <utility>
#include <vector>

namespace rova::masters {

/// One row of a formula legend: the letter (or "-" for a divider) and what it stands for.
using LegendEntry = std::pair<QString, QString>;

/// The legend `StrGrd1` of a formula master: under the heading "計算式記号" one row per
/// formula letter, the letters in a navy column, their meanings white on green, every row
/// as high as the legend's height shared out, no scroll bars. It never takes the focus, so a
/// click on it leaves the focus in the formula grid.
class FormulaLegend : public ui::StringGrid {
    Q_OBJECT
public:
    explicit FormulaLegend(std::vector<LegendEntry> entries, QWidget* parent = nullptr);

    /// The meaning shown for `letter`; empty when the legend has no such row.
    QString meaning(const QString& letter) const;
    void setMeaning(const QString& letter, const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowOf(const QString& letter) const;
    void fitRows();
};

} // namespace rova::masters
