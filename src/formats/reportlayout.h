#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

/// A report layout file as plain values (the records of .rp5/.rp4/.rp2 and .vrp files). Lengths
/// are tenths of a millimetre (`TenthMm`) relative to the top-left corner of the control's band;
/// .vrp millimetres are converted on reading. Band kinds: 1 page header, 2 detail row, 3 page
/// foot, 4 column heading; patterns: 1 first page, 2 following pages, 3 to 7 page kinds a work
/// item may choose. Nothing here is interpreted further than the records say.
namespace rova::formats {

inline constexpr int kLayoutBandKinds = 4;
inline constexpr int kLayoutPatterns = 7;
/// Print item codes are three decimal digits.
inline constexpr int kMaxPrintItemCode = 999;
/// The longest length a layout holds, in tenths of a millimetre of either sign: the long side
/// of the largest paper a layout can name (a custom paper of 6,553.5 mm, the most its 16-bit
/// field holds). The 225-byte records hold no more; the reader clamps a longer .vrp length.
inline constexpr int kMaxLayoutLength = 65535;
/// The largest font size a layout holds, in points of either sign: a character as tall as the
/// largest standard paper a layout names is long (A3, 420 mm), far above any size a designer
/// gives a label (only a custom paper is longer). The reader clamps a larger size to it.
inline constexpr int kMaxLayoutFontPoints = 1190;

/// The two record formats, told apart by the file's extension.
enum class LayoutFormat {
    Current, ///< .rp5, .rp4, .rp2: 225-byte records, lengths in tenths of a millimetre
    Old, ///< .vrp (and any other extension): 193-byte records, lengths in millimetres
};

/// Where a control sits: its band kind and pattern and its rectangle in the band.
struct LayoutPlace {
    int band = 0;
    int pattern = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int stackingOrder = 0;

    bool operator==(const LayoutPlace&) const = default;
};

/// A font as layouts store it: size in points, style bits (1 bold, 2 italic, 4 underline, 8
/// strike-out), colour as a stored colour value; .vrp labels carry no colour.
struct LayoutFont {
    QString name;
    int size = 0;
    int style = 0;
    std::optional<std::uint32_t> colour;

    bool operator==(const LayoutFont&) const = default;
};

struct LayoutPen {
    int width = 0;
    int style = 0;

    bool operator==(const LayoutPen&) const = default;
};

/// The brush and the six pens of a grid.
struct LayoutGridLines {
    std::uint32_t brushColour = 0;
    int brushStyle = 0;
    LayoutPen left;
    LayoutPen top;
    LayoutPen right;
    LayoutPen bottom;
    LayoutPen rows; ///< the horizontal rules between rows
    LayoutPen columns; ///< the vertical rules between columns
    int columnCount = 0;
    int rowCount = 0;

    bool operator==(const LayoutGridLines&) const = default;
};

struct LayoutShape {
    LayoutPlace place;
    std::uint32_t brushColour = 0;
    int brushStyle = 0;
    std::uint32_t penColour = 0;
    int penStyle = 0;
    int penWidth = 0;
    /// 0 rectangle, 1 circle, 2 vertical line, 3 horizontal line, 4 top and bottom, 5 left and
    /// right.
    int shapeKind = 0;

    bool operator==(const LayoutShape&) const = default;
};

struct LayoutPicture {
    LayoutPlace place;
    /// Relative to the layout file's folder; .vrp names carry no extension.
    QString fileName;
    bool autoSize = false;
    bool stretch = false;

    bool operator==(const LayoutPicture&) const = default;
};

/// A free text of the layout.
struct LayoutFreeLabel {
    LayoutPlace place;
    QString caption;
    int alignment = 0; ///< 0 left, 1 right, 2 centre
    LayoutFont font;

    bool operator==(const LayoutFreeLabel&) const = default;
};

/// A label the report fills by its print item code.
struct LayoutItemLabel {
    LayoutPlace place;
    int code = 0; ///< `PrintItemCode`, 0 to 999
    int alignment = 0;
    LayoutFont font;
    bool autoSize = false; ///< `RVAuto`
    bool yen = false;
    bool comma = false;
    int characterSpacing = 0; ///< screen pixels
    bool wordWrap = false;
    int nameSuffix = 0; ///< non-zero tells several labels of one code apart

    bool operator==(const LayoutItemLabel&) const = default;
};

struct LayoutRuledGrid {
    LayoutPlace place;
    LayoutGridLines lines;
    /// The x of each inner column line in screen pixels from the grid's left edge (only the
    /// first columnCount - 1 are used).
    std::vector<int> columnPositions;

    bool operator==(const LayoutRuledGrid&) const = default;
};

struct LayoutDetailGrid {
    LayoutPlace place;
    LayoutGridLines lines;
    std::vector<int> columnWidths; ///< millimetres, in column order

    bool operator==(const LayoutDetailGrid&) const = default;
};

struct LayoutTakeOffGrid {
    LayoutPlace place;
    LayoutGridLines lines;
    int evenColumnWidth = 0; ///< millimetres
    int oddColumnWidth = 0;

    bool operator==(const LayoutTakeOffGrid&) const = default;
};

/// Band heights and own-layout flags by band kind (index band kind - 1).
using BandValues = std::array<int, kLayoutBandKinds>;
using BandFlags = std::array<bool, kLayoutBandKinds>;

/// One of the page kinds 3 to 7 a layout may define.
struct LayoutPattern {
    QString name; ///< empty: not defined, the pattern takes over pattern 2
    BandValues heights{};
    int rows = 0; ///< 0: as pattern 2
    BandFlags ownLayout{};

    bool operator==(const LayoutPattern&) const = default;
};

/// Page numbering: the first page counter that shows a number, the number shown there and its
/// style (0 plain, 1 in parentheses, …).
struct LayoutPageNumbering {
    int firstCounter = 0;
    int firstNumber = 0;
    int style = 0;

    bool operator==(const LayoutPageNumbering&) const = default;
};

/// The page set-up record.
struct LayoutPageSetup {
    char reportKind = '1'; ///< `TReportKind` '1' to '6'; a NUL byte reads as '1'
    int paperCode = 1; ///< `PaperCode` 0 to 10
    /// Paper code 10: the size in tenths of a millimetre (.vrp files give millimetres to four
    /// decimals).
    double customWidth = 0;
    double customLength = 0;
    int leftMargin = 0; ///< 0 keeps the report form's own
    int topMargin = 0;
    int rightMargin = 0;
    int bottomMargin = 0;
    /// Band heights of patterns 1 and 2, [band kind - 1][pattern - 1]; the detail row's height
    /// of pattern 1 is also the detail line height.
    std::array<std::array<int, 2>, kLayoutBandKinds> bandHeights{};
    int firstPageRows = 0; ///< 0 marks a cover page
    int followingPageRows = 0; ///< 0: as the first page
    LayoutPageNumbering numbering;
    int unitPriceSuppression = 0; ///< 0 always, 1 not for quantity 1 and 1, 2 also only for "式"
    bool trimDecimals = false;
    bool splitDecimals = false;
    bool blankZeroQuantities = false;
    bool blankZeroPrices = false;
    bool zeroSuppression = false;
    QString carryForwardText; ///< page foot while lines remain
    QString totalText; ///< page foot after the last line
    QString broughtForwardText; ///< non-empty: following pages start with a brought-forward row
    char titleSource
        = '1'; ///< following pages: '1' the text below, '2' `fHyodai`, '3' print header
    QString followingTitle;
    /// The page foot prints the section amount only after the last line (.vrp files keep it
    /// in a record of its own, kind 9).
    bool totalOnly = false;
    BandFlags ownPattern2{}; ///< band kind has its own pattern-2 layout
    /// 0 "yyyy", 1 "yy", 2 "ee", 3 month and day only; .vrp files have none.
    std::optional<int> dateStyle;
    QChar dateSeparator = u'/';
    /// .vrp only: below 200 item labels carry no flags, below 202 ruled-grid positions are
    /// pixels at the designer's screen resolution.
    int formatVersion = 0;

    bool operator==(const LayoutPageSetup&) const = default;
};

/// The three title texts of one print title kind (1 estimate, 2 invoice, 3 other).
using LayoutTitleTexts = std::array<QString, 3>;

struct ReportLayout {
    LayoutFormat format = LayoutFormat::Current;
    std::optional<LayoutPageSetup> pageSetup;
    /// Title texts by print title kind - 1, when the layout has that record.
    std::array<std::optional<LayoutTitleTexts>, 3> titleTexts;
    /// Printed instead of an item name repeating the line above (the last kind-1 record's).
    QString repeatText;
    std::vector<LayoutShape> shapes;
    std::vector<LayoutPicture> pictures;
    std::vector<LayoutFreeLabel> freeLabels;
    std::vector<LayoutItemLabel> itemLabels;
    std::vector<LayoutRuledGrid> ruledGrids;
    std::vector<LayoutDetailGrid> detailGrids;
    std::vector<LayoutTakeOffGrid> takeOffGrids;
    /// Patterns 3 to 7, when the layout has a pattern record.
    std::optional<std::array<LayoutPattern, 5>> patterns;
    /// Controls left out because their band kind, pattern or print item code lies outside the
    /// ranges a report can ask for.
    int skippedControls = 0;

    bool operator==(const ReportLayout&) const = default;
};

/// True for a band kind 1 to 4 and a pattern 1 to 7: the controls a report can draw.
bool isDrawablePlace(int band, int pattern);

} // namespace rova::formats
