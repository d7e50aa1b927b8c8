#pragma once

#include "features/reports/form/reportprogress.h"
#include "platform/print/recordingpagesink.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace rova::documents {
class DataModule;
}

namespace rova::reports::test {

/// Passes the pages of a run on to a recorder the test keeps (the run owns its sink).
class SinkOf : public print::PageSink {
public:
    explicit SinkOf(print::RecordingPageSink& target)
        : target_(target)
    {
    }
    bool begin(const QPageLayout& layout, const QString& title) override
    {
        return target_.begin(layout, title);
    }
    print::Canvas& canvas() override { return target_.canvas(); }
    bool newPage() override { return target_.newPage(); }
    bool end() override { return target_.end(); }
    void abort() override { target_.abort(); }
    QString errorString() const override { return target_.errorString(); }

private:
    print::RecordingPageSink& target_;
};

/// A recorder whose pages outlive it: a run owns its sink and ends it, and the pages land in
/// the vector the test keeps.
class KeptPages : public print::RecordingPageSink {
public:
    explicit KeptPages(std::vector<print::RecordedPage>& out, int dpi = 254)
        : RecordingPageSink(dpi)
        , out_(out)
    {
    }
    bool end() override
    {
        out_ = pages();
        return true;
    }

private:
    std::vector<print::RecordedPage>& out_;
};

/// A progress window that counts the rows a run places: each polls it once.
class RowsPlaced : public ReportProgress {
public:
    void showPage(int) override { }
    void poll() override { ++count; }
    void finish() override { }

    int count = 0;
};

/// The texts a recorded page draws (blank ones left out), by the x position they start at in
/// tenths of a millimetre from the left margin (the recording's 254 dpi), in drawing order.
std::map<int, QStringList> textColumns(const print::RecordedPage& page, int leftMargin = 100);

/// The pages the title list of the estimate file `path` alone prints with the installation's
/// default layout, listed from `listFolder`.
std::vector<print::RecordedPage> titleListOf(
    documents::DataModule& dataModule, const QString& path, const QString& listFolder);

} // namespace rova::reports::test
