#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace rova::sheet {

enum class HorizontalAlignment { General, Left, Center, Right };
enum class VerticalAlignment { Bottom, Center };

/// One edge of a cell as the spreadsheet program was asked for it: its line style and weight
/// numbers as they were passed (xlContinuous 1; weights 1 hairline, 2 thin, 3 medium, 4 thick).
/// Numbers outside those are kept; the file writer maps them through one fixed table.
struct BorderLine {
    int lineStyle = 0;
    int weight = 0;
    friend bool operator==(const BorderLine&, const BorderLine&) = default;
};

/// What a cell looks like. An edge or font size never set stays empty.
struct CellStyle {
    std::optional<double> fontSize;
    HorizontalAlignment horizontal = HorizontalAlignment::General;
    VerticalAlignment vertical = VerticalAlignment::Bottom;
    QString numberFormat; ///< empty: General
    /// The spreadsheet program draws a value wider than its cell smaller (never as "###").
    bool shrinkToFit = false;
    std::optional<BorderLine> left;
    std::optional<BorderLine> right;
    std::optional<BorderLine> top;
    std::optional<BorderLine> bottom;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

/// Empty, a text or a number.
using CellValue = std::variant<std::monostate, QString, double>;

struct Cell {
    CellValue value;
    CellStyle style;

    bool hasValue() const { return !std::holds_alternative<std::monostate>(value); }
    /// The text of a text cell; empty for a number or an empty cell.
    QString text() const
    {
        const QString* s = std::get_if<QString>(&value);
        return s ? *s : QString();
    }
    std::optional<double> number() const
    {
        const double* n = std::get_if<double>(&value);
        return n ? std::optional<double>(*n) : std::nullopt;
    }
};

} // namespace rova::sheet
