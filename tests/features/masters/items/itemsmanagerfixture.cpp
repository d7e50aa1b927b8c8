/*
 * Helpers shared by the items manager tests: opening the window on a page, opening items-master
 * tables through the items session, adding items and reading codes back, and scripting the range
 * dialog. Tables from itemsTable are separate from the window's own table, so helpers that write
 * post each row and reads show what is stored. currentCode is the exception, because it reads the
 * window's own grid record.
 */
#include "itemsmanagerfixture.h"

#include "features/masters/items/itemsmanagertables.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace rova::masters::test {

std::unique_ptr<ItemsManagerWindow> ItemsManagerWindowTest::openWindow(ItemsManagerPage page)
{
    // The window is built on the fixture's dbm and registry file with no parent, then shown and
    // made active so key clicks and focus reach it.
    auto window = std::make_unique<ItemsManagerWindow>(*dbm, startup.registryFile, nullptr);
    window->showPage(page);
    window->show();
    QApplication::setActiveWindow(window.get());
    return window;
}

std::unique_ptr<db::Table> ItemsManagerWindowTest::itemsTable(const char* name)
{
    // Each call opens a new table on the items session, aimed at the items alias. The caller owns
    // it through the returned pointer.
    auto table = std::make_unique<db::Table>(dbm->itemsSession());
    table->setDatabaseName(QString::fromLatin1(model::schema::kItemsAlias));
    table->setTableName(QString::fromLatin1(name));
    table->open();
    return table;
}

void ItemsManagerWindowTest::addItem(
    int code, const QString& name, const QString& partNumber, int color)
{
    const auto items = itemsTable(model::schema::kItemsTable);
    items->append();
    items->field(fld::fCD).setAsInteger(code);
    items->field(fld::fMei).setAsString(name);
    items->field(fld::fHinban).setAsString(partNumber);
    // A color of 0 leaves fColor unset.
    if (color != 0)
        items->field(fld::fColor).setAsInteger(color);
    items->post();
}

void ItemsManagerWindowTest::addSampleItems()
{
    addClassification(5);
    addItem(5001, QStringLiteral("配管"), QStringLiteral("SGP-20A"));
    addItem(5002, QStringLiteral("継手"), QStringLiteral("abc-1"));
    addItem(5003, QStringLiteral("弁"), QStringLiteral("XYZ"));
}

QList<int> ItemsManagerWindowTest::codes()
{
    const auto items = itemsTable(model::schema::kItemsTable);
    QList<int> result;
    // Collects codes in the order the table walks from first to eof.
    for (items->first(); !items->eof(); items->next())
        result << items->field(fld::fCD).asInteger();
    return result;
}

int ItemsManagerWindowTest::currentCode(ItemsManagerWindow& window)
{
    // Reads the window grid's own current record, not a fresh table.
    return gridItems(window).field(fld::fCD).asInteger();
}

void ItemsManagerWindowTest::answerRange(
    rova::test::UiScript& ui, const QString& first, const QString& last)
{
    // first and last are captured by value because the handler runs only when FrmHani2 opens,
    // after this function has returned.
    ui.dialogs().on("FrmHani2", [first, last](QDialog& d) {
        child<QLineEdit>(d, "eStrHin").setText(first);
        child<QLineEdit>(d, "eEndHin").setText(last);
        child<QPushButton>(d, "BtOK").click();
        return d.result();
    });
}

} // namespace rova::masters::test
