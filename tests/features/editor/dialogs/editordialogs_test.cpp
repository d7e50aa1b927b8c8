// The small dialogs of the estimate editor: deletion conditions, paste option, print layout
// of a work item and the customer details.

#include "../itemsmasterfixture.h"

#include "documents/estimatedocument.h"
#include "features/editor/cover/customerdetailsdialog.h"
#include "features/editor/dialogs/pasteoptiondialog.h"
#include "features/editor/dialogs/printlayoutdialog.h"
#include "features/editor/ranges/deletionconditionsdialog.h"
#include "model/schema/fieldnames.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/statuspanels.h"
#include "support/dialogtitle.h"
#include "support/namedchild.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;
using rova::test::namedChild;

TEST(DeletionConditionsDialog, DeleteNeedsAtLeastOneCondition)
{
    rova::test::UiScript ui;
    // The handler runs when the dialog named FrDelMei opens: quantity starts ticked and price
    // unticked, so unticking quantity leaves no condition and must disable the delete button, and
    // ticking price enables it again.
    ui.dialogs().on(u"FrDelMei"_s, [](QDialog& dialog) {
        auto& quantity = namedChild<QCheckBox>(dialog, "CbSu");
        auto& price = namedChild<QCheckBox>(dialog, "CbTan");
        auto& remove = namedChild<QPushButton>(dialog, "BtOk");
        EXPECT_TRUE(quantity.isChecked());
        EXPECT_FALSE(price.isChecked());
        QTest::mouseClick(&quantity, Qt::LeftButton);
        EXPECT_FALSE(remove.isEnabled()) << "both unticked";
        QTest::mouseClick(&price, Qt::LeftButton);
        EXPECT_TRUE(remove.isEnabled());
        rova::test::screenshotIfAsked(dialog, u"deletion-conditions"_s);
        remove.click();
        // The dialog closes on the button's click, so its result is what the handler hands back as
        // the dialog's outcome.
        return dialog.result();
    });
    // An accepted dialog gives a value carrying the ticked boxes: quantity was unticked and price
    // ticked, so only zeroPrice is set.
    const auto conditions = DeletionConditionsDialog::askConditions();
    ASSERT_TRUE(conditions);
    EXPECT_FALSE(conditions->zeroQuantity);
    EXPECT_TRUE(conditions->zeroPrice);

    // A rejected dialog gives no conditions at all.
    ui.dialogs().reject(u"FrDelMei"_s);
    EXPECT_FALSE(DeletionConditionsDialog::askConditions());
}

TEST(PasteOptionDialog, BeepsAndAsksWhereToPaste)
{
    rova::test::UiScript ui;
    // A fresh handler is installed on each call, so each call presses its own button in a newly
    // opened FrmPst.
    const auto pressing = [&ui](const char* button) {
        ui.dialogs().on(u"FrmPst"_s, [button](QDialog& dialog) {
            namedChild<QPushButton>(dialog, button).click();
            return dialog.result();
        });
        return PasteOptionDialog::pasteAtEnd();
    };
    // Button1 means paste at the end and Button2 does not; the single beep is counted after the
    // first opening only.
    EXPECT_TRUE(pressing("Button1"));
    EXPECT_EQ(ui.beeps().size(), 1u);
    EXPECT_FALSE(pressing("Button2"));
}

class EditorDialogsTest : public ItemsMasterTest {
protected:
    EstimateEditor& openEstimate() { return open({testLine(0, 1, 5001, "1", "10")}); }

    rova::test::UiScript ui;
    // Holds the layout entry the dialog showed when it opened, before the handler changes it.
    QString chosenBefore;
};

TEST_F(EditorDialogsTest, PrintLayoutOpensOnTheStoredLayout)
{
    EstimateEditor& window = openEstimate();
    db::Table& workItem = window.document().workItems();
    // Layout 5 is stored on work item 0 first, so the first opening must show 5.
    ASSERT_TRUE(workItem.findKey({window.key(), 0}));
    workItem.edit();
    workItem.field(fld::fLayout).setAsInteger(5);
    workItem.post();

    const auto choose = [&](const QString& entry) {
        // The handler captures `entry` by reference, which holds because chooseLayout runs it
        // before `choose` returns.
        ui.dialogs().on(u"FrmLay"_s, [&](QDialog& dialog) {
            auto& layouts = namedChild<QComboBox>(dialog, "CbLayout");
            chosenBefore = layouts.currentText();
            EXPECT_EQ(namedChild<QLineEdit>(dialog, "EdKouMei").text(), u"本工事"_s);
            layouts.setCurrentIndex(layouts.findText(entry));
            rova::test::screenshotIfAsked(dialog, u"print-layout"_s);
            namedChild<QPushButton>(dialog, "BtOk").click();
            return dialog.result();
        });
        return PrintLayoutDialog::chooseLayout(workItem, window.key(), 0, u"本工事"_s, &window);
    };
    // Choosing 使用しない stores 0, and the next opening shows 使用しない for that 0, so the entry and 0 map
    // to each other both ways.
    ASSERT_TRUE(choose(u"使用しない"_s));
    EXPECT_EQ(chosenBefore, u"5"_s);
    EXPECT_EQ(workItem.field(fld::fLayout).asInteger(), 0);
    ASSERT_TRUE(choose(u"7"_s));
    EXPECT_EQ(chosenBefore, u"使用しない"_s);
    EXPECT_EQ(workItem.field(fld::fLayout).asInteger(), 7);
    window.document().setModified(false);
}

// The small dialogs the editor's commands open are wide enough for their titles: 範囲入力 and
// 範囲指定でｿｰﾄ of the sort, 貼り付けｵﾌﾟｼｮﾝ of a paste on the last line.
TEST_F(EditorDialogsTest, SmallDialogsShowTheirWholeTitles)
{
    EstimateEditor& window = open({testLine(0, 1, 5001, "1", "10"), testLine(0, 2, 5002, "2", "10")});
    QStringList cut;
    // Returns a handler that notes any title wider than its dialog allows, hides the dialog and
    // gives back the fixed `result`; `result` is captured by value because the outer lambda
    // returns before the handler runs.
    const auto measured = [&](int result) {
        return [&cut, result](QDialog& dialog) {
            if (!rova::test::titleFits(dialog))
                cut << dialog.windowTitle();
            dialog.hide();
            return result;
        };
    };
    ui.dialogs().on(u"FrmHani1"_s, [&](QDialog& dialog) {
        // The measuring handler's own result is dropped here; the range dialog instead closes
        // through Button1 with the range filled in.
        measured(0)(dialog);
        namedChild<QLineEdit>(dialog, "Edit1").setText(u"1"_s);
        namedChild<QLineEdit>(dialog, "Edit2").setText(u"2"_s);
        namedChild<QPushButton>(dialog, "Button1").click();
        return dialog.result();
    });
    ui.dialogs().on(u"FrmSort1"_s, measured(QDialog::Rejected));
    ui.dialogs().on(u"FrmPst"_s, measured(QDialog::Rejected));
    showPage(window, "Tbs2");
    if (window.tableInput())
        main->command(u"SpDEdit"_s)->trigger();
    // The menu is told it is about to show, as when the user opens it, before its action is
    // triggered.
    emit window.findChild<QMenu*>(u"MnMitumori"_s)->aboutToShow();
    window.findChild<QAction*>(u"SMnSort1"_s)->trigger();
    goToLine(window, 2);
    auto* edit = window.findChild<QMenu*>(u"Edit1"_s);
    // Copying the last line and pasting onto it is what brings up FrmPst.
    for (const char* item : {"Copy1", "Paste1"}) {
        emit edit->aboutToShow();
        window.findChild<QAction*>(QString::fromLatin1(item))->trigger();
    }
    // All three dialogs must have opened, in this order, for an empty `cut` to mean anything.
    EXPECT_EQ(ui.dialogs().shown(), (QStringList{u"FrmHani1"_s, u"FrmSort1"_s, u"FrmPst"_s}));
    EXPECT_TRUE(cut.isEmpty()) << "titles cut: " << cut.join(u'、').toStdString();
    window.document().setModified(false);
}

TEST_F(EditorDialogsTest, CustomerDetailsEditTheHeader)
{
    EstimateEditor& window = openEstimate();
    ui.dialogs().on(u"FrTisInfo"_s, [&](QDialog& dialog) {
        EXPECT_EQ(namedChild<QLabel>(dialog, "LbMei1").text(), u"山田建設"_s);
        EXPECT_FALSE(namedChild<QPushButton>(dialog, "Button2").isVisible());
        auto& address = namedChild<QLineEdit>(dialog, "DbAdd1");
        // The focus-in event is sent straight to the box, so the status text follows even when the
        // dialog is not the active window.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(&address, &in);
        EXPECT_EQ(main->statusPanels().text(0), u"住所１　入力（３２文字以内）"_s);
        address.setText(u"東京都千代田区"_s);
        rova::test::screenshotIfAsked(dialog, u"customer-details"_s);
        namedChild<QPushButton>(dialog, "Button1").click();
        return dialog.result();
    });
    // The dialog edits the header through headerSource, so the typed address shows up in the
    // header's own field.
    CustomerDetailsDialog::showDetails(
        window.document().headerSource(), main->statusPanels(), u"山田建設"_s, u"御中"_s, &window);
    EXPECT_EQ(window.document().header().field(fld::fTAdd1).asString(), u"東京都千代田区"_s);
    // Drops the header edit the dialog left pending.
    window.document().header().cancel();
    window.document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
