#pragma once

#include "features/masters/estimatelist/estimatelistmodel.h"

#include <QTableView>

#include <vector>

class QToolButton;

namespace rova::masters {

/// The estimate list's grid (`StrGrd1`): the rows of an EstimateListModel under a header whose
/// titles are buttons (`SpBtn1` … `SpBtn13`) that sort their column. A click in column 0 marks
/// rows (Ctrl adds one, Shift the rows from the last marked one); a click elsewhere clears the
/// marks.
class EstimateListGrid : public QTableView {
    Q_OBJECT
public:
    explicit EstimateListGrid(EstimateListModel& model, QWidget* parent = nullptr);

    /// The header button of `column` (1 to 13).
    QToolButton* headerButton(int column) const { return headerButtons_[std::size_t(column)]; }
    /// The current row, -1 when there is none.
    int currentListRow() const;
    /// Clears the marks and the anchor (after the rows were listed again).
    void forgetMarks();
    /// Widens the columns of dates (提出日, 作成日, 修正日, 印刷日) where they are too narrow to
    /// show a date whole in the grid's font.
    void showDatesWhole();

signals:
    void headerClicked(int column);
    void openRequested();
    void deleteRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void makeHeaderButtons();
    void placeHeaderButtons();
    void markClicked(int row, Qt::KeyboardModifiers modifiers);
    void clearMarks();

    EstimateListModel& model_;
    std::vector<QToolButton*> headerButtons_;
    int anchor_ = -1; ///< the row of the last mark click
};

} // namespace rova::masters
