#pragma once

#include "formats/estimatecontent.h"
#include "formats/generationlayout.h"

#include <QByteArrayView>
#include <QHash>

#include <utility>
#include <vector>

namespace rova::formats {

/// Reads the fixed-size records of an estimate file of any generation and the parts every
/// generation stores alike: memo slices, the URL texts of lines (two to a long-text record) and
/// the pictures of lines and report files spread over chunk records. The decoder reads the
/// rest of each record and tells the reader about every line it adds.
class RecordReader {
public:
    /// Reads records of the layout's size and kinds.
    explicit RecordReader(const GenerationLayout& layout);

    /// Starts on `file`, forgetting the lines and memo of an earlier one. A trailing partial
    /// record is ignored.
    void start(QByteArrayView file);

    int count() const { return count_; }
    QByteArrayView record(int index) const;
    /// Byte 0 of record `index`, its kind.
    unsigned char kind(int index) const;

    /// Notes the line last added to `content.lines` under its work item and line number, for
    /// the URL texts and pictures that follow it.
    void addLine(const EstimateContent& content, qint64 kouNo, qint64 gyoNo);
    /// Adds the memo slice of `record`: up to `width` bytes from offset 1, zero-terminated.
    void addMemo(QByteArrayView record, int width);
    /// The memo of the slices added so far (slices may split a double-byte character, so they
    /// are decoded joined).
    QString memo() const;

    /// Puts the URL texts of a long-text record into the lines they name.
    void readLongTexts(QByteArrayView record, EstimateContent& content);
    /// Reads the object that starts at chunk record `index`: a picture goes to the last line
    /// read, a report file to `content.reports`; other tags are skipped. `index` ends at the
    /// object's last record.
    void readObject(int& index, EstimateContent& content) const;

private:
    /// Brings the line index up to the lines added so far.
    void indexLines();
    QByteArray tag(int index) const;
    /// The payload of the object that starts at record `index`, following its chunk records of
    /// the same tag; `index` ends at its last record. `skip` bytes of the first payload are not
    /// part of the object.
    QByteArray collectObject(int& index, int skip = 0) const;

    int recordSize_;
    unsigned char chunkKind_;
    QByteArrayView file_;
    int count_ = 0;
    int urlColumn_;
    int urlWidth_;
    int imageColumn_;
    /// (fKouNo, fGyoNo) key and index of every line read so far, in order.
    std::vector<std::pair<quint32, int>> lineKeys_;
    /// Line index by key of the first `indexedLines_` lines: built only when URL texts come,
    /// a later line of the same key replacing an earlier one.
    QHash<quint32, int> lineIndex_;
    std::size_t indexedLines_ = 0;
    int lastLine_ = -1;
    QByteArray memoBytes_;
};

} // namespace rova::formats
