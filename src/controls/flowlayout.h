#pragma once

#include <QLayout>
#include <QList>

namespace rova::controls {

/// Lays its widgets out left to right in their size, going on in a new row when the next one
/// does not fit, as the platform's wrapping tool bars did: a strip of captioned buttons in a
/// window narrower than the strip shows every caption whole on two rows instead of cutting the
/// last ones.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;
    FlowLayout(const FlowLayout&) = delete;
    FlowLayout& operator=(const FlowLayout&) = delete;

    void addItem(QLayoutItem* item) override;
    /// A gap of `width` pixels between two groups of the row; none at the start of a row.
    void addSpacing(int width);
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    /// The widest item: the layout can always wrap down to it.
    QSize minimumSize() const override;
    /// Every item in one row.
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    /// The width an item takes in a row starting at `rowStart` (a gap takes none there); -1
    /// for an item that takes no place at all (a hidden widget).
    static int widthIn(QLayoutItem& item, bool rowStart);
    /// Places the items in `rect` (or only measures when `place` is false); returns the height
    /// the rows take.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
};

} // namespace rova::controls
