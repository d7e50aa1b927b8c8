// The picture panel of the items page, driven through its buttons: showing, loading, pasting,
// storing (always JPEG), cancelling and deleting an item's picture.

#include "itemsmanagerfixture.h"

#include "features/masters/items/itempicturepanel.h"
#include "features/masters/items/itemspage.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QToolButton>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

// Encodes the picture in the given Qt image format into bytes held in memory. The tests use it
// both to seed an item's stored picture and to get the exact bytes a JPEG file on disk will hold.
QByteArray encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// Makes a picture of one colour, 40 by 30 by default, so the centre pixel shows which picture is
// on screen and the actual-size test can check the size.
QImage filled(QColor colour, QSize size = {40, 30})
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Looks only at the JPEG start-of-image marker in the first two bytes. It does not check that the
// rest of the data decodes.
bool isJpeg(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xD8");
}

class ItemPicturePanelTest : public ItemsManagerWindowTest {
protected:
    /// 5001 with a red picture, 5002 without one.
    ItemPicturePanelTest()
    {
        // Both items are added before the window opens. SpPic is clicked before PnImage is looked
        // up, so every test starts with the picture panel showing.
        addClassification(5);
        addItem(5001, u"赤い品"_s, encoded(filled(Qt::red), "JPG"));
        addItem(5002, u"絵のない品"_s, {});
        window = openWindow();
        button("SpPic").click();
        panel = window->findChild<ItemPicturePanel*>(u"PnImage"_s);
    }
    // Destroys the window in the destructor body, so it is gone before the base fixture's own
    // teardown runs.
    ~ItemPicturePanelTest() override { window.reset(); }

    // Takes picture bytes in place of a part number, and it hides the base fixture's addItem. An
    // empty array leaves fImage unset, so the item has no picture.
    void addItem(int code, const QString& name, const QByteArray& picture)
    {
        const auto items = itemsTable(model::schema::kItemsTable);
        items->append();
        items->field(fld::fCD).setAsInteger(code);
        items->field(fld::fMei).setAsString(name);
        if (!picture.isEmpty())
            items->field(fld::fImage).setAsBytes(picture);
        items->post();
    }

    QToolButton& button(const char* name) const
    {
        return *window->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    /// The enabled buttons of the panel, in their order.
    QStringList enabledButtons() const
    {
        QStringList names;
        for (const char* name :
            {"SpGFile", "SpGCopy", "SpGPaste", "SpGDsp", "SpGOk", "SpGCancel", "SpGDel"})
            if (button(name).isEnabled())
                names << QString::fromLatin1(name);
        return names;
    }
    // This is the window's own items table, not a fresh one from itemsTable. It follows the record
    // the window shows and reports the window's edit state.
    db::Table& items() const { return window->tables().TblHin(); }
    QByteArray storedPicture()
    {
        // Posts first, so a picture kept by SpGOk is written before fImage is read back.
        items().post();
        return items().field(fld::fImage).asBytes();
    }
    // The ASSERT only returns from this helper, so a test carries on after a missing code.
    void goTo(int code) { ASSERT_TRUE(items().findKey({code})); }
    /// "画像読み込み" answered with `file`.
    void load(rova::test::UiScript& ui, const QString& file)
    {
        // The answer must be registered before the click, because the click opens the file dialog
        // that the script answers with file.
        ui.dialogs().answerFile(u"OpenDialog"_s, file);
        button("SpGFile").click();
    }
    static QColor centreOf(const QImage& picture)
    {
        // For the default 40 by 30 picture this reads pixel (20, 15), well away from the edges.
        return picture.pixelColor(picture.width() / 2, picture.height() / 2);
    }

    std::unique_ptr<ItemsManagerWindow> window;
    ItemPicturePanel* panel = nullptr;
};

TEST_F(ItemPicturePanelTest, MovingThroughTheItemsShowsEachPicture)
{
    goTo(5001);
    ASSERT_FALSE(panel->picture().isNull());
    // The test asks for red above 200 rather than exactly 255, which leaves room for the lossy
    // JPEG encoding of the seeded picture.
    EXPECT_GT(centreOf(panel->picture()).red(), 200);
    // An item with a picture also enables copy, actual size and delete. OK and cancel stay
    // disabled until a new picture is loaded or pasted.
    EXPECT_EQ(enabledButtons(),
        (QStringList{u"SpGFile"_s, u"SpGCopy"_s, u"SpGPaste"_s, u"SpGDsp"_s, u"SpGDel"_s}));
    rova::test::screenshotIfAsked(*window, u"FrmHin-picture"_s);
    goTo(5002);
    EXPECT_TRUE(panel->picture().isNull());
    EXPECT_EQ(enabledButtons(), (QStringList{u"SpGFile"_s, u"SpGPaste"_s}));
}

TEST_F(ItemPicturePanelTest, ABitmapFileIsStoredAsJpeg)
{
    const QString file = temp.file(u"blue.bmp"_s);
    ASSERT_TRUE(filled(Qt::blue).save(file, "BMP"));
    goTo(5002);
    rova::test::UiScript ui;
    load(ui, file);
    EXPECT_TRUE(button("SpGOk").isEnabled());
    // Loading only shows the picture and waits. fImage stays null until SpGOk is clicked.
    EXPECT_TRUE(items().field(fld::fImage).isNull()); // nothing stored yet
    button("SpGOk").click();
    EXPECT_FALSE(button("SpGOk").isEnabled());
    const QByteArray stored = storedPicture();
    EXPECT_TRUE(isJpeg(stored));
    EXPECT_GT(centreOf(QImage::fromData(stored, "JPG")).blue(), 200);
}

TEST_F(ItemPicturePanelTest, AJpegFileIsStoredAsItIs)
{
    const QString file = temp.file(u"green.jpg"_s);
    const QByteArray bytes = encoded(filled(Qt::green, {64, 48}), "JPG");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    goTo(5001);
    rova::test::UiScript ui;
    load(ui, file);
    button("SpGOk").click();
    // The bytes are compared whole, so a JPEG file is kept byte for byte and not encoded again.
    EXPECT_EQ(storedPicture(), bytes);
}

TEST_F(ItemPicturePanelTest, CancelShowsTheStoredPictureAgainAndStoresNothing)
{
    const QString file = temp.file(u"blue.bmp"_s);
    ASSERT_TRUE(filled(Qt::blue).save(file, "BMP"));
    goTo(5001);
    const QByteArray before = items().field(fld::fImage).asBytes();
    rova::test::UiScript ui;
    load(ui, file);
    EXPECT_GT(centreOf(panel->picture()).blue(), 200);
    button("SpGCancel").click();
    EXPECT_GT(centreOf(panel->picture()).red(), 200);
    // Cancel also leaves the table out of edit mode and fImage unchanged.
    EXPECT_EQ(enabledButtons().contains(u"SpGOk"_s), false);
    EXPECT_FALSE(items().isEditing());
    EXPECT_EQ(items().field(fld::fImage).asBytes(), before);
}

TEST_F(ItemPicturePanelTest, OnlyABitmapOnTheClipboardIsPasted)
{
    goTo(5002);
    // With only text on the clipboard, paste shows nothing and OK stays disabled.
    QApplication::clipboard()->setText(u"文字"_s);
    button("SpGPaste").click();
    EXPECT_TRUE(panel->picture().isNull());
    EXPECT_FALSE(button("SpGOk").isEnabled());

    QApplication::clipboard()->setImage(filled(Qt::yellow));
    button("SpGPaste").click();
    button("SpGOk").click();
    EXPECT_TRUE(isJpeg(storedPicture()));
}

TEST_F(ItemPicturePanelTest, APictureLeftWaitingIsDroppedWhenAnotherItemIsShown)
{
    QApplication::clipboard()->setImage(filled(Qt::yellow));
    goTo(5002);
    button("SpGPaste").click();
    // Moving to 5001 while a pasted picture is waiting drops it. Coming back to 5002 shows that
    // nothing was stored.
    goTo(5001);
    EXPECT_FALSE(button("SpGOk").isEnabled());
    goTo(5002);
    EXPECT_TRUE(items().field(fld::fImage).isNull());
}

TEST_F(ItemPicturePanelTest, DeletingAPictureAsksFirst)
{
    goTo(5001);
    rova::test::UiScript ui;
    // Answering No leaves the picture and the edit state as they were. Yes then clears both the
    // panel and the stored bytes.
    ui.answer(ui::MsgResult::No);
    button("SpGDel").click();
    EXPECT_EQ(ui.onlyMessage(), u"この画像を削除しますか？"_s);
    EXPECT_FALSE(items().isEditing());
    ui.answer(ui::MsgResult::Yes);
    button("SpGDel").click();
    EXPECT_TRUE(panel->picture().isNull());
    EXPECT_TRUE(storedPicture().isEmpty());
    EXPECT_EQ(enabledButtons(), (QStringList{u"SpGFile"_s, u"SpGPaste"_s}));
}

TEST_F(ItemPicturePanelTest, ActualSizeShowsThePictureWithTheItemsName)
{
    goTo(5001);
    rova::test::UiScript ui;
    QString caption;
    QSize shown;
    // The handler records the title and the shown pixmap's size, then returns Accepted without
    // pressing any button.
    ui.dialogs().on("FrImage", [&](QDialog& d) {
        caption = d.windowTitle();
        shown = d.findChild<QLabel*>(u"Image2"_s)->pixmap().size();
        return int(QDialog::Accepted);
    });
    button("SpGDsp").click();
    EXPECT_EQ(caption, u"赤い品"_s);
    // 40 by 30 is the seeded picture's own size, so the picture is shown unscaled.
    EXPECT_EQ(shown, QSize(40, 30));
}

} // namespace
} // namespace rova::masters::test
