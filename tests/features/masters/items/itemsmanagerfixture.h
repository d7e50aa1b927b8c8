#pragma once

#include "features/masters/items/itemsmanagerwindow.h"
#include "support/mainwindowfixture.h"
#include "support/uiscript.h"

#include <QList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace rova::masters::test {

/// The default installation with the data module started on it, and the items manager opened
/// on it as the menu opens it.
class ItemsManagerWindowTest : public editor::test::MainWindowTest {
protected:
    /// The manager, shown on `page` and active.
    std::unique_ptr<ItemsManagerWindow> openWindow(ItemsManagerPage page = ItemsManagerPage::Items);
    /// A cursor of its own on a table of the items master in use.
    std::unique_ptr<db::Table> itemsTable(const char* name);
    void addItem(int code, const QString& name, const QString& partNumber, int color = 0);
    /// Classification 5 with 5001 配管 (SGP-20A), 5002 継手 (abc-1) and 5003 弁 (XYZ).
    void addSampleItems();
    /// The codes of the items master in use, ascending.
    QList<int> codes();

    static db::Table& gridItems(ItemsManagerWindow& window) { return window.tables().TblHin(); }
    static int currentCode(ItemsManagerWindow& window);

    /// The range dialog of a bulk command or 範囲指定, answered with `first`..`last`.
    static void answerRange(rova::test::UiScript& ui, const QString& first, const QString& last);

    /// The child widget `name` of `window`; fails the test when there is none.
    template <class W> static W& child(const QWidget& window, const char* name)
    {
        W* found = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
};

} // namespace rova::masters::test
