#pragma once

#include "platform/print/canvas.h"
#include "platform/print/pagesink.h"

#include <QImage>
#include <QPainter>

#include <memory>

namespace rova::print {

/// Pages saved as PNG images, one file per page: `<base>-<n>.png` with n from 1, three digits.
class ImagePageSink : public PageSink {
public:
    /// A sink drawing at `dpi` dots per inch into files named after `basePath` (folder and base
    /// name without extension).
    explicit ImagePageSink(const QString& basePath, int dpi = 150);
    ~ImagePageSink() override;

    bool begin(const QPageLayout& layout, const QString& title) override;
    Canvas& canvas() override { return *canvas_; }
    bool newPage() override;
    bool end() override;
    void abort() override;
    QString errorString() const override { return error_; }

    /// The file of page `number` (from 1).
    QString pageFileName(int number) const;
    int pageCount() const { return pageCount_; }

private:
    void startPage();
    bool savePage();

    QString basePath_;
    DeviceMetrics metrics_;
    QImage image_;
    QPainter painter_;
    std::unique_ptr<Canvas> canvas_;
    int pageCount_ = 0;
    QString error_;
};

} // namespace rova::print
