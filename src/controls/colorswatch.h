#pragma once

#include <QFrame>

#include <cstdint>

namespace rova::controls {

/// A clickable patch showing one colour kept in its stored encoding
/// (StoredColor), the stand-in for the shapes the settings dialog clicks to
/// choose a colour.
class ColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColorSwatch(const QString& objectName, QWidget* parent = nullptr);

    std::int32_t color() const { return color_; }
    void setColor(std::int32_t stored);

    /// Clicks the patch, as the user does.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::int32_t color_ = 0;
};

} // namespace rova::controls
