#pragma once

#include <QDialog>
#include <QImage>

#include <functional>

class QLabel;
class QToolButton;

namespace rova::db {
class Table;
}

namespace rova::editor {

/// The line's picture window (TFrImage with its tool bar): the current line's picture
/// (`fImage`, JPEG) scaled into `Image2`; 読込 loads a .jpg or .bmp file, ペースト a bitmap of
/// the clipboard, コピー puts the picture on the clipboard, 実寸 shows it at its natural size,
/// 登録 stores the picture in the line (always as JPEG) and closes, 削除 removes the line's
/// picture.
class LinePictureDialog : public QDialog {
    Q_OBJECT
public:
    /// Where the shown picture came from.
    enum Source { FromLine = 0, FromJpegFile = 1, FromImage = 2 };

    /// `line`: the editor's line table on the current line; `lineMode`: the detail grid
    /// selects whole rows (a stored picture is then posted at once).
    LinePictureDialog(db::Table& line, bool lineMode, QWidget* owner = nullptr);

    /// Shows the window modally on the current line; true when a picture was stored.
    static bool showLinePicture(db::Table& line, bool lineMode, QWidget* owner = nullptr);

    /// LoadLinePicture: the line's picture, and the buttons that go with it.
    void LoadLinePicture();
    int PictureSource() const { return source_; }
    const QImage& picture() const { return picture_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* tool(const char* name, const QString& hint, std::function<void()> handler);
    void showPicture(const QImage& picture, Source source);
    void enableForNewPicture();
    void BtSelectClick();
    void BtRealClick();
    void BtCopyClick();
    void BtPasteClick();
    void BtOkClick();
    void BtDeleteClick();

    db::Table& line_;
    const bool lineMode_;
    QLabel* image_ = nullptr; ///< Image2
    QImage picture_;
    Source source_ = FromLine;
    QString chosenFile_;
    bool actualSize_ = false;
};

} // namespace rova::editor
