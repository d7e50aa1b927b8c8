#pragma once

#include "platform/os/printers.h"
#include "platform/print/printersinks.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace rova::test {

/// What one print sent to a fake system printer.
struct PrintedJob {
    QString printer;
    int copies = 0;
    int pages = 0; ///< pages ended
    bool finished = false; ///< the job was ended, not aborted
};

/// System printers for one test: printerNames() lists `names` before the PDF printer, and a
/// print to one of them is recorded as a PrintedJob (or goes to the sink `sinkFor` makes).
class FakePrinters {
public:
    explicit FakePrinters(QStringList names);
    ~FakePrinters();
    FakePrinters(const FakePrinters&) = delete;
    FakePrinters& operator=(const FakePrinters&) = delete;

    /// Every print so far, in order.
    const std::vector<PrintedJob>& jobs() const { return *jobs_; }

    /// Not empty: makes the sink of a print to `printer` with `copies` (recorded all the same).
    std::function<std::unique_ptr<print::PageSink>(const QString& printer, int copies)> sinkFor;

private:
    std::shared_ptr<std::vector<PrintedJob>> jobs_;
    os::SystemPrinters::Hook previousNames_;
    print::SystemPrinterSinks::Hook previousSinks_;
};

} // namespace rova::test
