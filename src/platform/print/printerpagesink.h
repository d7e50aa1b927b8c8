#pragma once

#include "platform/print/paintedpagesink.h"

#include <QPrinter>

namespace rova::print {

/// Pages printed on a system printer (CUPS) at the printer's own resolution.
class PrinterPageSink : public PaintedPageSink {
public:
    /// A sink for the printer `printerName`, printing `copies` copies of the document.
    explicit PrinterPageSink(const QString& printerName, int copies = 1);

    bool begin(const QPageLayout& layout, const QString& title) override;
    bool end() override;
    void abort() override;

private:
    QPrinter printer_;
};

} // namespace rova::print
