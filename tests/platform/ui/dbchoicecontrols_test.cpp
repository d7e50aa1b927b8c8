/*
 * Drives three data-aware choice controls on a shown form against the fixture's dataset t: a radio
 * group on fMSu, a lookup list box on fHinCD and an image on fImage. Each test acts on the control
 * or on the field and checks the other side, so both directions are covered, including refused and
 * unreadable values.
 */
#include "dataformfixture.h"
#include "model/schema/fieldnames.h"

#include "platform/db/abort.h"
#include "platform/ui/dbimage.h"
#include "platform/ui/dblookuplistbox.h"
#include "platform/ui/dbradiogroup.h"
#include "platform/ui/fielddatalink.h"

#include <QBuffer>
#include <QImage>
#include <QRadioButton>

namespace rova::ui {
namespace {

using db::DataSet;

class ChoiceControlsTest : public test::DataFormTest {
protected:
    ChoiceControlsTest()
    {
        auto* radio = add<DbRadioGroup>("DBRadioGroup1", fld::fMSu);
        radio->setItems({QStringLiteral("項目優先"), QStringLiteral("品名優先")});
        // Values pair with items by position, so the second button writes "2"; a field value found
        // in neither list leaves no button checked.
        radio->setValues({QStringLiteral("1"), QStringLiteral("2")});
        auto* listBox = add<DbLookupListBox>("ListHinCD", fld::fHinCD);
        listBox->setKeyField(fld::fCD);
        // The list source's fCD and fMei are shown joined by a space, as in "20 twenty", while the
        // key field fCD is what gets written into fHinCD.
        listBox->setListField(QStringLiteral("fCD;fMei"));
        listBox->setListSource(&listSource);
        add<DbImage>("DBImage1", fld::fImage);
        showForm();
    }
};

TEST_F(ChoiceControlsTest, RadioGroupShowsAndWritesTheValueOfItsButtons)
{
    auto& radio = find<DbRadioGroup>("DBRadioGroup1");
    EXPECT_EQ(radio.itemIndex(), -1) << "no value: no button";
    find<QRadioButton>("DBRadioGroup1_1").click();
    EXPECT_EQ(t->state(), DataSet::State::Edit);
    EXPECT_EQ(t->field(fld::fMSu).asString(), "2");
    EXPECT_EQ(radio.itemIndex(), 1);

    t->field(fld::fMSu).setAsString("1");
    EXPECT_EQ(radio.itemIndex(), 0);
    t->field(fld::fMSu).setAsString("7");
    EXPECT_EQ(radio.itemIndex(), -1);

    // Abort from the validate hook refuses the write, so the group falls back to the field's
    // current "7", which matches no button.
    t->field(fld::fMSu).events().onValidate = [](db::Field&) { throw db::Abort(); };
    radio.button(0)->click();
    EXPECT_EQ(radio.itemIndex(), -1) << "a refused value shows the field again";
}

TEST_F(ChoiceControlsTest, LookupListShowsTheListFieldsAndWritesTheChosenKey)
{
    auto& listBox = find<DbLookupListBox>("ListHinCD");
    ASSERT_EQ(listBox.count(), 3);
    EXPECT_EQ(listBox.item(1)->text(), "20 twenty");
    EXPECT_EQ(listBox.currentRow(), 0);
    listBox.setCurrentRow(2);
    EXPECT_EQ(t->field(fld::fHinCD).asString(), "30");
    // Cancel restores the field, and the list follows it back to row 0.
    t->cancel();
    EXPECT_EQ(listBox.currentRow(), 0);
}

TEST_F(ChoiceControlsTest, ImageShowsThePictureOfItsBlobField)
{
    auto& image = find<DbImage>("DBImage1");
    EXPECT_TRUE(image.picture().isNull());
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(image.setPicture(picture));
    t->post();
    EXPECT_EQ(image.picture().size(), QSize(8, 4));
    EXPECT_EQ(QImage::fromData(t->field(fld::fImage).asBytes()).pixelColor(1, 1), QColor(Qt::red));

    t->next();
    EXPECT_TRUE(image.picture().isNull());
    t->edit();
    // Bytes that don't decode as an image leave the picture null rather than failing.
    t->field(fld::fImage).setAsBytes("not a picture");
    EXPECT_TRUE(image.picture().isNull());
}

} // namespace
} // namespace rova::ui
