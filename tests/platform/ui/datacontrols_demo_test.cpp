/*
 * Builds one form with every data control bound to the fixture's lines table or its list master,
 * and checks that each shows the current row: line L1 with code 10. The fields are filled before
 * the controls exist, so the checks read values the controls loaded from the row. A screenshot is
 * taken only when asked.
 */
#include "dataformfixture.h"
#include "model/schema/fieldnames.h"

#include "platform/ui/dbcheckbox.h"
#include "platform/ui/dbcombobox.h"
#include "platform/ui/dbctrlgrid.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbimage.h"
#include "platform/ui/dblabel.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dblookuplistbox.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dbradiogroup.h"
#include "support/screenshot.h"

#include <QFormLayout>
#include <QImage>
#include <QPainter>

namespace rova::ui {
namespace {

/// A small picture for the image control.
QImage demoPicture()
{
    // The picture matches the 96×64 fixed size of the image control below.
    QImage picture(96, 64, QImage::Format_RGB32);
    picture.fill(QColor(0xe0, 0xf0, 0xff));
    QPainter p(&picture);
    p.setBrush(QColor(0x30, 0x80, 0xc0));
    p.drawRect(8, 24, 40, 32);
    p.setBrush(QColor(0xc0, 0x40, 0x30));
    p.drawEllipse(56, 8, 28, 28);
    return picture;
}

// Every data control on one form over the same row: set ROVA_SCREENSHOT_DIR to look at it.
class DataControlsDemoTest : public test::DataFormTest { };

TEST_F(DataControlsDemoTest, EveryControlShowsTheCurrentRow)
{
    // The memo, quantity and flag are set to non-default values, so each control has something to
    // show. The memo text uses CRLF line breaks.
    t->edit();
    t->field(fld::fMemo).setAsString(QStringLiteral("一行目\r\n二行目"));
    t->field(fld::fMSu).setAsString(QStringLiteral("1"));
    t->field("fFlag").setAsBoolean(true);
    t->post();

    auto* fields = new QFormLayout;
    layout->addLayout(fields);
    auto row
        = [&](const char* caption, QWidget* w) { fields->addRow(QString::fromUtf8(caption), w); };
    // Binds any data control the way the fixture's add does, but leaves its placement to the form
    // row.
    auto control = [&]<class W>(W* w, const char* name, const char* field) {
        w->setObjectName(QString::fromLatin1(name));
        w->setDataSource(&source);
        w->setDataField(QString::fromLatin1(field));
        return w;
    };
    row("名称 (DbEdit)", control(new DbEdit, "EditMei", fld::fMei));
    row("コード (DbLabel)", control(new DbLabel, "LabelHinCD", fld::fHinCD));
    auto* combo = control(new DbComboBox, "ComboMSu", fld::fMSu);
    combo->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    row("数量 (DbComboBox)", combo);
    // The lookup stores fHinCD but shows the fMei of the list row whose fCD matches, so code 10
    // shows "ten".
    auto* lookup = control(new DbLookupComboBox, "LookupHinCD", fld::fHinCD);
    lookup->setKeyField(fld::fCD);
    lookup->setListField(fld::fMei);
    lookup->setListSource(&listSource);
    row("品名 (DbLookupComboBox)", lookup);
    auto* check = control(new DbCheckBox, "CheckFlag", "fFlag");
    check->setText(QStringLiteral("確定"));
    row("DbCheckBox", check);
    // Values "1" and "2" pair with the two items, so fMSu "1" selects index 0.
    auto* radio = control(new DbRadioGroup, "DBRadioGroup1", fld::fMSu);
    radio->setTitle(QStringLiteral("明細第１画面"));
    radio->setItems({QStringLiteral("項目優先"), QStringLiteral("品名優先")});
    radio->setValues({QStringLiteral("1"), QStringLiteral("2")});
    row("DbRadioGroup", radio);
    auto* memo = control(new DbMemo, "DBMemo1", fld::fMemo);
    memo->setFixedHeight(56);
    row("メモ (DbMemo)", memo);
    auto* listBox = control(new DbLookupListBox, "ListHinCD", fld::fHinCD);
    listBox->setKeyField(fld::fCD);
    // The semicolon-separated list field shows the code and name columns.
    listBox->setListField(QStringLiteral("fCD;fMei"));
    listBox->setListSource(&listSource);
    listBox->setFixedHeight(60);
    row("DbLookupListBox", listBox);
    auto* image = control(new DbImage, "DBImage1", fld::fImage);
    image->setFixedSize(96, 64);
    row("DbImage", image);
    auto* nav = new DbNavigator;
    nav->setObjectName(QStringLiteral("DBNavigator1"));
    nav->setDataSource(&source);
    row("DbNavigator", nav);
    // Three panels in one row. The factory builds each panel's code and name labels in white on
    // the teal colour.
    auto* cards = new DbCtrlGrid;
    cards->setObjectName(QStringLiteral("DBCtrGrd1"));
    cards->setOrientation(DbCtrlGrid::Orientation::Horizontal);
    cards->setColCount(3);
    cards->setRowCount(1);
    cards->setPanelSize({110, 40});
    cards->setColor(QColor(0, 128, 128));
    cards->setSelectedColor(QColor(0, 96, 160));
    cards->setPanelFactory([](QWidget& panel) { test::codeAndNamePanel(panel, Qt::white); });
    cards->setDataSource(&source);
    row("DbCtrlGrid", cards);
    form.resize(460, 560);
    showForm();
    // The picture enters through the control, and the post that follows commits the row.
    ASSERT_TRUE(image->setPicture(demoPicture()));
    t->post();

    EXPECT_EQ(find<DbEdit>("EditMei").text(), "L1");
    EXPECT_EQ(find<DbLabel>("LabelHinCD").text(), "10");
    EXPECT_EQ(lookup->currentText(), "ten");
    // Row 0 of the list box is code 10, the code of the current line.
    EXPECT_EQ(listBox->currentRow(), 0);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(radio->itemIndex(), 0);
    // The CRLF stored in the field comes back with LF line breaks only.
    EXPECT_EQ(memo->toPlainText(), "一行目\n二行目");
    EXPECT_FALSE(image->picture().isNull());
    EXPECT_EQ(cards->panelIndex(), 0);
    rova::test::screenshotIfAsked(form, QStringLiteral("data-controls"));
}

} // namespace
} // namespace rova::ui
