#pragma once

#include <QDialog>
#include <QImage>

class QLabel;

namespace rova::controls {

/// The picture window `TFrImage` as a plain viewer (its tool bar hidden): the picture at its
/// natural size (`BtReal` "実寸") in a window centred on the screen, scrolled when the picture
/// is larger than the screen. The caller sets the caption, shows it through the modal runner
/// and frees it.
class PictureWindow : public QDialog {
public:
    PictureWindow(const QImage& picture, const QString& caption, QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }

private:
    QImage picture_;
};

} // namespace rova::controls
