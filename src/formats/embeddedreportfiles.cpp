#include "formats/embeddedreportfiles.h"

#include "platform/os/savefile.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

#include <QFile>

#include <algorithm>
#include <memory>

namespace rova::formats {

namespace {

constexpr int kChunkKind = 8;
constexpr int kTagOffset = 1;
constexpr int kTagWidth = 4;
constexpr int kSizeOffset = 5;
constexpr int kPayloadOffset = 9;
constexpr int kPayloadSize = 451;
constexpr int kNameOffset = kPayloadOffset + 1;
constexpr char kReportTag[] = "rep";

bool isReportSlice(const QByteArray& record)
{
    return std::uint8_t(record[0]) == kChunkKind
        && text::readTextBytes(record, kTagOffset, kTagWidth) == kReportTag;
}

/// Receives the objects of a walk: start() for the first slice, bytes() for each piece of the
/// object's content, finish() when the object ends or the file does.
class ObjectSink {
public:
    virtual ~ObjectSink() = default;
    virtual void start(const QByteArray& storedName, qint64 size) = 0;
    virtual void bytes(QByteArrayView content) = 0;
    virtual void finish(bool complete) = 0;
};

/// Walks the "rep" objects of an estimate file record by record. A trailing part shorter than
/// a record is not read.
bool walkReportObjects(QFile& file, int recordSize, ObjectSink& sink)
{
    qint64 remaining = 0;
    bool inObject = false;
    QByteArray record(recordSize, '\0');
    while (file.read(record.data(), recordSize) == recordSize) {
        if (!isReportSlice(record))
            continue;
        if (!inObject) {
            const qint64 size = std::max<qint64>(text::readInt32(record, kSizeOffset), 0);
            const int nameLength = std::uint8_t(record[kPayloadOffset]);
            sink.start(text::readTextBytes(record, kNameOffset, nameLength), size);
            const qint64 first = std::min<qint64>(size, kPayloadSize - 1 - nameLength);
            sink.bytes(QByteArrayView(record).sliced(kNameOffset + nameLength, first));
            remaining = size - first;
            inObject = true;
        } else {
            const qint64 piece = std::min<qint64>(remaining, kPayloadSize);
            sink.bytes(QByteArrayView(record).sliced(kPayloadOffset, piece));
            remaining -= piece;
        }
        if (remaining <= 0) {
            sink.finish(true);
            inObject = false;
        }
    }
    if (inObject)
        sink.finish(false);
    return file.error() == QFile::NoError;
}

class ListingSink : public ObjectSink {
public:
    explicit ListingSink(std::vector<EmbeddedObject>& reports)
        : reports_(reports)
    {
    }
    void start(const QByteArray& storedName, qint64 size) override
    {
        EmbeddedObject report;
        report.storedName = text::fromCp932(storedName);
        report.name = EmbeddedReportFiles::safeBaseName(report.storedName);
        report.size = size;
        reports_.push_back(report);
    }
    void bytes(QByteArrayView) override { }
    void finish(bool complete) override { reports_.back().complete = complete; }

private:
    std::vector<EmbeddedObject>& reports_;
};

QString unusableNameMessage(const EmbeddedObject& report)
{
    return QStringLiteral("ﾚﾎﾟｰﾄﾌｧｲﾙ名 \"%1\" は使えないため展開しません").arg(report.storedName);
}

QString truncatedMessage(const EmbeddedObject& report)
{
    return QStringLiteral("ﾚﾎﾟｰﾄﾌｧｲﾙ %1 は見積ﾌｧｲﾙの中で途切れているため展開しませんでした")
        .arg(report.name);
}

class ExtractingSink : public ObjectSink {
public:
    ExtractingSink(const std::vector<EmbeddedObject>& reports,
        const EmbeddedReportFiles::TargetChooser& targetFor, QStringList& problems)
        : reports_(reports)
        , targetFor_(targetFor)
        , problems_(problems)
    {
    }

    void start(const QByteArray&, qint64) override
    {
        ++index_;
        target_.reset();
        if (failed_ || index_ >= int(reports_.size()))
            return;
        const EmbeddedObject& report = reports_[std::size_t(index_)];
        if (report.name.isEmpty()) {
            problems_ << unusableNameMessage(report);
            return;
        }
        const QString path = targetFor_(index_, report);
        if (path.isEmpty())
            return;
        target_ = std::make_unique<os::SaveFile>(path);
        if (!target_->open())
            fail();
    }

    void bytes(QByteArrayView content) override
    {
        if (target_ && !target_->write(content))
            fail();
    }

    void finish(bool complete) override
    {
        if (!target_)
            return;
        if (!complete) {
            target_->cancel();
            problems_ << truncatedMessage(reports_[std::size_t(index_)]);
        } else if (!target_->commit()) {
            fail();
        }
        target_.reset();
    }

    bool failed() const { return failed_; }
    QString error() const { return error_; }

private:
    void fail()
    {
        failed_ = true;
        error_ = target_->errorString();
        target_->cancel();
        target_.reset();
    }

    const std::vector<EmbeddedObject>& reports_;
    const EmbeddedReportFiles::TargetChooser& targetFor_;
    QStringList& problems_;
    std::unique_ptr<os::SaveFile> target_;
    int index_ = -1;
    bool failed_ = false;
    QString error_;
};

} // namespace

int EmbeddedReportFiles::recordSizeFor(const QString& estimateFile)
{
    return estimateFile.endsWith(QLatin1String(".qi6"), Qt::CaseInsensitive) ? 788 : 586;
}

QString EmbeddedReportFiles::safeBaseName(const QString& storedName)
{
    const QString name = storedName.mid(storedName.lastIndexOf(u'/') + 1);
    const bool unusable = name.isEmpty() || name == QLatin1String(".")
        || name == QLatin1String("..") || name.contains(u'\\')
        || std::any_of(name.begin(), name.end(),
            [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    return unusable ? QString() : name;
}

bool EmbeddedReportFiles::scan(const QString& estimateFile)
{
    file_ = estimateFile;
    recordSize_ = recordSizeFor(estimateFile);
    reports_.clear();
    problems_.clear();
    QFile file(estimateFile);
    ListingSink sink(reports_);
    if (!file.open(QIODevice::ReadOnly) || !walkReportObjects(file, recordSize_, sink)) {
        error_ = estimateFile + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

bool EmbeddedReportFiles::extract(const TargetChooser& targetFor)
{
    problems_.clear();
    QFile file(file_);
    ExtractingSink sink(reports_, targetFor, problems_);
    if (!file.open(QIODevice::ReadOnly) || !walkReportObjects(file, recordSize_, sink)) {
        error_ = file_ + QStringLiteral(": ") + file.errorString();
        return false;
    }
    if (sink.failed()) {
        error_ = sink.error();
        return false;
    }
    return true;
}

} // namespace rova::formats
