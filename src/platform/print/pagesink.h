#pragma once

#include <QString>

class QPageLayout;

namespace rova::print {

class Canvas;

/// Where a report's pages go: a printer, a PDF file, PNG images, the preview page file or a
/// recorder. A run calls begin(), draws on canvas(), calls newPage() between pages and ends with
/// end(), or abort() when the user cancels.
class PageSink {
public:
    virtual ~PageSink() = default;

    /// Opens the device for pages of `layout` (paper and orientation; margins are ignored: layouts
    /// place everything from the paper's corner) and starts the first page. `title` names the
    /// print job. False with errorString() when the device cannot be opened.
    virtual bool begin(const QPageLayout& layout, const QString& title) = 0;
    /// The canvas of the current page, valid from begin() until end() or abort().
    virtual Canvas& canvas() = 0;
    /// Ends the current page and starts a blank one.
    virtual bool newPage() = 0;
    /// Ends the last page and finishes the output; false with errorString() when it fails.
    virtual bool end() = 0;
    /// Drops the output: a printer job is cancelled, no file is written.
    virtual void abort() = 0;
    virtual QString errorString() const = 0;
};

} // namespace rova::print
