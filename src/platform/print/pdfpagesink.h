#pragma once

#include "platform/os/savefile.h"
#include "platform/print/paintedpagesink.h"

#include <QPdfWriter>

#include <memory>

namespace rova::print {

/// Pages written to a PDF file: the PDF printer every machine has. The file is written safely:
/// it replaces an existing one only when the document is complete.
class PdfPageSink : public PaintedPageSink {
public:
    /// A sink writing `fileName` at `dpi` dots per inch.
    explicit PdfPageSink(const QString& fileName, int dpi = 600);
    ~PdfPageSink() override;

    bool begin(const QPageLayout& layout, const QString& title) override;
    bool end() override;
    void abort() override;

private:
    os::SaveFile file_;
    std::unique_ptr<QPdfWriter> writer_;
    int dpi_;
};

} // namespace rova::print
