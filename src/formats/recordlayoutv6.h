#pragma once

#include "formats/recordfield.h"

#include <span>

/// The record layout of current-generation estimate files (.qi6): fixed 788-byte records,
/// zero-filled, byte 0 the record kind. One field table per kind.
namespace rova::formats::v6 {

inline constexpr int kRecordSize = 788;
/// Version word of files written by this generation's writer (kind 2, offset 453).
inline constexpr int kFileVersion = 600;

/// Record kinds (`TEstimateRecordKind`).
enum TEstimateRecordKind : unsigned char {
    erHeader1 = 0,
    erHeader2 = 1,
    erHeader3 = 2,
    erLine = 3,
    erWorkItem = 4,
    erGridLayout = 5,
    erMemo = 6,
    erLongText = 7,
    erChunk = 8,
};

// Kind 0: editor view state kept beside the header fields.
inline constexpr int kTreeHiddenOffset = 564;
inline constexpr int kLayoutNoOffset = 565;

// Kind 1 of an undo snapshot: the estimate key it was taken from, in the reserved bytes.
inline constexpr int kSnapshotKeyOffset = 450;
inline constexpr int kSnapshotKeyWidth = 12;

// Kind 2: version word.
inline constexpr int kVersionOffset = 453;

// Kind 4: three work items; kind 5: seventeen grid-layout rows.
inline constexpr int kWorkItemSlots = 3;
inline constexpr int kGridLayoutSlots = 17;

// Kind 6: one memo slice, zero-terminated from byte 1. The reader takes up to 459 bytes.
inline constexpr int kMemoOffset = 1;
inline constexpr int kMemoSliceSize = 344;
inline constexpr int kMemoReadWidth = 459;

// Kind 7: two named long texts of lines.
inline constexpr int kLongTextEntries = 2;
inline constexpr int kLongTextKouNoOffset = 1; ///< + 2j
inline constexpr int kLongTextGyoNoOffset = 5; ///< + 2j
inline constexpr int kLongTextNameOffset = 9; ///< + 13j
inline constexpr int kLongTextNameWidth = 13;
inline constexpr int kLongTextOffset = 35; ///< + 129j
inline constexpr int kLongTextWidth = 129;

// Kind 8: a slice of an embedded object.
inline constexpr int kChunkTagOffset = 1;
inline constexpr int kChunkTagWidth = 4;
inline constexpr int kChunkSizeOffset = 5;
inline constexpr int kChunkPayloadOffset = 9;
inline constexpr int kChunkPayloadSize = 451;

std::span<const RecordField> header1Fields();
std::span<const RecordField> header2Fields();
std::span<const RecordField> header3Fields();
std::span<const RecordField> lineFields();
/// Fields of one work-item slot (stride per slot).
std::span<const RecordField> workItemFields();
/// Fields of one grid-layout slot (stride per slot), colours included.
std::span<const RecordField> gridLayoutFields();

} // namespace rova::formats::v6
