// The supplier entry over a line range 発注先一括入力: the range, the option for the lines
// inside sub-items, and the refusal of a supplier the master lacks.

#include "../itemsmasterfixture.h"

#include "documents/estimatedocument.h"
#include "features/editor/ranges/supplierrangedialog.h"
#include "formats/undosnapshot.h"
#include "model/schema/fieldnames.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "support/namedchild.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include "controls/recordgrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;
using rova::test::namedChild;

// Drives the supplier range dialog through scripted handlers over a fixed three-level estimate and
// checks which lines' fHatCD values change. openTree registers two suppliers and opens the window
// on the tree. Each test registers a FrEdHat handler with ui.dialogs().on before calling
// SupplierRangeDialog::enterSupplier: that call runs the dialog, and the handler fills it in and
// returns its result. supplierOf reads the value back through lineValue, where an unset supplier
// reads as 0.
class SupplierRangeTest : public ItemsMasterTest {
protected:
    /// Top level: items on lines 1 to 3 and 6, the reference to sub-item 12 on line 4, a
    /// subtotal with supplier 2 on line 5. Sub-item 12: an item, the reference to 13 and a
    /// note; sub-item 13: an item.
    EstimateEditor& openTree()
    {
        // Supplier 2 gives the subtotal an existing code to keep; 7 is the code the tests enter,
        // and its name is what the combo box lists.
        addSupplier(2, u"既存商店"_s);
        addSupplier(7, u"山田商店"_s);
        formats::Row subtotal = testLine(0, 5, 91001, "1", "0", 5);
        // Only the subtotal starts with a supplier, so a range that covers it can show it kept 2
        // rather than taking the new code.
        subtotal.set(fld::fHatCD, qint64(2));
        EstimateEditor& window
            = open({testLine(0, 1, 5001, "1", "10"), testLine(0, 2, 5002, "1", "10"),
                       testLine(0, 3, 5003, "1", "10"), testLine(0, 4, 12, "1", "0"), subtotal,
                       testLine(0, 6, 5006, "1", "10"), testLine(12, 1, 5010, "1", "10"),
                       testLine(12, 2, 13, "1", "0"), testLine(12, 3, 91003, "0", "0", 6),
                       testLine(13, 1, 5020, "1", "10")},
                {testWorkItem(0), testWorkItem(12), testWorkItem(13)});
        goToLine(window, 1);
        return window;
    }


    /// Runs the dialog with the range, supplier and option typed, OK clicked.
    bool enter(EstimateEditor& window, const QString& first, const QString& last,
        const QString& supplier, bool insideSubItems)
    {
        // The handler must be registered before enterSupplier shows the dialog. It returns the
        // dialog's own result after Button2, so an OK the dialog refuses leaves that result
        // unaccepted.
        ui.dialogs().on(u"FrEdHat"_s, [&](QDialog& dialog) {
            namedChild<QLineEdit>(dialog, "Edit1").setText(first);
            namedChild<QLineEdit>(dialog, "Edit2").setText(last);
            namedChild<QLineEdit>(dialog, "EdHatCD").setText(supplier);
            namedChild<QCheckBox>(dialog, "CbOpt1").setChecked(insideSubItems);
            rova::test::screenshotIfAsked(dialog, u"supplier-range"_s);
            namedChild<QPushButton>(dialog, "Button2").click();
            return dialog.result();
        });
        // Its bool is what the tests assert on: true after the scripted OK goes through, false
        // when the dialog ends rejected.
        return SupplierRangeDialog::enterSupplier(window.document(), detailGrid(window), &window);
    }
    int supplierOf(int kouNo, int gyoNo) const
    {
        // toInt on an unset value gives 0, so "no supplier" and code 0 read the same here.
        return lineValue(kouNo, gyoNo, fld::fHatCD).toInt();
    }

    // Holds the dialog handlers and queued message answers that enter and the tests register.
    rova::test::UiScript ui;
};

TEST_F(SupplierRangeTest, RangeWithOptionReachesEveryItemLineOfItsSubItems)
{
    EstimateEditor& window = openTree();
    const bool suppliersOpen = dbm->TblHat().active();
    ASSERT_TRUE(enter(window, u"3"_s, u"5"_s, u"7"_s, true));
    EXPECT_EQ(supplierOf(0, 3), 7);
    EXPECT_EQ(supplierOf(12, 1), 7);
    EXPECT_EQ(supplierOf(13, 1), 7) << "two levels down";
    EXPECT_EQ(supplierOf(0, 4), 0) << "the reference line itself";
    EXPECT_EQ(supplierOf(0, 5), 2) << "the subtotal keeps its supplier";
    EXPECT_EQ(supplierOf(12, 3), 0) << "the note";
    for (int outside : {1, 2, 6})
        EXPECT_EQ(supplierOf(0, outside), 0) << outside;
    // The supplier table's open state must match what it was before the dialog, whether it was
    // open or not.
    EXPECT_EQ(dbm->TblHat().active(), suppliersOpen) << "left as it was";

    // An empty supplier clears the lines of the range; without the option sub-items keep it.
    ASSERT_TRUE(enter(window, u"1"_s, u"4"_s, QString(), false));
    // An empty supplier removes the value instead of writing 0, so the field reads as invalid and
    // not as 0.
    EXPECT_FALSE(lineValue(0, 3, fld::fHatCD).isValid());
    EXPECT_EQ(supplierOf(12, 1), 7);
}

TEST_F(SupplierRangeTest, EmptyRangeTakesTheWholeWorkItem)
{
    EstimateEditor& window = openTree();
    ui.dialogs().on(u"FrEdHat"_s, [&](QDialog& dialog) {
        // Clearing a box and sending FocusOut makes the dialog fill it again. The values it fills
        // in are 1 and 6, the first and last line numbers of the top level.
        for (const char* name : {"Edit1", "Edit2"}) {
            auto& edit = namedChild<QLineEdit>(dialog, name);
            edit.clear();
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(&edit, &out);
        }
        EXPECT_EQ(namedChild<QLineEdit>(dialog, "Edit1").text(), u"1"_s);
        EXPECT_EQ(namedChild<QLineEdit>(dialog, "Edit2").text(), u"6"_s);
        auto& suppliers = namedChild<QComboBox>(dialog, "DbHat5");
        suppliers.setCurrentIndex(suppliers.findText(u"山田商店"_s));
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand, as a
        // user pick would; the dialog then copies code 7 into EdHatCD.
        emit suppliers.activated(suppliers.currentIndex());
        EXPECT_EQ(namedChild<QLineEdit>(dialog, "EdHatCD").text(), u"7"_s);
        namedChild<QPushButton>(dialog, "Button2").click();
        return dialog.result();
    });
    ASSERT_TRUE(SupplierRangeDialog::enterSupplier(window.document(), detailGrid(window), &window));
    EXPECT_EQ(supplierOf(0, 1), 7);
    EXPECT_EQ(supplierOf(0, 6), 7);
    EXPECT_EQ(supplierOf(12, 1), 0);
}

// An unknown supplier is refused on leaving the box and again by OK, Enter included, before
// the undo snapshot: nothing changes and the dialog stays open.
TEST_F(SupplierRangeTest, UnknownSupplierIsRefusedBeforeAnythingChanges)
{
    EstimateEditor& window = openTree();
    ui.dialogs().on(u"FrEdHat"_s, [&](QDialog& dialog) {
        namedChild<QLineEdit>(dialog, "Edit1").setText(u"1"_s);
        namedChild<QLineEdit>(dialog, "Edit2").setText(u"6"_s);
        auto& supplier = namedChild<QLineEdit>(dialog, "EdHatCD");
        supplier.setText(u"99"_s);
        // Three OK answers are queued, one for each refusal: on leaving the box, on Enter and on
        // Button2. Each refusal shows a message, which is why the count is 3.
        for (int answer = 0; answer < 3; ++answer)
            ui.answer(ui::MsgResult::Ok);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&supplier, &out);
        EXPECT_EQ(ui.onlyMessage(), u"\r\n発注先ﾏｽﾀが見つかりません"_s);
        // The dialog is shown so that the Return key reaches a visible line edit inside it.
        dialog.show();
        QTest::keyClick(&supplier, Qt::Key_Return);
        namedChild<QPushButton>(dialog, "Button2").click();
        EXPECT_EQ(ui.messages().size(), 3u);
        // None of the three attempts accepted the dialog. The handler then ends it as rejected,
        // which makes enterSupplier return false.
        EXPECT_NE(dialog.result(), int(QDialog::Accepted));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(
        SupplierRangeDialog::enterSupplier(window.document(), detailGrid(window), &window));
    EXPECT_EQ(supplierOf(0, 1), 0);
    // No undo snapshot file exists for index 1 in the work folder, which shows the refusal came
    // before the snapshot step.
    EXPECT_FALSE(QFile::exists(formats::undoSnapshotPath(window.document().workFolder(), 1)));
}

} // namespace
} // namespace rova::editor::test
