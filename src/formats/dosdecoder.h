#pragma once

#include "formats/dosrecordlayout.h"
#include "formats/estimatecontent.h"
#include "model/costbasis.h"
#include "model/rounding.h"

#include <QByteArrayView>

#include <array>
#include <map>
#include <vector>

class QIODevice;

namespace rova::formats {

class EstimateSink;

/// The settings a DOS estimate needs to derive the per-unit totals of its work items.
struct DosReadSettings {
    /// Rounding of amounts (`AmountRounding`).
    model::RoundingMode amountRounding = model::RoundingMode::HalfAwayFromZero;
    /// Costs per cost quantity `fGSu`, or per quantity (`CostCalcMode`).
    model::CostBasis costCalcMode = model::CostBasis::EstimateQuantity;
};

/// Decodes a DOS estimate file (.qv4, 256-byte records) into rows of the work tables: the
/// header, the work items with per-unit totals derived from the lines that refer to them, and
/// the lines with their class amounts. Reals are taken to four decimals. Pure: it touches no
/// table or file. A file larger than any DOS estimate, one that ends in the middle of a record
/// or before its three header records, one that repeats a work-item number and a record
/// holding a value the tables cannot take (named by its number) are refused with an
/// EstimateFileError. The work items wait for the lines in a few bytes each and go to
/// a sink in batches after them.
class DosDecoder {
public:
    enum class Status {
        Decoded,
        NotEstimateFile, ///< not one whole record
    };

    explicit DosDecoder(const DosReadSettings& settings = {});

    /// Decodes a whole file held in memory into `content` (a fresh one). Throws
    /// EstimateFileError for a damaged file.
    Status decode(QByteArrayView file, EstimateContent& content) const;
    /// Decodes `file` (a file or buffer, read from its start) into `content`. With a `sink`,
    /// the lines go to it in batches as they are read and the work items in batches at the end.
    Status decode(QIODevice& file, EstimateContent& content, EstimateSink* sink) const;

private:
    /// What a work-item record says, kept until the lines its totals come from are read.
    struct WorkItemRecord {
        qint64 record = 0; ///< its place in the file (from 0)
        qint16 kouNo = 0;
        qint16 parent = 0;
        bool referenced = false; ///< `fFLG` 1
        bool hasPrintNo = false;
        qint16 printNo = 0;
    };
    /// What a work item's totals are derived from: the amounts of the line that refers to it
    /// (the first line of its code in key order), kept apart so the lines can leave.
    struct ReferringLine {
        std::pair<qint64, qint64> key; ///< (fKouNo, fGyoNo)
        std::array<double, 19> amounts; ///< in the order of kReferredAmounts
    };
    using ReferringLines = std::map<qint64, ReferringLine>; ///< by line code

    void decodeHeader(QByteArrayView records, Row& header) const;
    static void decodeHeader1(QByteArrayView record, Row& header);
    static void decodeHeader2(QByteArrayView record, Row& header);
    static void decodeHeader3(QByteArrayView record, Row& header);
    static WorkItemRecord decodeWorkItem(QByteArrayView record);
    static Row workItemRow(const WorkItemRecord& item);
    Row decodeLine(QByteArrayView record, qint64 workItemNo, qint64 lineNo) const;
    void decodeLineAmounts(QByteArrayView record, int kind, qint64 code, Row& line) const;
    static void noteReferringLine(const Row& line, ReferringLines& referring);
    /// The work items' rows with their derived totals into `content`, handed to `sink` (when
    /// there is one) a batch at a time.
    void addWorkItems(const std::vector<WorkItemRecord>& items, const ReferringLines& referring,
        EstimateContent& content, EstimateSink* sink) const;
    void deriveTotalsFrom(const ReferringLine& line, Row& workItem) const;

    DosReadSettings settings_;
};

} // namespace rova::formats
