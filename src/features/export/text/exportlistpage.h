#pragma once

#include "features/export/text/estimateexportchoices.h"

#include <QWidget>

namespace rova::ui {
class StringGrid;
}

namespace rova::exports {

/// One page of an export dialog: the source list (label; the field hidden beside it) and the
/// output list (position, label; the field hidden) in output order. A double click in the
/// source list adds its item, one in the output list deletes the row; a row of the output list
/// dragged by its position cell to another row moves there. The output list never has fewer
/// than one row: an empty list keeps one row without label and field, numbered 1.
class ExportListPage : public QWidget {
    Q_OBJECT
public:
    /// The names of the page's grids and of the labels above them.
    struct Names {
        const char* sourceLabel;
        const char* source;
        const char* outputLabel;
        const char* output;
    };
    /// The labels above the lists say `sourceCaption` and `outputCaption`. `stripLabels`:
    /// labels added to the output list lose their spaces.
    ExportListPage(Names names, const QString& sourceCaption, const QString& outputCaption,
        bool stripLabels, QWidget* parent = nullptr);

    void setSourceItems(const QList<ExportItem>& items);
    void setOutputItems(const QList<ExportItem>& items);
    QList<ExportItem> outputItems() const;

    /// Adds the current item of the source list at the end (into the one empty row when the
    /// list has nothing else); nothing when its field is in the list already.
    void addCurrent();
    /// Deletes the current row of the output list (empties it when it is the only one).
    void deleteCurrent();
    /// True when the first row of the output list has a label: 項目削除 is offered.
    bool canDelete() const;

    ui::StringGrid& sourceGrid() const { return *source_; }
    ui::StringGrid& outputGrid() const { return *output_; }

signals:
    /// The output list changed (an item added, deleted or moved).
    void outputChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void renumber();
    void moveRow(int from, int to);
    int rowAt(const QPoint& viewportPosition) const;

    ui::StringGrid* source_;
    ui::StringGrid* output_;
    bool stripLabels_;
    int dragRow_ = -1;
};

} // namespace rova::exports
