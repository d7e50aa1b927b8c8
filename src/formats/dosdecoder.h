#pragma once

#include "formats/dosrecordlayout.h"
#include "formats/estimatecontent.h"
#include "model/costbasis.h"
#include "model/rounding.h"

#include <QByteArrayView>

#include <array>
#include <map>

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
/// or before its three header records is refused with an EstimateFileError.
class DosDecoder {
public:
    enum class Status {
        Decoded,
        NotEstimateFile, ///< not one whole record
    };

    explicit DosDecoder(const DosReadSettings& settings = {});

    /// Decodes a whole file held in memory into `content` (a fresh one). Throws
    /// text::ConvertError for a value the tables cannot hold and EstimateFileError for a
    /// damaged file.
    Status decode(QByteArrayView file, EstimateContent& content) const;
    /// Decodes `file` (a file or buffer, read from its start) into `content`. With a `sink`,
    /// the lines go to it in batches as they are read and the work items at the end.
    Status decode(QIODevice& file, EstimateContent& content, EstimateSink* sink) const;

private:
    /// What a work item's totals are derived from: the amounts of the line that refers to it
    /// (the first line of its code in key order), kept apart so the lines can leave.
    struct ReferringLine {
        std::pair<qint64, qint64> key; ///< (fKouNo, fGyoNo)
        std::array<double, 19> amounts; ///< in the order of kReferredAmounts
    };
    using ReferringLines = std::map<qint64, ReferringLine>; ///< by line code

    void decodeHeader(QByteArrayView records, Row& header) const;
    Row decodeWorkItem(QByteArrayView record) const;
    Row decodeLine(QByteArrayView record, qint64 workItemNo, qint64 lineNo) const;
    void decodeLineAmounts(QByteArrayView record, int kind, qint64 code, Row& line) const;
    static void noteReferringLine(const Row& line, ReferringLines& referring);
    void deriveWorkItemTotals(EstimateContent& content, const ReferringLines& referring) const;
    void deriveTotalsFrom(const ReferringLine& line, Row& workItem) const;

    DosReadSettings settings_;
};

} // namespace rova::formats
