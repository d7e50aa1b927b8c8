#pragma once

#include "formats/estimatecontent.h"
#include "formats/generationlayout.h"

#include <QByteArrayView>
#include <QHash>

#include <utility>
#include <vector>

namespace rova::formats {

class EstimateSink;
class RecordStream;

/// Reads the parts every generation stores alike from the records of an estimate file: memo
/// slices, the URL texts of lines (two to a long-text record) and the pictures of lines and
/// report files spread over chunk records. The decoder reads the rest of each record and tells
/// the reader about every line it adds.
class RecordReader {
public:
    /// Reads records of the layout's kinds.
    explicit RecordReader(const GenerationLayout& layout);

    /// Starts on the records of a file, forgetting the lines and memo of an earlier one.
    /// Report files are collected into the content only when `collectReports`.
    void start(RecordStream& records, bool collectReports);

    /// Notes the line last added to `content.lines` under its work item and line number, for
    /// the URL texts and pictures that follow it.
    void addLine(const EstimateContent& content, qint64 kouNo, qint64 gyoNo);
    /// Forgets the lines noted so far: they left `content.lines` for a sink, which takes the
    /// URL texts of those lines from now on.
    void forgetLines();
    /// Adds the memo slice of `record`: up to `width` bytes from offset 1, zero-terminated.
    void addMemo(QByteArrayView record, int width);
    /// The memo of the slices added so far (slices may split a double-byte character, so they
    /// are decoded joined).
    QString memo() const;

    /// Puts the URL texts of a long-text record into the lines they name: lines still in
    /// `content.lines`, else through `sink` (when there is one).
    void readLongTexts(QByteArrayView record, EstimateContent& content, EstimateSink* sink);
    /// Reads the object that starts at the current chunk record: a picture goes to the last
    /// line read, a report file (when collected) to `content.reports`; other tags are skipped.
    /// Moves the records to the object's last record. Throws EstimateFileError for a picture
    /// that claims less than one byte, more than kMaxPictureBytes or more bytes than its
    /// records carry; such a report file is left out.
    void readObject(EstimateContent& content);
    /// The bytes of the pictures kept for the lines noted since forgetLines(): the decoder
    /// hands lines over before they grow past a picture's limit.
    qint64 pictureBytes() const { return pictureBytes_; }

private:
    /// Brings the line index up to the lines added so far.
    void indexLines();
    QByteArray tag(QByteArrayView record) const;
    /// True when `record` is the next slice of an object of `objectTag` and `declared` bytes.
    bool continuesObject(QByteArrayView record, const QByteArray& objectTag, qint32 declared) const;
    /// The payload of the object that starts at the current record, following its chunk
    /// records of the same tag and size; the records end at its last one. `skip` bytes of the first
    /// payload are not part of the object. Nothing when the object claims more bytes than its
    /// records carry; `keep` false walks the object without keeping its bytes.
    std::optional<QByteArray> collectObject(int skip, bool keep);
    void readReport(EstimateContent& content);
    /// Refuses a picture whose declared size is below one byte or above the limit.
    void checkPictureSize(const EstimateContent& content, qint64 record, qint64 declared) const;

    RecordStream* records_ = nullptr;
    unsigned char chunkKind_;
    bool collectReports_ = false;
    int urlColumn_;
    int urlWidth_;
    int imageColumn_;
    /// (fKouNo, fGyoNo) key and index of every line of `content.lines` noted, in order.
    std::vector<std::pair<quint32, int>> lineKeys_;
    /// Line index by key of the first `indexedLines_` lines: built only when URL texts come,
    /// a later line of the same key replacing an earlier one.
    QHash<quint32, int> lineIndex_;
    std::size_t indexedLines_ = 0;
    int lastLine_ = -1;
    qint64 pictureBytes_ = 0;
    QByteArray memoBytes_;
};

} // namespace rova::formats
