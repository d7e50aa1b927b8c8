#pragma once

#include "formats/row.h"
#include "formats/viewstate.h"

#include <QString>

#include <vector>

class QIODevice;

namespace rova::formats {

class EstimateSink;
class WorkTableStore;
struct EstimateContent;

/// The warning for a file that is not an estimate file (result 1 of the readers).
inline constexpr char kNotEstimateFileMessage[] = "ﾛｳﾞｧのﾌｧｲﾙではありません";

/// "ﾌｧｲﾙ `filePath` を読めません: `cause`": every refusal of a read names the file.
QString unreadableEstimateMessage(const QString& filePath, const QString& cause);
/// The warning for `filePath`, which is not an estimate file, naming it.
QString notEstimateFileMessage(const QString& filePath);

/// Whether a read stores the file's grid layouts (Q7Grid rows) and returns the detail-grid
/// columns older generations carry: an estimate read to be edited takes them, a read for
/// another purpose leaves them out. The caller decides; the key says nothing about it.
enum class GridLayoutRows { Stored, Skipped };

/// Reads an estimate file into the work tables under a key chosen by the caller: header, lines
/// with pictures and URL texts, work items, memo and, unless told to skip them, the grid
/// layouts. Every file family has one reader class of this shape (`GenerationReader`,
/// `DosReader`); `readerFor` picks one by the file name. A read adds rows of its key only, in
/// one transaction: a failure leaves no row behind. The file is read as it is stored, a batch
/// of rows at a time, so reading takes little memory whatever the file's size; a damaged file
/// (cut short, larger than any estimate, claiming more than it holds) is refused with a
/// message saying what is wrong.
class EstimateReader {
public:
    virtual ~EstimateReader() = default;
    EstimateReader(const EstimateReader&) = delete;
    EstimateReader& operator=(const EstimateReader&) = delete;

    /// Reads `fileName` under `key`. False on failure (errorString()); true also for a file
    /// that is not an estimate file, which gives result() 1 and adds nothing.
    bool read(const QString& fileName, const QString& key,
        GridLayoutRows layouts = GridLayoutRows::Stored);
    /// Reads from an open device; `filePath` is recorded in the header's fPass.
    bool read(QIODevice& device, const QString& key, const QString& filePath,
        GridLayoutRows layouts = GridLayoutRows::Stored);

    /// 1 for a file that is not an estimate file (warn with notEstimateFileMessage), else
    /// the file's version word (0 without one).
    int result() const { return result_; }
    /// The editor view state the file recorded (current generation).
    const ViewState& viewState() const { return view_; }
    /// The columns of the editor's detail grid a file of generation 1 to 4 carries, when the
    /// grid layouts were asked for; the editor applies them (as Q7Grid rows, in column order).
    const std::vector<Row>& detailColumns() const { return detailColumns_; }
    QString errorString() const { return error_; }

protected:
    explicit EstimateReader(WorkTableStore& tables);

    /// Decodes `file` into `content` (a fresh one), handing the rows to `sink` as they are
    /// read, grid layouts only `withLayouts`; false for a file that is not an estimate file.
    /// Throws for a file it cannot take.
    virtual bool decode(
        QIODevice& file, EstimateContent& content, bool withLayouts, EstimateSink& sink)
        = 0;

private:
    bool fail(const QString& message);
    bool fail(const QString& filePath, const QString& message);

    WorkTableStore& tables_;
    int result_ = 0;
    ViewState view_;
    std::vector<Row> detailColumns_;
    QString error_;
};

} // namespace rova::formats
