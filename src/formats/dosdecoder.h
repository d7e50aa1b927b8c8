#pragma once

#include "formats/dosrecordlayout.h"
#include "formats/estimatecontent.h"
#include "model/costbasis.h"
#include "model/rounding.h"

#include <QByteArrayView>

namespace rova::formats {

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
/// table or file.
class DosDecoder {
public:
    enum class Status {
        Decoded,
        NotEstimateFile, ///< shorter than the three header records
    };

    explicit DosDecoder(const DosReadSettings& settings = {});

    /// Decodes `file` into `content` (a fresh one). A trailing partial record is ignored.
    /// Throws text::ConvertError for a value the tables cannot hold.
    Status decode(QByteArrayView file, EstimateContent& content) const;

private:
    void decodeHeader(QByteArrayView file, Row& header) const;
    Row decodeWorkItem(QByteArrayView record) const;
    Row decodeLine(QByteArrayView record, qint64 workItemNo, qint64 lineNo) const;
    void decodeLineAmounts(QByteArrayView record, int kind, qint64 code, Row& line) const;
    void deriveWorkItemTotals(EstimateContent& content) const;
    void deriveTotalsFrom(const Row& line, Row& workItem) const;

    DosReadSettings settings_;
};

} // namespace rova::formats
