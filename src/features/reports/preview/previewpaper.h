#pragma once

#include "platform/print/recordedpage.h"

#include <QWidget>

#include <optional>

namespace rova::reports {

/// The picture of the preview (`Image1`): one recorded page drawn again at the widget's size,
/// white where there is no page.
class PreviewPaper : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPaper(QWidget* parent = nullptr);

    void setPage(std::optional<print::RecordedPage> page);
    const std::optional<print::RecordedPage>& page() const { return page_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<print::RecordedPage> page_;
};

} // namespace rova::reports
