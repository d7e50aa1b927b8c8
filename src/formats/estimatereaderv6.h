#pragma once

#include "formats/row.h"
#include "formats/viewstate.h"

#include <QString>

#include <vector>

class QIODevice;

namespace rova::formats {

class WorkTableStore;

/// The warning for a file that is not an estimate file (result 1 of the readers).
inline constexpr char kNotEstimateFileMessage[] = "ﾛｳﾞｧのﾌｧｲﾙではありません";

/// Whether a read stores the file's grid layouts (Q7Grid rows) and returns the detail-grid
/// columns older generations carry: an estimate read to be edited takes them, a read for
/// another purpose leaves them out. The caller decides; the key says nothing about it.
enum class GridLayoutRows { Stored, Skipped };

/// Reads a current-generation estimate file (.qi6) into the work tables under a key chosen by
/// the caller: header, lines with pictures and URL texts, work items, memo and, unless told to
/// skip them, the grid layouts. The read is one transaction: a failure leaves no row behind.
class EstimateReaderV6 {
public:
    explicit EstimateReaderV6(WorkTableStore& tables);

    /// Reads `fileName` under `key`. False on failure (errorString()); true also for a file
    /// that is not an estimate file, which gives result() 1 and adds nothing.
    bool read(const QString& fileName, const QString& key,
        GridLayoutRows layouts = GridLayoutRows::Stored);
    /// Reads from an open device; `filePath` is recorded in the header's fPass.
    bool read(QIODevice& device, const QString& key, const QString& filePath,
        GridLayoutRows layouts = GridLayoutRows::Stored);

    /// 1 for a file that is not an estimate file (warn with kNotEstimateFileMessage), else
    /// the file's version word (600 for this generation's writer, 0 without one).
    int result() const { return result_; }
    /// The editor view state the file recorded.
    ViewState viewState() const { return view_; }
    QString errorString() const { return error_; }

private:
    bool fail(const QString& message);

    WorkTableStore& tables_;
    int result_ = 0;
    ViewState view_;
    QString error_;
};

/// What an estimate reader found.
struct ReadEstimateResult {
    int result = 0; ///< 1: not an estimate file; else the version word
    ViewState view;
    /// The columns of the editor's detail grid a file of generation 1 to 4 carries, when the
    /// grid layouts were asked for; the editor applies them (as Q7Grid rows, in column order).
    std::vector<Row> detailColumns;
};

/// Reads `fileName` into the work tables under `key`; throws EstimateFileError on failure
/// (after rolling back every row it added).
ReadEstimateResult ReadEstimateV6(WorkTableStore& tables, const QString& fileName,
    const QString& key, GridLayoutRows layouts = GridLayoutRows::Stored);

} // namespace rova::formats
