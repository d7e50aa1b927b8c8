#pragma once

#include <QList>
#include <QString>

class QLabel;
class QStatusBar;

namespace rova::ui {

/// Text panels of fixed widths in a status bar, addressed by index like the
/// panels of the old status bar. A width of 0 or less makes the panel take
/// the rest of the bar. The first panel shrinks first when the bar is too
/// narrow and cuts its text with "…" (ElidedLabel).
class StatusPanels {
public:
    StatusPanels(QStatusBar& bar, const QList<int>& widths);

    int count() const { return static_cast<int>(panels_.size()); }
    void setText(int index, const QString& text);
    QString text(int index) const;
    QLabel& panel(int index) const;

private:
    QList<QLabel*> panels_;
};

} // namespace rova::ui
