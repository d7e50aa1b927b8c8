#pragma once

#include "estimate_files/estimatecontent.h"
#include "estimate_files/recordcodec.h"
#include "estimate_files/recordwriter.h"

namespace rova::estimate_files {

/// What a current-generation file written from an estimate holds.
struct V6EncodeOptions {
    /// 6 for a ".qi6" name, 0 otherwise; supplier codes and memo records are written only
    /// above 2.
    int generation = 6;
    /// Kind-0 header, grid layouts, memo and report files; an undo snapshot leaves them out.
    bool wholeEstimate = true;
    /// An undo snapshot records the key of its estimate (`wholeEstimate` false).
    QString snapshotKey;
    /// Grid-layout records carry the column and font colours (automatic backup copies).
    bool layoutColours = false;
};

/// Encodes an estimate into the bytes of a current-generation file (788-byte records) in the
/// writer's record order. Pure: the writer gathers the content from the work tables and saves
/// the bytes.
class V6Encoder {
public:
    explicit V6Encoder(const V6EncodeOptions& options = {});

    /// The file's bytes. Throws text::ConvertError for a line code or number text that is
    /// not a number.
    QByteArray encode(const EstimateContent& content) const;

private:
    void encodeHeader(const EstimateContent& content, RecordWriter& out) const;
    void encodeLines(const EstimateContent& content, RecordWriter& out) const;

    V6EncodeOptions options_;
    RecordCodec header1_;
    RecordCodec header2_;
    RecordCodec header3_;
    RecordCodec line_;
    RecordCodec workItem_;
    RecordCodec gridLayout_;
    int lineCodeColumn_;
};

} // namespace rova::estimate_files
