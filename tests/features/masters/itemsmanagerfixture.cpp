/*
 * Builds the items manager window on the test's database manager and registry file, shown on the
 * requested page and made the active window, and opens named tables of the items master through
 * the items session for direct reads and writes.
 */
#include "itemsmanagerfixture.h"

#include "model/schema/tablenames.h"

#include <QApplication>

namespace rova::masters::test {

std::unique_ptr<ItemsManagerWindow> ItemsManagerWindowTest::openWindow(ItemsManagerPage page)
{
    auto window = std::make_unique<ItemsManagerWindow>(*dbm, startup.registryFile, nullptr);
    window->showPage(page);
    window->show();
    QApplication::setActiveWindow(window.get());
    return window;
}

std::unique_ptr<db::Table> ItemsManagerWindowTest::itemsTable(const char* name)
{
    auto table = std::make_unique<db::Table>(dbm->itemsSession());
    table->setDatabaseName(QString::fromLatin1(model::schema::kItemsAlias));
    table->setTableName(QString::fromLatin1(name));
    table->open();
    return table;
}

} // namespace rova::masters::test
