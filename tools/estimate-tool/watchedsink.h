#pragma once

#include "platform/print/pagesink.h"

#include <memory>

/// A sink that tells whether a run began it: a list without records to print begins none and
/// prints nothing.
class WatchedSink : public rova::print::PageSink {
public:
    WatchedSink(std::unique_ptr<rova::print::PageSink> sink, bool& begun)
        : sink_(std::move(sink))
        , begun_(begun)
    {
    }
    bool begin(const QPageLayout& layout, const QString& title) override
    {
        begun_ = true;
        return sink_->begin(layout, title);
    }
    rova::print::Canvas& canvas() override { return sink_->canvas(); }
    bool newPage() override { return sink_->newPage(); }
    bool end() override { return sink_->end(); }
    void abort() override { sink_->abort(); }
    QString errorString() const override { return sink_->errorString(); }

private:
    std::unique_ptr<rova::print::PageSink> sink_;
    bool& begun_;
};
