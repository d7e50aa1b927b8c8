#pragma once

#include <QLabel>

namespace rova::ui {

/// A one-line label that shows as much of its text as fits and ends it with "…" when the
/// text is longer. It asks for its preferred width and may shrink below it, down to nothing,
/// so a narrow window cuts its text instead of laying other widgets over it. text() is always
/// the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setPreferredWidth(int width);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int preferredWidth_ = 0;
};

} // namespace rova::ui
