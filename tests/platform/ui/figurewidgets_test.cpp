// The boxes, labels and table columns that show figures keep room for the widest figure they
// are fitted to in whatever font and frame they have, and show a wider figure as "###", never
// the digits that fit.

#include "platform/ui/celltext.h"
#include "platform/ui/figurearea.h"
#include "platform/ui/figurebox.h"
#include "platform/ui/figurelabel.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QTableWidget>
#include <QWidget>

using namespace rova;

namespace {

const QString kWidest = QStringLiteral("-9,999,999,999");
const QString kTooWide = QStringLiteral("-99,999,999,999,999,999,999");

/// A figure widget on a form frozen at the narrowest size its layout allows (as a row of boxes
/// squeezed by its window), in a font of `points` points, framed by a style sheet or not.
template <class Figure> struct FrozenForm {
    FrozenForm(int points, bool styled)
    {
        QFont font = form.font();
        font.setPointSize(points);
        form.setFont(font);
        figure = new Figure(&form);
        if (styled)
            figure->setStyleSheet(QStringLiteral("color: white; background: blue; border: 3px solid"));
        figure->fitTo(kWidest);
        auto* layout = new QHBoxLayout(&form);
        layout->addWidget(figure);
        form.setFixedSize(form.minimumSizeHint());
        form.show();
        QApplication::processEvents();
    }

    QWidget form;
    Figure* figure;
};

/// How `figure` draws `text`; saved as a picture when asked.
template <class Figure> QImage drawn(Figure& figure, const QString& text)
{
    figure.setText(text);
    test::screenshotIfAsked(figure, QStringLiteral("figure-") + text);
    return figure.grab().toImage();
}

template <class Figure> void expectWholeThenMarks()
{
    for (const int points : {9, 16, 24}) {
        for (const bool styled : {false, true}) {
            SCOPED_TRACE(testing::Message() << points << " points, styled " << styled);
            FrozenForm<Figure> shown(points, styled);
            Figure& figure = *shown.figure;
            figure.setText(kWidest);
            EXPECT_TRUE(ui::showsWhole(figure, kWidest, ui::figureArea(figure)));

            // Two figures too wide draw alike: none of their digits shows.
            const QImage marks = drawn(figure, kTooWide);
            EXPECT_EQ(figure.text(), kTooWide) << "the text stays";
            EXPECT_EQ(drawn(figure, QStringLiteral("12,345,678,901,234,567,890,123")), marks);
            EXPECT_NE(drawn(figure, kWidest), marks);
        }
    }
}

} // namespace

TEST(FigureBox, HoldsItsWidestFigureInAnyFontAndShowsAWiderOneAsMarks)
{
    expectWholeThenMarks<ui::FigureBox>();
}

TEST(FigureLabel, HoldsItsWidestFigureInAnyFontAndShowsAWiderOneAsMarks)
{
    expectWholeThenMarks<ui::FigureLabel>();
}

TEST(CellText, AColumnFittedToAFigureShowsItWholeAndKeepsAWiderWidth)
{
    QTableWidget table(1, 2);
    QFont font = table.font();
    font.setPointSize(16);
    table.setFont(font);
    table.setItemDelegate(new ui::CellTextDelegate(&table));
    table.setColumnWidth(0, 40);
    table.setColumnWidth(1, 600);
    ui::fitColumnTo(table, 0, kWidest);
    ui::fitColumnTo(table, 1, kWidest);
    // The style lays the text out in fractions of a pixel and elides what exceeds the room.
    const double widest = QFontMetricsF(table.font()).horizontalAdvance(kWidest);
    EXPECT_GE(ui::cellTextWidth(table, table.columnWidth(0)), widest);
    EXPECT_LT(ui::cellTextWidth(table, table.columnWidth(0) - 1), widest) << "no wider than it needs";
    EXPECT_EQ(table.columnWidth(1), 600);
}

// A table view draws a cell beside its grid line: a column fitted to a figure draws it whole
// there, with the grid shown or not, never as the marks of a figure too wide.
TEST(CellText, AColumnFittedToAFigureDrawsItWholeBesideTheGridLine)
{
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "grid shown" : "no grid");
        QTableWidget table(1, 1);
        table.setShowGrid(grid);
        table.setItemDelegate(new ui::CellTextDelegate(&table));
        table.setItem(0, 0, new QTableWidgetItem);
        table.setColumnWidth(0, 10);
        ui::fitColumnTo(table, 0, kWidest);
        table.resize(table.columnWidth(0) + 100, 100);
        table.show();
        const auto drawnCell = [&table](const QString& text) {
            table.item(0, 0)->setText(text);
            QApplication::processEvents();
            return table.viewport()->grab(table.visualRect(table.model()->index(0, 0))).toImage();
        };
        EXPECT_NE(drawnCell(kWidest), drawnCell(kTooWide));
    }
}
