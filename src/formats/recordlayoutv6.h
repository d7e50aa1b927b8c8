#pragma once

#include "formats/generationlayout.h"

#include <span>

/// The record layout of current-generation estimate files (.qi6): fixed 788-byte records,
/// zero-filled, byte 0 the record kind. One field table per kind.
namespace rova::formats::v6 {

inline constexpr int kRecordSize = 788;
/// Version word of files written by this generation's writer (kind 2, offset 453).
inline constexpr int kFileVersion = 600;

// Kind 0: editor view state kept beside the header fields: tree hidden (byte), layout number
// (int16) after it.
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

/// Where a writer looks for the report layout files of the flagged report slots, in order.
inline constexpr const char* kReportExtensions[] = {".rp5", ".rp4", ".rp2", ".vrp"};

/// The current generation as a layout; generation 5 and the sibling formats take parts of its
/// field tables.
const GenerationLayout& generation6();

} // namespace rova::formats::v6
