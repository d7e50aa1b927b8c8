// The estimate window's menus opened from the keyboard (Alt and the underlined letters) while a
// new line waits in the detail grid: each command does what it does from the mouse.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "formats/estimatecontent.h"
#include "formats/sampleestimate.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "support/menuchoice.h"
#include "support/namedchild.h"
#include "support/uiscript.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <vector>

namespace rova::editor::test {
namespace {

/// Work item 0 refers to sub-items 1 to 3, each holding one priced item line; the estimate
/// takes tax lines and is an invoice, so every special line is offered.
formats::EstimateContent referencesEstimate()
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 0, 0});
    content.header.set(fld::fZSyori, qint64(2));
    content.header.set(fld::fPHyo, QStringLiteral("2"));
    content.header.set(fld::fNyuKu, qint64(0));
    content.lines = {testLine(0, 1, 1, "1", "0"), testLine(0, 2, 2, "1", "0"),
        testLine(0, 3, 3, "1", "0"), testLine(1, 1, 5001, "10", "100"),
        testLine(2, 1, 5002, "2", "150"), testLine(3, 1, 5003, "3", "200")};
    content.lines[2].set(fld::fMei, QStringLiteral("設備工事"));
    content.workItems = {testWorkItem(0), testWorkItem(1), testWorkItem(2), testWorkItem(3)};
    return content;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// A key as the user presses it: into an open menu, else into the focused widget.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    ASSERT_TRUE(target) << "no widget takes the key";
    QTest::keyClick(target, key, modifiers);
    settle();
}

struct MenuCommand {
    const char* label;
    std::vector<Qt::Key> letters; ///< typed after Alt+M
    const char* menu;
    const char* item;
    bool nameReadOnly = false; ///< the layout keeps the name column from being typed into
};

class KeyboardMenusTest : public MainWindowTest {
protected:
    enum class Way { Mouse, Keyboard };

    /// Opens the estimate, makes a new line after line 3 with Down, runs the command the
    /// `way` given, then presses Down; what the window and its tables show afterwards.
    QStringList outcome(const MenuCommand& command, Way way)
    {
        auto main = showMain();
        QApplication::setActiveWindow(main.get());
        EstimateEditor& window = openSettled(*main, estimate_);
        showPage(window, "Tbs2");
        controls::RecordGrid& grid = detailGrid(window);
        if (command.nameReadOnly)
            setNameReadOnly(grid);
        grid.setFocus();
        EXPECT_TRUE(window.document().lines().locate(fld::fGyoNo, {3}));
        press(Qt::Key_Down);
        EXPECT_EQ(window.document().lines().state(), db::DataSet::State::Insert);
        if (way == Way::Mouse) {
            EXPECT_TRUE(rova::test::chooseMenuItem(window, command.menu, command.item));
            settle();
        } else {
            press(Qt::Key_M, Qt::AltModifier);
            for (Qt::Key letter : command.letters)
                press(letter);
        }
        QStringList seen = currentLine(window);
        press(Qt::Key_Down);
        seen << storedLines(window.key()) << headerValue(window.key(), fld::fKin);
        closeUnchanged(window);
        return seen;
    }

    static void setNameReadOnly(controls::RecordGrid& grid)
    {
        std::vector<ui::GridColumn> columns = grid.columns();
        for (ui::GridColumn& column : columns)
            if (fld::sameField(column.fieldName, fld::fMei))
                column.readOnly = true;
        grid.setColumns(std::move(columns));
    }

    /// The line the grid edits, its column and the compound display switch.
    static QStringList currentLine(EstimateEditor& window)
    {
        db::Table& lines = window.document().lines();
        const db::Field* column = detailGrid(window).selectedField();
        return {QStringLiteral("state %1").arg(int(lines.state())),
            QStringLiteral("line %1 code %2 kind %3 %4")
                .arg(lines.field(fld::fGyoNo).asString(), lines.field(fld::fHinCD).asString(),
                    lines.field(fld::fGyoKu).asString(), lines.field(fld::fMei).asString()),
            column ? column->fieldName() : QString(),
            rova::test::namedChild<QAction>(window, "MnFuk").isChecked()
                ? QStringLiteral("compound")
                : QStringLiteral("plain")};
    }

    /// The stored lines of work item 0 and whether each sub-item is still in use.
    QStringList storedLines(const QString& key) const
    {
        QStringList rows;
        db::Table lines(dbm->workSession());
        documents::OpenWorkTable(lines, model::schema::kLinesTable);
        for (int gyoNo = 1; lines.findKey({key, 0, gyoNo}); ++gyoNo)
            rows << QStringLiteral("%1 %2 %3").arg(gyoNo).arg(
                lines.field(fld::fHinCD).asString(), lines.field(fld::fMei).asString());
        db::Table workItems(dbm->workSession());
        documents::OpenWorkTable(workItems, model::schema::kWorkItemsTable);
        for (int kouNo = 1; kouNo <= 3; ++kouNo)
            rows << QStringLiteral("item %1 in use %2")
                        .arg(kouNo)
                        .arg(workItems.findKey({key, kouNo})
                                ? workItems.field(fld::fFLG).asString()
                                : QStringLiteral("(none)"));
        return rows;
    }

    static void closeUnchanged(EstimateEditor& window)
    {
        if (window.document().lines().isEditing())
            window.document().lines().cancel();
        window.document().setModified(false);
        EXPECT_TRUE(window.parentWidget()->close());
        settle();
    }

    QString estimate_ = writeEstimate(QStringLiteral("references.qi6"), referencesEstimate());
};

// The menu bar taking the focus from the grid is no leaving of the grid: the new line stays
// and the command works on it, as the mouse's does. Line 3 and its sub-item stay as they are.
TEST_F(KeyboardMenusTest, ACommandFromTheKeyboardWorksOnTheNewLineAsFromTheMouse)
{
    rova::test::UiScript ui;
    const MenuCommand commands[] = {
        {"小計行", {Qt::Key_G, Qt::Key_S}, "MnToksyu", "MnSyou"},
        {"消費税行", {Qt::Key_G, Qt::Key_Z}, "MnToksyu", "MnZei"},
        {"注釈行", {Qt::Key_G, Qt::Key_R}, "MnToksyu", "MnRem"},
        {"入金行", {Qt::Key_G, Qt::Key_N}, "MnToksyu", "MnNyu"},
        {"複合単価", {Qt::Key_F}, "MnMitumori", "MnFuk"},
        {"小計行, name read-only", {Qt::Key_G, Qt::Key_S}, "MnToksyu", "MnSyou", true},
    };
    for (const MenuCommand& command : commands) {
        SCOPED_TRACE(command.label);
        const QStringList byMouse = outcome(command, Way::Mouse);
        const QStringList byKeyboard = outcome(command, Way::Keyboard);
        EXPECT_EQ(byKeyboard.join(u" | ").toStdString(), byMouse.join(u" | ").toStdString());
        EXPECT_TRUE(byKeyboard.contains(QStringLiteral("3 3 設備工事")))
            << "the line above the new one is kept";
    }
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
} // namespace rova::editor::test
