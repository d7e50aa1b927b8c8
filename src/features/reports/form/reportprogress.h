#pragma once

#include <functional>

namespace rova::reports {

/// What a report run tells the progress window (`FrmPMsg2`) and asks of it.
class ReportProgress {
public:
    virtual ~ReportProgress() = default;

    /// Shows the page being produced ("現在 n ﾍﾟｰｼﾞを処理中です。") at once.
    virtual void showPage(int pageNumber) = 0;
    /// Lets the window take the input waiting for it (its cancel button, Enter or Space),
    /// which may cancel the run.
    virtual void poll() = 0;
    /// The run is over and its preview is about to open: the window goes.
    virtual void finish() = 0;
    /// Registers what the window's cancel stops (the report form's cancel); empty: nothing.
    virtual void setCancelHandler(std::function<void()> cancel) { (void)cancel; }
};

/// Registers a run's cancel with the progress window (when there is one) for as long as it
/// lives.
class ProgressCancel {
public:
    ProgressCancel(ReportProgress* progress, std::function<void()> cancel)
        : progress_(progress)
    {
        if (progress_)
            progress_->setCancelHandler(std::move(cancel));
    }
    ~ProgressCancel()
    {
        if (progress_)
            progress_->setCancelHandler({});
    }
    ProgressCancel(const ProgressCancel&) = delete;
    ProgressCancel& operator=(const ProgressCancel&) = delete;

private:
    ReportProgress* progress_;
};

} // namespace rova::reports
