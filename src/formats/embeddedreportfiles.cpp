#include "formats/embeddedreportfiles.h"

#include "formats/estimatefileformats.h"
#include "formats/estimatefilelimits.h"
#include "formats/recordlayoutv6.h"
#include "formats/recordstream.h"
#include "platform/os/readablefile.h"
#include "platform/os/savefile.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

#include <QDir>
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

bool isReportSlice(QByteArrayView record)
{
    return !record.isEmpty() && std::uint8_t(record[0]) == kChunkKind
        && text::readTextBytes(record, kTagOffset, kTagWidth) == kReportTag;
}

/// True when `record` is the next slice of a "rep" object of `stored` bytes: every slice of an
/// object carries its total size.
bool continuesObject(QByteArrayView record, qint32 stored)
{
    return isReportSlice(record) && text::readInt32(record, kSizeOffset) == stored;
}

/// Receives the objects of a walk: start() for the first slice, bytes() for each piece of the
/// object's content, finish() when the object ends, complete or not.
class ObjectSink {
public:
    virtual ~ObjectSink() = default;
    /// `complete`: the slices that follow carry all the bytes the object claims.
    virtual void start(const QByteArray& storedName, qint64 size, bool complete) = 0;
    virtual void bytes(QByteArrayView content) = 0;
    virtual void finish(bool complete) = 0;
};

/// The bytes of the object whose first slice is the current record that the slices after it
/// carry at most, up to the file's end.
qint64 room(const RecordStream& records, int nameLength)
{
    return kPayloadSize - 1 - nameLength
        + records.bytesAfter() / records.recordSize() * qint64(kPayloadSize);
}

/// Walks the "rep" objects of an estimate file record by record: an object's slices follow
/// one another with the same total size, so a record of another kind, tag or size ends it. A
/// trailing part shorter than a record is not read.
void walkReportObjects(QIODevice& file, int recordSize, ObjectSink& sink)
{
    RecordStream records(file, recordSize);
    while (records.next()) {
        if (!isReportSlice(records.record()))
            continue;
        const QByteArrayView first = records.record(); // valid until the next record is read
        const qint32 stored = text::readInt32(first, kSizeOffset);
        const qint64 size = std::max<qint64>(stored, 0);
        const int nameLength = std::uint8_t(first[kPayloadOffset]);
        sink.start(text::readTextBytes(first, kNameOffset, nameLength), size,
            size <= room(records, nameLength));
        const qint64 head = std::min<qint64>(size, kPayloadSize - 1 - nameLength);
        sink.bytes(first.sliced(kNameOffset + nameLength, head));
        qint64 remaining = size - head;
        while (remaining > 0 && continuesObject(records.peek(), stored)) {
            records.next();
            const qint64 piece = std::min<qint64>(remaining, kPayloadSize);
            sink.bytes(records.record().sliced(kPayloadOffset, piece));
            remaining -= piece;
        }
        sink.finish(remaining <= 0);
    }
}

/// Runs a walk, turning a file that cannot be read into false and `error`.
bool walk(const QString& path, int recordSize, ObjectSink& sink, QString& error)
{
    const GenerationLayout* layout = readLayoutFor(path);
    os::ReadableFile file(path, estimateFileLimit(layout ? *layout : v6::generation6()));
    if (!file.open()) {
        error = file.errorText();
        return false;
    }
    try {
        walkReportObjects(file.file(), recordSize, sink);
    } catch (const std::exception& failure) {
        error = QDir::toNativeSeparators(path) + QStringLiteral(": ")
            + QString::fromUtf8(failure.what());
        return false;
    }
    return true;
}

class ListingSink : public ObjectSink {
public:
    explicit ListingSink(std::vector<EmbeddedObject>& reports)
        : reports_(reports)
    {
    }
    void start(const QByteArray& storedName, qint64 size, bool complete) override
    {
        EmbeddedObject report;
        report.storedName = text::fromCp932(storedName);
        report.name = EmbeddedReportFiles::safeBaseName(report.storedName);
        report.size = size;
        report.complete = complete;
        reports_.push_back(report);
    }
    void bytes(QByteArrayView) override { }
    void finish(bool complete) override { reports_.back().complete &= complete; }

private:
    std::vector<EmbeddedObject>& reports_;
};

QString unusableNameMessage(const EmbeddedObject& report)
{
    return QStringLiteral("ﾚﾎﾟｰﾄﾌｧｲﾙ名 \"%1\" は使えないため展開しません")
        .arg(EmbeddedReportFiles::visibleName(report.storedName));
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

    void start(const QByteArray&, qint64, bool) override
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
        if (!report.complete) {
            problems_ << truncatedMessage(report);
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
            [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; })
        || QFile::encodeName(name).size() > kMaxNameBytes;
    return unusable ? QString() : name;
}

QString EmbeddedReportFiles::visibleName(const QString& storedName)
{
    QString visible;
    for (QChar c : storedName) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            visible += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            visible += c;
    }
    return visible;
}

bool EmbeddedReportFiles::scan(const QString& estimateFile)
{
    file_ = estimateFile;
    recordSize_ = recordSizeFor(estimateFile);
    reports_.clear();
    problems_.clear();
    ListingSink sink(reports_);
    return walk(estimateFile, recordSize_, sink, error_);
}

bool EmbeddedReportFiles::extract(const TargetChooser& targetFor)
{
    problems_.clear();
    ExtractingSink sink(reports_, targetFor, problems_);
    if (!walk(file_, recordSize_, sink, error_))
        return false;
    if (sink.failed()) {
        error_ = sink.error();
        return false;
    }
    return true;
}

} // namespace rova::formats
