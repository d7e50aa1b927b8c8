#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QToolButton;

namespace rova::db {
class DataSource;
class Table;
} // namespace rova::db

namespace rova::masters {

/// The picture panel `PnImage` ("画像") of the items page: the current item's picture (fImage,
/// JPEG) scaled into `Image1`, and the tool bar to load one from a .jpg or .bmp file, paste a
/// bitmap, copy it, show it at actual size, store ("登録") or drop ("ｷｬﾝｾﾙ") a picture waiting
/// in the panel, and delete the item's picture. A stored picture is always JPEG.
class ItemPicturePanel : public QWidget {
    Q_OBJECT
public:
    /// `items`: the manager's items (DsrHin on TblHin).
    explicit ItemPicturePanel(db::DataSource& items, QWidget* parent = nullptr);

    /// ShowItemPicture: the current item's picture and the buttons that go with it; nothing
    /// while the panel is hidden.
    void ShowItemPicture();
    /// The picture the panel shows (null when none).
    const QImage& picture() const { return picture_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Where the picture waiting to be stored came from (PendingPictureSource).
    enum class PendingSource { None, JpegFile, Image };

    QToolButton* addButton(const char* name, const QString& text, void (ItemPicturePanel::*handler)());
    void itemsChanged();
    void SpGFileClick();
    void SpGCopyClick();
    void SpGPasteClick();
    void SpGDspClick();
    void SpGOkClick();
    void SpGCancelClick();
    void SpGDelClick();
    void showPending(const QImage& picture, PendingSource source);
    void setPendingButtons(bool on);
    void setPictureButtons(bool copy, bool paste, bool actualSize, bool remove);
    void showPicture(const QImage& picture);
    void StoreItemPictureFile();
    void StoreItemPictureImage();
    db::Table* itemTable() const;

    db::DataSource& items_;
    QLabel* image_;
    QImage picture_;
    PendingSource pending_ = PendingSource::None;
    QString chosenFile_;
    QToolButton* load_ = nullptr;
    QToolButton* copy_ = nullptr;
    QToolButton* paste_ = nullptr;
    QToolButton* actualSize_ = nullptr;
    QToolButton* store_ = nullptr;
    QToolButton* cancel_ = nullptr;
    QToolButton* remove_ = nullptr;
};

} // namespace rova::masters
