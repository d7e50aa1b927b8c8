/*
 * Shows and edits the picture stored in the current line's fImage field. The constructor builds a
 * seven-button tool bar with OK and cancel disabled. LoadLinePicture then decodes the stored JPEG
 * and enables the viewing buttons, while loading a file or pasting replaces the shown picture and
 * enables storing. The shown picture, its source and the natural-size flag are shared state:
 * resizeEvent reads them for display, and BtOkClick reads them to choose the bytes it writes.
 * Storing posts the line only in line mode, while deleting always posts.
 */
#include "features/editor/dialogs/linepicturedialog.h"
#include "model/schema/fieldnames.h"

#include "controls/formbuilder.h"
#include "controls/picturebytes.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

// The smallest side of the picture area, in pixels.
constexpr int kShownSize = 320;

} // namespace

LinePictureDialog::LinePictureDialog(db::Table& line, bool lineMode, QWidget* owner)
    : QDialog(owner)
    , line_(line)
    , lineMode_(lineMode)
{
    // The window title is the line's fMei text.
    const controls::FormBuilder form(this, "FrImage", line.field(fld::fMei).asString());
    auto* tools = new QHBoxLayout;
    tools->setSpacing(1);
    tools->addWidget(tool("BtSelect", QStringLiteral("読込"), [this] { BtSelectClick(); }));
    tools->addWidget(tool("BtReal", QStringLiteral("実寸"), [this] { BtRealClick(); }));
    tools->addWidget(tool("BtCopy", QStringLiteral("コピー"), [this] { BtCopyClick(); }));
    tools->addWidget(tool("BtPaste", QStringLiteral("ペースト"), [this] { BtPasteClick(); }));
    tools->addWidget(tool("BtOk", QStringLiteral("登録"), [this] { BtOkClick(); }));
    tools->addWidget(tool("BtCancel", QStringLiteral("キャンセル"), [this] { reject(); }));
    tools->addWidget(tool("BtDelete", QStringLiteral("削除"), [this] { BtDeleteClick(); }));
    tools->addStretch();
    image_ = form.make<QLabel>("Image2");
    image_->setAlignment(Qt::AlignCenter);
    image_->setMinimumSize(kShownSize, kShownSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(tools);
    layout->addWidget(image_, 1);
    // OK and cancel stay disabled until a new picture is loaded or pasted.
    for (const char* name : {"BtOk", "BtCancel"})
        findChild<QToolButton*>(QString::fromLatin1(name))->setEnabled(false);
}

bool LinePictureDialog::showLinePicture(db::Table& line, bool lineMode, QWidget* owner)
{
    LinePictureDialog dialog(line, lineMode, owner);
    // The buttons are set for the stored picture before the window is shown.
    dialog.LoadLinePicture();
    // Only BtOkClick calls accept, so true means a picture was written to the line.
    return ui::ModalRunner::run(dialog) == QDialog::Accepted;
}

QToolButton* LinePictureDialog::tool(
    const char* name, const QString& hint, std::function<void()> handler)
{
    auto* button = controls::named(new QToolButton(this), name);
    button->setText(hint);
    button->setToolTip(hint);
    connect(button, &QToolButton::clicked, this, ui::guard(std::move(handler)));
    return button;
}

void LinePictureDialog::LoadLinePicture()
{
    const QByteArray bytes = line_.field(fld::fImage).asBytes();
    const bool empty = bytes.isEmpty();
    for (const char* name : {"BtReal", "BtDelete", "BtCopy"})
        findChild<QToolButton*>(QString::fromLatin1(name))->setEnabled(!empty);
    if (!empty)
        showPicture(QImage::fromData(bytes, "JPG"), FromLine);
}

void LinePictureDialog::showPicture(const QImage& picture, Source source)
{
    picture_ = picture;
    source_ = source;
    // Each new picture starts scaled, and the null event redraws without the base resize handling.
    actualSize_ = false;
    resizeEvent(nullptr);
}

// The picture is scaled into the window keeping its proportions, or shown at its natural size.
void LinePictureDialog::resizeEvent(QResizeEvent* event)
{
    // showPicture and BtRealClick pass null to redraw only, so the base handler runs only for real
    // resizes.
    if (event)
        QDialog::resizeEvent(event);
    if (picture_.isNull()) {
        image_->clear();
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(picture_);
    image_->setPixmap(actualSize_
            ? pixmap
            : pixmap.scaled(image_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void LinePictureDialog::enableForNewPicture()
{
    for (const char* name : {"BtOk", "BtCancel", "BtDelete", "BtReal", "BtCopy"})
        findChild<QToolButton*>(QString::fromLatin1(name))->setEnabled(true);
}

void LinePictureDialog::BtSelectClick()
{
    const QString file = ui::CommonDialogs::openFileName(
        this, QString(), chosenFile_, QStringLiteral("画像ファイル (*.jpg;*.bmp)"));
    // A cancelled choice, or a file that no longer exists, changes nothing.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    const QString extension = QFileInfo(file).suffix().toLower();
    // The lower-cased extension picks the decoder. A .jpg is marked FromJpegFile so its bytes can
    // be stored unchanged, a .bmp becomes FromImage and is re-encoded on OK, and any other
    // extension leaves the current picture alone.
    if (extension == QStringLiteral("jpg"))
        showPicture(controls::ReadPicture(file, "JPG"), FromJpegFile);
    else if (extension == QStringLiteral("bmp"))
        showPicture(controls::ReadPicture(file, "BMP"), FromImage);
    else
        return;
    // Remembered as the next open dialog's starting file and for BtOkClick to reread.
    chosenFile_ = file;
    enableForNewPicture();
}

// 実寸: the window takes the picture's size below the tool bar, never narrower than the bar.
void LinePictureDialog::BtRealClick()
{
    if (picture_.isNull())
        return;
    actualSize_ = true;
    // Raising the label's minimum to the picture's size lets adjustSize grow the window around it.
    image_->setMinimumSize(picture_.size());
    resizeEvent(nullptr);
    adjustSize();
}

void LinePictureDialog::BtCopyClick()
{
    if (!picture_.isNull())
        ui::Clipboard::setImage(picture_);
}

void LinePictureDialog::BtPasteClick()
{
    if (!ui::Clipboard::hasImage())
        return;
    // A pasted picture has no file, so OK encodes it as JPEG.
    showPicture(ui::Clipboard::image(), FromImage);
    for (const char* name : {"BtDelete", "BtOk", "BtCancel", "BtReal"})
        findChild<QToolButton*>(QString::fromLatin1(name))->setEnabled(true);
}

// 登録: a JPEG file goes in as it is, any other picture as JPEG.
void LinePictureDialog::BtOkClick()
{
    if (picture_.isNull())
        return;
    // When the chosen JPEG file has gone, the shown picture is encoded instead.
    const QByteArray bytes = source_ == FromJpegFile && QFileInfo::exists(chosenFile_)
        ? controls::JpegFileBytes(chosenFile_)
        : controls::JpegBytes(picture_);
    // An edit already in progress on the line is kept rather than restarted.
    if (!line_.isEditing())
        line_.edit();
    line_.field(fld::fImage).setAsBytes(bytes);
    // Outside line mode the line is left in edit state.
    if (lineMode_)
        line_.post();
    accept();
}

void LinePictureDialog::BtDeleteClick()
{
    // Any answer but Yes leaves the picture.
    if (ui::Messages::confirm(QStringLiteral("この画像を削除しますか？")) != ui::MsgResult::Yes)
        return;
    if (!line_.isEditing())
        line_.edit();
    line_.field(fld::fImage).clear();
    // Unlike 登録, deletion posts at once, whatever lineMode is.
    line_.post();
    // The window stays open, showing no picture.
    showPicture({}, FromLine);
    for (const char* name : {"BtCopy", "BtReal", "BtOk", "BtCancel"})
        findChild<QToolButton*>(QString::fromLatin1(name))->setEnabled(false);
}

} // namespace rova::editor
