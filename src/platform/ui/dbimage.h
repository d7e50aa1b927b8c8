#pragma once

#include "datacontrol.h"

#include <QLabel>

class QImage;

namespace rova::ui {

/// Shows the picture held in a blob field (any format Qt reads), fitted into the control
/// when `stretch` is on (keeping its proportions). `setPicture` stores a new picture (PNG)
/// through the field at once; a field that does not hold a readable picture shows nothing.
class DbImage : public QLabel, public DataControl {
    Q_OBJECT
public:
    explicit DbImage(QWidget* parent = nullptr);

    void setStretch(bool stretch);
    bool stretch() const { return stretch_; }
    /// The picture shown (null when none).
    const QImage& picture() const { return picture_; }
    /// Puts the row into edit and stores the picture; false when refused.
    bool setPicture(const QImage& picture);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void show(db::Field* field);
    void showPicture();

    QImage picture_;
    bool stretch_ = true;
};

} // namespace rova::ui
