/*
 * Shows the current item's JPEG picture in a label and lets the user replace, copy, enlarge or
 * delete it. A picture loaded from a file or pasted is only shown and marked pending. It reaches
 * the item's fImage field only through 登録, which puts the table into edit, and it is dropped by
 * ｷｬﾝｾﾙ or by a move to another item. The panel follows the items data source: while browsing, a
 * change of record or data set reloads the picture from the table. Neither storing nor deleting
 * posts the row.
 */
#include "features/masters/items/itempicturepanel.h"

#include "controls/flowlayout.h"
#include "controls/formbuilder.h"
#include "controls/picturebytes.h"
#include "controls/picturewindow.h"
#include "model/schema/fieldnames.h"
#include "platform/db/datasource.h"
#include "platform/db/table.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace rova::masters {

using namespace Qt::StringLiterals;
using controls::JpegBytes;
using controls::ReadPicture;

ItemPicturePanel::ItemPicturePanel(db::DataSource& items, QWidget* parent)
    : QWidget(parent)
    , items_(items)
{
    setObjectName(u"PnImage"_s);
    const controls::FormBuilder form(this);
    image_ = form.make<QLabel>("Image1");
    image_->setAlignment(Qt::AlignCenter);
    image_->setMinimumSize(200, 200);
    image_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    image_->setFrameShape(QFrame::StyledPanel);
    auto* tools = new controls::FlowLayout; // the captions wrap in a narrow panel
    tools->addWidget(
        load_ = addButton("SpGFile", u"画像読み込み"_s, &ItemPicturePanel::SpGFileClick));
    tools->addWidget(copy_ = addButton("SpGCopy", u"画像ｺﾋﾟｰ"_s, &ItemPicturePanel::SpGCopyClick));
    tools->addWidget(
        paste_ = addButton("SpGPaste", u"画像貼り付け"_s, &ItemPicturePanel::SpGPasteClick));
    tools->addWidget(
        actualSize_ = addButton("SpGDsp", u"実寸大"_s, &ItemPicturePanel::SpGDspClick));
    tools->addSpacing(6);
    tools->addWidget(store_ = addButton("SpGOk", u"登録"_s, &ItemPicturePanel::SpGOkClick));
    tools->addWidget(
        cancel_ = addButton("SpGCancel", u"ｷｬﾝｾﾙ"_s, &ItemPicturePanel::SpGCancelClick));
    tools->addSpacing(6);
    tools->addWidget(remove_ = addButton("SpGDel", u"画像削除"_s, &ItemPicturePanel::SpGDelClick));
    setPendingButtons(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form.label("PnImageCaption", u"画像"_s));
    layout->addLayout(tools);
    layout->addWidget(image_, 1);
    // A null field means the record as a whole changed, such as a move to another row. A change to
    // one field is ignored here.
    connect(&items_, &db::DataSource::dataChanged, this, ui::guard([this](db::Field* field) {
        if (!field)
            itemsChanged();
    }));
    connect(&items_, &db::DataSource::dataSetChanged, this, ui::guard([this] { itemsChanged(); }));
}

QToolButton* ItemPicturePanel::addButton(
    const char* name, const QString& text, void (ItemPicturePanel::*handler)())
{
    auto* button = controls::named(new QToolButton(this), name);
    button->setText(text);
    button->setToolTip(text);
    button->setAutoRaise(true);
    connect(
        button, &QToolButton::clicked, this, ui::guard([this, handler] { (this->*handler)(); }));
    return button;
}

db::Table* ItemPicturePanel::itemTable() const
{
    // Null unless the data source's data set is a db::Table that is open, so callers only need a
    // null check.
    auto* table = dynamic_cast<db::Table*>(items_.dataSet());
    return table && table->active() ? table : nullptr;
}

// Moving to another item drops a picture that waited for "登録": it belonged to the item left.
void ItemPicturePanel::itemsChanged()
{
    // Skipped while the item is in edit or insert, so a just-stored or just-deleted picture is not
    // replaced by a reload. Also skipped while the panel is hidden, where ShowItemPicture would do
    // nothing.
    if (items_.state() != db::DataSet::State::Browse || !isVisible())
        return;
    if (pending_ != PendingSource::None) {
        pending_ = PendingSource::None;
        setPendingButtons(false);
    }
    ShowItemPicture();
}

void ItemPicturePanel::ShowItemPicture()
{
    if (!isVisible())
        return;
    db::Table* items = itemTable();
    // No table, an empty table and a null field are all handled the same way: the label is cleared
    // and only paste is enabled.
    const db::Field* field = items && !items->isEmpty() ? &items->field(fld::fImage) : nullptr;
    if (!field || field->isNull()) {
        showPicture({});
        setPictureButtons(false, true, false, false);
        return;
    }
    const QByteArray bytes = field->asBytes();
    // A non-null field holding no bytes leaves the label and the buttons as they were.
    if (bytes.isEmpty())
        return;
    // The bytes are decoded as JPEG because both store paths write JPEG bytes.
    showPicture(QImage::fromData(bytes, "JPG"));
    setPictureButtons(true, true, true, true);
}

void ItemPicturePanel::SpGFileClick()
{
    const QString file = ui::CommonDialogs::openFileName(
        this, QString(), chosenFile_, u"画像ファイル (*.jpg *.bmp)"_s);
    // chosenFile_ is both the dialog's starting file and the file that 登録 reads later, so it is
    // replaced only by a file that exists.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    chosenFile_ = file;
    // The suffix is compared without regard to case: "A.JPG" is marked JpegFile and its file is
    // read again on store, while a .bmp is marked Image and is encoded from the shown picture. Any
    // other suffix does nothing.
    const QString extension = QFileInfo(file).suffix().toLower();
    if (extension == u"jpg"_s)
        showPending(ReadPicture(file, "JPG"), PendingSource::JpegFile);
    else if (extension == u"bmp"_s)
        showPending(ReadPicture(file, "BMP"), PendingSource::Image);
}

void ItemPicturePanel::SpGPasteClick()
{
    // With no image on the clipboard the click does nothing, and any pending picture stays.
    if (ui::Clipboard::hasImage())
        showPending(ui::Clipboard::image(), PendingSource::Image);
}

void ItemPicturePanel::showPending(const QImage& picture, PendingSource source)
{
    showPicture(picture);
    pending_ = source;
    setPendingButtons(true);
    // Copy and paste keep their state; only actual size and delete are enabled for the new
    // picture.
    actualSize_->setEnabled(true);
    remove_->setEnabled(true);
}

void ItemPicturePanel::SpGCopyClick()
{
    // Copies whatever the panel shows, whether it is pending or already stored.
    if (!picture_.isNull())
        ui::Clipboard::setImage(picture_);
}

void ItemPicturePanel::SpGDspClick()
{
    db::Table* items = itemTable();
    const QString name
        = items && !items->isEmpty() ? items->field(fld::fMei).asString() : QString();
    controls::PictureWindow window(picture_, name, this);
    ui::ModalRunner::run(window);
}

// The row is posted like any other edit: by the navigator or by moving to another row.
void ItemPicturePanel::SpGOkClick()
{
    // Nothing to store without an open table or a pending picture.
    db::Table* items = itemTable();
    if (!items || pending_ == PendingSource::None)
        return;
    items->edit();
    // If the chosen JPEG file is gone by the time 登録 is pressed, the shown picture is encoded
    // instead, so a picture is still stored.
    if (pending_ == PendingSource::JpegFile && QFileInfo::exists(chosenFile_))
        StoreItemPictureFile();
    else
        StoreItemPictureImage();
    // The picture stays on show; only the pending mark and the 登録 and ｷｬﾝｾﾙ buttons are cleared.
    pending_ = PendingSource::None;
    setPendingButtons(false);
}

void ItemPicturePanel::StoreItemPictureFile()
{
    // Called only from SpGOkClick, after itemTable() was checked to be non-null.
    itemTable()->field(fld::fImage).setAsBytes(controls::JpegFileBytes(chosenFile_));
}

void ItemPicturePanel::StoreItemPictureImage()
{
    itemTable()->field(fld::fImage).setAsBytes(JpegBytes(picture_));
}

void ItemPicturePanel::SpGCancelClick()
{
    // ShowItemPicture puts the item's own picture back, or clears the label when the item has
    // none.
    pending_ = PendingSource::None;
    setPendingButtons(false);
    ShowItemPicture();
}

void ItemPicturePanel::SpGDelClick()
{
    db::Table* items = itemTable();
    // The question is asked only when a table exists, and an answer of No changes nothing.
    if (!items
        || ui::Messages::confirm(u"この画像を削除しますか？"_s, ui::MsgButtons::YesNo)
            != ui::MsgResult::Yes)
        return;
    items->edit();
    // The field is cleared with the table in edit. A pending picture is dropped at the same time.
    items->field(fld::fImage).clear();
    showPicture({});
    pending_ = PendingSource::None;
    setPendingButtons(false);
    actualSize_->setEnabled(false);
    remove_->setEnabled(false);
}

void ItemPicturePanel::setPendingButtons(bool on)
{
    store_->setEnabled(on);
    cancel_->setEnabled(on);
}

void ItemPicturePanel::setPictureButtons(bool copy, bool paste, bool actualSize, bool remove)
{
    copy_->setEnabled(copy);
    paste_->setEnabled(paste);
    actualSize_->setEnabled(actualSize);
    remove_->setEnabled(remove);
}

void ItemPicturePanel::showPicture(const QImage& picture)
{
    picture_ = picture;
    if (picture_.isNull()) {
        image_->clear();
        return;
    }
    // The picture is scaled to the label's current content size, keeping its aspect ratio.
    // picture_ keeps the full-size image, so resizeEvent always scales again from the original.
    image_->setPixmap(QPixmap::fromImage(picture_).scaled(
        image_->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ItemPicturePanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    showPicture(picture_);
}

} // namespace rova::masters
