// The choice of the items grid's columns (TFrmHIni) and its dialog's width box.

#include "features/masters/items/columnchoice.h"
#include "features/masters/items/itemcolumnsdialog.h"
#include "features/masters/items/itemgridcolumns.h"

#include "support/uiscript.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

/// A choice showing the five given titles of the offered columns.
ColumnChoice choiceOf(const QStringList& titles)
{
    // The result is コード followed by the given titles in order. For example, {品名, 単価} gives コード 品名
    // 単価.
    ColumnChoice choice(ItemGridColumns::builtIn());
    // Entries are removed from the end because index 0 cannot be removed. Calling remove(0)
    // changes nothing, so a loop on it would never end.
    while (choice.shown().size() > 1)
        choice.remove(int(choice.shown().size()) - 1);
    for (const QString& title : titles)
        choice.add(int(ColumnChoice::offered().indexOf(title)));
    return choice;
}

TEST(ColumnChoice, StartsFromTheVisibleColumnsAndKeepsTheCode)
{
    ColumnChoice choice(ItemGridColumns::builtIn());
    EXPECT_EQ(choice.shown().size(), 22);
    EXPECT_EQ(choice.shown()[2], u"品名"_s); // "品  名" without its blanks
    // 364 is 品名's built-in width.
    EXPECT_EQ(choice.widthOf(2), 364);
    EXPECT_FALSE(choice.canRemove(0));
    choice.remove(0);
    EXPECT_EQ(choice.shown().first(), u"コード"_s);
}

TEST(ColumnChoice, SelectedEntriesMoveTogether)
{
    ColumnChoice choice = choiceOf({u"品番"_s, u"品名"_s, u"単位"_s, u"単価"_s});
    // コード 品番 品名 単位 単価
    EXPECT_EQ(choice.moveDown({1, 3}), (QList<int>{2, 3}));
    EXPECT_EQ(
        choice.shown(), (QStringList{u"コード"_s, u"品名"_s, u"品番"_s, u"単位"_s, u"単価"_s}));
    EXPECT_EQ(choice.moveUp({2, 3}), (QList<int>{1, 2}));
    EXPECT_EQ(
        choice.shown(), (QStringList{u"コード"_s, u"品番"_s, u"単位"_s, u"品名"_s, u"単価"_s}));
    EXPECT_EQ(choice.moveDown({1, 2}), (QList<int>{2, 3}));
    EXPECT_EQ(
        choice.shown(), (QStringList{u"コード"_s, u"品名"_s, u"品番"_s, u"単位"_s, u"単価"_s}));
    EXPECT_EQ(choice.moveDown({4}), (QList<int>{4})); // the last stays
    // Index 0 cannot go up, so nothing in the selection moves, not even 2.
    EXPECT_EQ(choice.moveUp({0, 2}), (QList<int>{0, 2})); // so does the first
    // From コード 品名 品番 単位 単価, 品名 lands behind 単位 at index 3.
    EXPECT_EQ(choice.dropOnto({1}, 3), (QList<int>{3})); // behind the target below
    EXPECT_EQ(
        choice.shown(), (QStringList{u"コード"_s, u"品番"_s, u"単位"_s, u"品名"_s, u"単価"_s}));
    EXPECT_EQ(choice.dropOnto({3}, 1), (QList<int>{1})); // in its place above
    EXPECT_EQ(
        choice.shown(), (QStringList{u"コード"_s, u"品名"_s, u"品番"_s, u"単位"_s, u"単価"_s}));
}

TEST(ColumnChoice, HiddenColumnsStayWithTheirPropertiesBehindTheShownOnes)
{
    const std::vector<ui::GridColumn> grid = ItemGridColumns::builtIn();
    ColumnChoice choice = choiceOf({u"品名"_s, u"単価"_s});
    choice.setWidth(1, 200);
    // The result holds every grid column: the shown ones first, in the chosen order and widths,
    // then the hidden ones, each keeping its other properties.
    const std::vector<ui::GridColumn> columns = choice.apply(grid, grid);
    ASSERT_EQ(columns.size(), grid.size());
    EXPECT_EQ(columns[1].fieldName, u"fMei"_s);
    EXPECT_EQ(columns[1].width, 200);
    EXPECT_EQ(columns[2].fieldName, u"fTanka"_s);
    EXPECT_TRUE(columns[2].visible);
    EXPECT_EQ(columns[3].fieldName, u"fHinban"_s);
    EXPECT_FALSE(columns[3].visible);
    const auto setColumn = std::find_if(columns.cbegin(), columns.cend(),
        [](const ui::GridColumn& c) { return c.fieldName == u"fSetFlg"_s; });
    EXPECT_TRUE(bool(setColumn->keyFilter));

    // reset brings back every offered column and the built-in widths.
    choice.reset();
    EXPECT_EQ(choice.shown(), ColumnChoice::offered());
    EXPECT_EQ(choice.widthOf(2), 364);
}

TEST(ColumnChoice, TheWidthBoxTakesDigitsOnlyWhileAShownColumnIsSelected)
{
    ItemColumnsDialog dialog(ItemGridColumns::builtIn(), ItemGridColumns::builtIn(), {});
    auto* width = dialog.findChild<QLineEdit*>(u"eHaba"_s);
    auto* shown = dialog.findChild<QListWidget*>(u"LDis1"_s);
    rova::test::UiScript ui;
    // With no shown column selected the box refuses every key, each with a beep.
    QTest::keyClicks(width, u"12"_s);
    EXPECT_EQ(width->text(), QString());
    shown->setCurrentRow(2);
    EXPECT_EQ(width->text(), u"364"_s);
    width->clear();
    QTest::keyClicks(width, u"1a5"_s);
    EXPECT_EQ(width->text(), u"15"_s);
    // Three beeps: two for "12" typed with nothing selected and one for the 'a'.
    EXPECT_EQ(ui.beeps().size(), 3u);
    width->clear();
    ui.answer(ui::MsgResult::Ok);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Focus leaving the emptied box shows the message, because an empty text is no integer.
    width->setFocus();
    shown->setFocus();
    EXPECT_EQ(ui.onlyMessage(), u"'' は整数ではありません"_s);
}

} // namespace
} // namespace rova::masters::test
