// Every box that stores what is typed into a text field of a limited width takes no more than
// the field holds: the key or paste that would pass it is refused with a beep, and a stored
// text is edited whole, so the field never cuts the end of a text.

#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "features/editor/cover/coverpage.h"
#include "features/editor/window/estimateeditor.h"
#include "features/masters/simple/customerdialog.h"
#include "formats/demoestimate.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/gridcolumn.h"
#include "support/screenshot.h"
#include "support/typetext.h"
#include "support/uiscript.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;

void press(QLineEdit& box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(&box, key, modifiers);
}

/// Puts the caret behind the text as a user does: a click at the box's right end, then End
/// where the text runs on past it (End at the end of a grid cell's text would leave the cell).
void caretToTheEnd(QLineEdit& box)
{
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 2, box.height() / 2));
    if (box.cursorPosition() != box.text().size())
        press(box, Qt::Key_End);
}

/// One kind of box on a field of `bytes` bytes: how the program stores a text in the field,
/// how the user reaches the box, works in it (`work`) and leaves it so that the text is stored
/// (as a user does: leaving the page or the line, OK, the navigator's post), and what the field
/// then holds.
struct LimitedBox {
    const char* kind;
    int bytes;
    std::function<void(const QString& text)> store;
    std::function<void(const std::function<void(QLineEdit&)>& work)> edit;
    std::function<QString()> stored;
};

class TypedTextLimits : public MainWindowTest {
protected:
    static constexpr int kLine = 2; ///< 仮囲い, the line after the work item's title

    TypedTextLimits()
    {
        main = showMain();
        window = &openSettled(*main, writeEstimate(u"limits.qi6"_s, formats::demoEstimate()));
        QApplication::setActiveWindow(main.get());
        window->ShowWorkItem(1); // 仮設工事
    }

    ~TypedTextLimits() override
    {
        window->document().setModified(false);
        window->parentWidget()->close();
    }

    std::vector<LimitedBox> boxes()
    {
        return {coverBox(), customerDetailsBox(), gridCell(), customerMasterCell()};
    }

    /// 表紙's 工事場所.
    LimitedBox coverBox()
    {
        return {"the cover page's 工事場所", 64,
            [this](const QString& text) { editHeader(*window, fld::fKBasyo, text); },
            [this](const auto& work) {
                toPage("Tbs1");
                QLineEdit& box = *window->coverPage().box(u"EditKouBasyo"_s);
                box.setFocus(Qt::MouseFocusReason);
                work(box);
                toPage("Tbs2"); // leaving the cover page posts it
            },
            [this] { return headerValue(window->key(), fld::fKBasyo); }};
    }

    /// 住所１ of the dialog 提出先 詳細 opened from the cover page.
    LimitedBox customerDetailsBox()
    {
        return {"提出先 詳細's 住所１", 64,
            [this](const QString& text) { editHeader(*window, fld::fTAdd1, text); },
            [this](const auto& work) {
                toPage("Tbs1");
                ui.dialogs().on(u"FrTisInfo"_s, [&](QDialog& dialog) {
                    showModal(dialog);
                    auto& box = *dialog.findChild<QLineEdit*>(u"DbAdd1"_s);
                    box.setFocus(Qt::MouseFocusReason);
                    work(box);
                    QTest::mouseClick(dialog.findChild<QPushButton*>(u"Button1"_s), Qt::LeftButton);
                    return dialog.result();
                });
                QTest::mouseClick(window->findChild<QPushButton*>(u"BtTis"_s), Qt::LeftButton);
                toPage("Tbs2");
            },
            [this] { return headerValue(window->key(), fld::fTAdd1); }};
    }

    /// The 備考 cell of the detail grid, on the line 仮囲い of the work item shown.
    LimitedBox gridCell()
    {
        return {"the detail grid's 備考", 30,
            [this](const QString& text) {
                toPage("Tbs2");
                EXPECT_TRUE(enterLine(*window, kLine, fld::fBikou, text));
            },
            [this](const auto& work) {
                controls::RecordGrid& grid = detailGrid(*window);
                toPage("Tbs2");
                grid.setColumns({column(fld::fGyoNo), column(fld::fHinCD), column(fld::fMei),
                    column(fld::fBikou)});
                grid.setFocus();
                EXPECT_TRUE(window->document().lines().locate(fld::fGyoNo, {kLine}));
                EXPECT_EQ(window->document().lines().field(fld::fMei).asString(),
                    u"仮囲い（鋼板 H=3.0m）"_s);
                QTest::keyClick(&grid, Qt::Key_Return); // the line is edited from its code
                QTest::keyClick(&grid, Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                if (!grid.inplaceEditor())
                    QTest::keyClick(&grid, Qt::Key_F2);
                ASSERT_NE(grid.inplaceEditor(), nullptr);
                work(*grid.inplaceEditor());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // posts the line
                QCoreApplication::processEvents();
            },
            [this] { return storedLine(fld::fBikou); }};
    }

    /// 提出先名（上） in the grid of the customer master 提出先設定, on customer 1.
    LimitedBox customerMasterCell()
    {
        return {"提出先設定's 提出先名", 64,
            [this](const QString& text) {
                db::Table& customers = dbm->TblTis();
                if (!customers.active())
                    customers.open();
                if (customers.findKey({1})) {
                    customers.edit();
                } else {
                    customers.append();
                    customers.field(fld::fTeiCD).setAsInteger(1);
                }
                customers.field(fld::fTei1).setAsString(text);
                customers.post();
            },
            [this](const auto& work) {
                ui.dialogs().on<masters::CustomerDialog>([&](masters::CustomerDialog& dialog) {
                    showModal(dialog);
                    controls::RecordGrid& grid = dialog.grid();
                    grid.setFocus();
                    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                        grid.visualRect(grid.model()->index(0, columnOf(grid, fld::fTei1)))
                            .center());
                    QTest::keyClick(&grid, Qt::Key_F2);
                    work(*grid.inplaceEditor());
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    dialog.findChild<ui::DbNavigator*>(u"DBNav1"_s)->press(ui::NavButton::Post);
                    return int(QDialog::Accepted);
                });
                main->command(u"K8"_s)->trigger();
            },
            [this] {
                db::Table customers(dbm->mastersSession());
                customers.setDatabaseName(QString::fromLatin1(model::schema::kMastersAlias));
                customers.setTableName(QString::fromLatin1(model::schema::kCustomersTable));
                customers.open();
                EXPECT_TRUE(customers.findKey({1}));
                return customers.field(fld::fTei1).asString();
            }};
    }

    /// The estimate window's page `name`, the main window active again (after a dialog).
    void toPage(const char* name)
    {
        QApplication::setActiveWindow(main.get());
        showPage(*window, name);
    }

    /// A dialog the script answers is shown and active, as it is for its user.
    static void showModal(QDialog& dialog)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }

    static ui::GridColumn column(const char* field)
    {
        ui::GridColumn c;
        c.fieldName = QString::fromLatin1(field);
        c.width = 120;
        return c;
    }

    static int columnOf(const controls::RecordGrid& grid, const char* field)
    {
        for (int n = 0; n < grid.columnCount(); ++n)
            if (fld::sameField(grid.columns()[size_t(n)].fieldName, field))
                return n;
        ADD_FAILURE() << "no column " << field;
        return 0;
    }

    /// A field of the line 仮囲い of the work item shown, read through a cursor of its own.
    QString storedLine(const char* field) const
    {
        db::Table lines(dbm->workSession());
        documents::OpenWorkTable(lines, model::schema::kLinesTable);
        EXPECT_TRUE(lines.findKey({window->key(), window->editState().shownWorkItem, kLine}));
        return lines.field(field).asString();
    }

    std::size_t beeps() const { return ui.beeps().size(); }

    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main;
    EstimateEditor* window = nullptr;
};

// A full-width character typed at the limit is refused, a half-width one that fits is taken,
// and the field gets the text whole.
TEST_F(TypedTextLimits, ACharacterPastTheFieldsWidthIsRefused)
{
    for (const LimitedBox& box : boxes()) {
        SCOPED_TRACE(box.kind);
        const QString typed = rova::test::textOfBytes(box.bytes - 1);
        box.store(QString());
        box.edit([&](QLineEdit& edit) {
            press(edit, Qt::Key_A, Qt::ControlModifier);
            rova::test::typeText(edit, typed);
            ASSERT_EQ(edit.text(), typed);
            const std::size_t before = beeps();
            rova::test::typeText(edit, u"治"_s);
            EXPECT_EQ(edit.text(), typed) << "a full-width character past the limit";
            EXPECT_EQ(beeps(), before + 1);
            rova::test::typeText(edit, u"b"_s);
            EXPECT_EQ(beeps(), before + 1);
        });
        EXPECT_EQ(box.stored(), typed + u"b"_s);
    }
    EXPECT_TRUE(ui.messages().empty());
}

// A paste that would pass the width is refused whole; one that fits is taken.
TEST_F(TypedTextLimits, APastePastTheFieldsWidthIsRefused)
{
    for (const LimitedBox& box : boxes()) {
        SCOPED_TRACE(box.kind);
        box.store(u"元"_s);
        box.edit([&](QLineEdit& edit) {
            const std::size_t before = beeps();
            QApplication::clipboard()->setText(rova::test::textOfBytes(box.bytes + 1));
            press(edit, Qt::Key_A, Qt::ControlModifier);
            press(edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(edit.text(), u"元"_s) << "a paste over the limit";
            EXPECT_EQ(beeps(), before + 1);
            QApplication::clipboard()->setText(u"貼"_s);
            caretToTheEnd(edit);
            press(edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(edit.text(), u"元貼"_s) << "a paste that fits";
        });
        EXPECT_EQ(box.stored(), u"元貼"_s);
    }
    EXPECT_TRUE(ui.messages().empty());
}

// A stored text as long as the field takes is shown whole; at its end a character is refused,
// one Backspace takes one character, and what fits then is taken.
TEST_F(TypedTextLimits, AStoredFullTextIsEditedWhole)
{
    for (const LimitedBox& box : boxes()) {
        SCOPED_TRACE(box.kind);
        const QString full = rova::test::textOfBytes(box.bytes);
        box.store(full);
        box.edit([&](QLineEdit& edit) {
            EXPECT_EQ(edit.text(), full);
            const std::size_t before = beeps();
            caretToTheEnd(edit);
            rova::test::typeText(edit, u"X"_s);
            EXPECT_EQ(edit.text(), full) << "typed at the end of a full text";
            EXPECT_EQ(beeps(), before + 1);
            press(edit, Qt::Key_Backspace);
            EXPECT_EQ(edit.text(), full.chopped(1)) << "one Backspace, one character";
            rova::test::typeText(edit, u"治"_s);
            EXPECT_EQ(edit.text(), full.chopped(1) + u"治"_s);
            rova::test::screenshotIfAsked(*edit.window(),
                u"typed-text-limit-%1-%2"_s.arg(edit.window()->objectName(), edit.objectName()));
        });
        EXPECT_EQ(box.stored(), full.chopped(1) + u"治"_s);
    }
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
} // namespace rova::editor::test
