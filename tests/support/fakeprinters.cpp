/*
 * Replaces the system printer list and the printer sink hooks while the object lives, and puts
 * back the previous hooks on destruction. Every print pushes a PrintedJob first. Unless `sinkFor`
 * supplies a sink, a JobSink records the pages and fills in its job's page count and finished flag
 * when the job ends.
 */
#include "support/fakeprinters.h"

#include "platform/print/recordingpagesink.h"

namespace rova::test {

namespace {

/// Records the pages of a job and what became of it.
class JobSink : public print::RecordingPageSink {
public:
    // The job is found by index because later prints may reallocate the vector, and the shared_ptr
    // keeps that vector alive as long as the sink.
    JobSink(std::shared_ptr<std::vector<PrintedJob>> jobs, std::size_t job)
        : jobs_(std::move(jobs))
        , job_(job)
    {
    }

    bool end() override
    {
        const bool ended = RecordingPageSink::end();
        (*jobs_)[job_].pages = int(pages().size());
        (*jobs_)[job_].finished = ended;
        return ended;
    }

private:
    std::shared_ptr<std::vector<PrintedJob>> jobs_;
    std::size_t job_;
};

} // namespace

FakePrinters::FakePrinters(QStringList names)
    : jobs_(std::make_shared<std::vector<PrintedJob>>())
{
    previousNames_ = os::SystemPrinters::setHook([names] { return names; });
    previousSinks_ = print::SystemPrinterSinks::setHook(
        [this](const QString& printer, int copies) -> std::unique_ptr<print::PageSink> {
            // The job is recorded before `sinkFor` is asked, so jobs sent to its sinks stay at 0
            // pages and not finished.
            jobs_->push_back({printer, copies});
            if (sinkFor)
                return sinkFor(printer, copies);
            return std::make_unique<JobSink>(jobs_, jobs_->size() - 1);
        });
}

FakePrinters::~FakePrinters()
{
    os::SystemPrinters::setHook(std::move(previousNames_));
    print::SystemPrinterSinks::setHook(std::move(previousSinks_));
}

} // namespace rova::test
