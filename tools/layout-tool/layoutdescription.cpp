/*
 * Turns a JSON layout description into a formats::ReportLayout. The page set-up is read first,
 * then the titles, then each entry of "controls", which is sent by its keys to the builder for a
 * label, a shape or a grid. Every fault is thrown as std::runtime_error through fault(). A fault
 * inside a control is thrown again with that control's 1-based position in front. ControlReader
 * wraps one control object and falls back to the layout's top-level "font" and "size" when the
 * control leaves them out.
 */
#include "layoutdescription.h"

#include "platform/print/deviceunits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <numeric>
#include <stdexcept>

namespace rova::layouttool {

namespace {

using namespace formats;

// The message goes in as UTF-8 through toStdString, and parseLayoutDescription reads it back with
// fromUtf8, so non-Latin text survives the wrapping.
[[noreturn]] void fault(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// Band numbers are 1-based, so "header" gives 1 and "heading" gives 4; callers that index arrays
// subtract 1.
int bandOf(const QString& name)
{
    static const QStringList names = {"header", "detail", "foot", "heading"};
    const int index = int(names.indexOf(name));
    if (index < 0)
        fault(QStringLiteral("unknown band \"%1\"").arg(name));
    return index + 1;
}

// Returns the zero-based position of `value` in `names`, or throws a fault that names `what` and
// the value.
int indexOf(const QString& value, const QStringList& names, const char* what)
{
    const int index = int(names.indexOf(value));
    if (index < 0)
        fault(QStringLiteral("unknown %1 \"%2\"").arg(QLatin1String(what), value));
    return index;
}

// An empty or absent style counts as "solid" (0), and "clear" gives 5.
int penStyleOf(const QString& name)
{
    static const QStringList names = {"solid", "dash", "dot", "dashdot", "dashdotdot", "clear"};
    return indexOf(name.isEmpty() ? QStringLiteral("solid") : name, names, "pen style");
}

int shapeKindOf(const QString& name)
{
    static const QStringList names
        = {"rectangle", "circle", "vline", "hline", "topbottom", "leftright"};
    return indexOf(name, names, "shape");
}

// An absent alignment counts as "left" (0).
int alignmentOf(const QString& name)
{
    static const QStringList names = {"left", "right", "centre"};
    return indexOf(name.isEmpty() ? QStringLiteral("left") : name, names, "alignment");
}

// Each word sets the bit at its position in the list, so "bold underline" gives 1 | 4 = 5. A
// repeated word sets the same bit again, an empty string gives 0, and an unknown word throws.
int styleBitsOf(const QString& words)
{
    int bits = 0;
    for (const QString& word : words.split(u' ', Qt::SkipEmptyParts))
        bits |= 1 << indexOf(word, {"bold", "italic", "underline", "strikeout"}, "font style");
    return bits;
}

// A value that is not an array gives an empty vector, and an entry that is not an integer becomes
// 0.
std::vector<int> numbers(const QJsonValue& value)
{
    std::vector<int> result;
    for (const QJsonValue& entry : value.toArray())
        result.push_back(entry.toInt());
    return result;
}

/// Reads the keys of one control against the layout's defaults.
class ControlReader {
public:
    // Holds references only, so both objects must outlive the reader; in addControl they outlive
    // it.
    ControlReader(const QJsonObject& control, const QJsonObject& layout)
        : c_(control)
        , layout_(layout)
    {
    }

    // "at" must hold exactly four numbers. "pattern" defaults to 1 and "order" to 0.
    LayoutPlace place() const
    {
        const std::vector<int> at = numbers(c_.value("at"));
        if (at.size() != 4)
            fault(QStringLiteral("\"at\" needs x, y, width and height"));
        return {bandOf(c_.value("band").toString()), c_.value("pattern").toInt(1), at[0], at[1],
            at[2], at[3], c_.value("order").toInt()};
    }
    // The font name falls back to the layout's "font", and the size falls back to the layout's
    // "size" and then to 10. The colour is 0 when absent.
    LayoutFont font() const
    {
        return {c_.value("font").toString(layout_.value("font").toString()),
            c_.value("size").toInt(layout_.value("size").toInt(10)),
            styleBitsOf(c_.value("style").toString()), std::uint32_t(c_.value("colour").toInt())};
    }
    int alignment() const { return alignmentOf(c_.value("align").toString()); }
    bool flag(const char* key) const { return c_.value(key).toBool(); }
    int number(const char* key, int fallback = 0) const { return c_.value(key).toInt(fallback); }
    QString text(const char* key) const { return c_.value(key).toString(); }
    std::vector<int> list(const char* key) const { return numbers(c_.value(key)); }
    bool has(const char* key) const { return c_.contains(key); }

private:
    const QJsonObject& c_;
    const QJsonObject& layout_;
};

// The brush is solid (0) only when the control has "fill"; otherwise it is style 1 with colour
// 0xFFFFFF. "frame" sets all four edges. Rows and columns share "ruleWidth" but take their own
// styles.
LayoutGridLines gridLines(const ControlReader& r, int columns)
{
    LayoutGridLines lines;
    const bool filled = r.has("fill");
    lines.brushColour = std::uint32_t(r.number("fill", 0xFFFFFF));
    lines.brushStyle = filled ? 0 : 1;
    const LayoutPen frame{r.number("frame", 1), penStyleOf(r.text("frameStyle"))};
    lines.left = lines.top = lines.right = lines.bottom = frame;
    lines.rows = {r.number("ruleWidth", 1), penStyleOf(r.text("rowStyle"))};
    lines.columns = {r.number("ruleWidth", 1), penStyleOf(r.text("columnStyle"))};
    lines.columnCount = columns;
    lines.rowCount = r.number("rows", 1);
    return lines;
}

// The widths must add up exactly to the placed width. Only the inner boundaries are stored, as
// running sums scaled by 96/254, which turns tenths of a millimetre into 1/96 inch. For example,
// widths [100, 200, 300] give 100 → 37.8 → 38 and 300 → 113.4 → 113. The list is then sized to
// exactly 19 entries, with the rest filled with zeros.
void addRuledGrid(const ControlReader& r, ReportLayout& layout)
{
    LayoutRuledGrid grid;
    grid.place = r.place();
    const std::vector<int> widths = r.list("widths");
    if (std::accumulate(widths.begin(), widths.end(), 0) != grid.place.width)
        fault(QStringLiteral("the column widths of a ruled grid must add up to its width"));
    grid.lines = gridLines(r, int(widths.size()));
    int position = 0;
    for (std::size_t i = 0; i + 1 < widths.size(); ++i) {
        position += widths[i];
        grid.columnPositions.push_back(print::RoundHalfAway(position * 96.0 / 254.0));
    }
    grid.columnPositions.resize(19, 0);
    layout.ruledGrids.push_back(grid);
}

// Unlike a ruled grid, the column widths are stored as given and are not checked against the
// placed width.
void addDetailGrid(const ControlReader& r, ReportLayout& layout)
{
    LayoutDetailGrid grid;
    grid.place = r.place();
    grid.columnWidths = r.list("widths");
    grid.lines = gridLines(r, int(grid.columnWidths.size()));
    layout.detailGrids.push_back(grid);
}

// The pen defaults to width 1 and colour 0. The fill follows the same rule as a grid's.
void addShape(const ControlReader& r, ReportLayout& layout)
{
    LayoutShape shape;
    shape.place = r.place();
    shape.shapeKind = shapeKindOf(r.text("shape"));
    shape.penWidth = r.number("pen", 1);
    shape.penStyle = penStyleOf(r.text("penStyle"));
    shape.penColour = std::uint32_t(r.number("penColour"));
    shape.brushColour = std::uint32_t(r.number("fill", 0xFFFFFF));
    shape.brushStyle = r.has("fill") ? 0 : 1;
    layout.shapes.push_back(shape);
}

// The keys are tested in order, so a control holding both "text" and "item" becomes a free label.
// A "grid" value other than "ruled" or "detail" is a fault.
void addControl(const QJsonObject& control, const QJsonObject& root, ReportLayout& layout)
{
    const ControlReader r(control, root);
    if (r.has("text")) {
        layout.freeLabels.push_back({r.place(), r.text("text"), r.alignment(), r.font()});
    } else if (r.has("item")) {
        LayoutItemLabel label{r.place(), r.number("item"), r.alignment(), r.font()};
        label.autoSize = r.flag("auto");
        label.yen = r.flag("yen");
        label.comma = r.flag("comma");
        label.characterSpacing = r.number("spacing");
        label.wordWrap = r.flag("wrap");
        label.nameSuffix = r.number("suffix");
        layout.itemLabels.push_back(label);
    } else if (r.has("shape")) {
        addShape(r, layout);
    } else if (r.text("grid") == u"ruled") {
        addRuledGrid(r, layout);
    } else if (r.text("grid") == u"detail") {
        addDetailGrid(r, layout);
    } else {
        fault(QStringLiteral("a control needs \"text\", \"item\", \"shape\" or \"grid\""));
    }
}

// Missing entries become 0 and extra ones are ignored, so [5] gives {5, 0}.
std::array<int, 2> pair(const QJsonObject& object, const char* key)
{
    const std::vector<int> values = numbers(object.value(key));
    return {values.size() > 0 ? values[0] : 0, values.size() > 1 ? values[1] : 0};
}

// Each name in "ownPattern2" marks its band's slot (band number − 1). An unknown name throws.
void readFlags(const QJsonObject& root, LayoutPageSetup& page)
{
    page.unitPriceSuppression = root.value("unitPriceSuppression").toInt();
    page.trimDecimals = root.value("trimDecimals").toBool();
    page.splitDecimals = root.value("splitDecimals").toBool();
    page.blankZeroQuantities = root.value("blankZeroQuantities").toBool();
    page.blankZeroPrices = root.value("blankZeroPrices").toBool();
    page.zeroSuppression = root.value("zeroSuppression").toBool();
    page.totalOnly = root.value("totalOnly").toBool();
    for (const QJsonValue& band : root.value("ownPattern2").toArray())
        page.ownPattern2[bandOf(band.toString()) - 1] = true;
}

// Only "kind" and "margins" are required. The paper defaults to 1, a band without a height gets
// {0, 0}, and "numbering" replaces the default only when it holds exactly three numbers.
LayoutPageSetup pageSetup(const QJsonObject& root)
{
    LayoutPageSetup page;
    const QString kind = root.value("kind").toString();
    // With exactly one character, comparing the strings is the same as comparing that character,
    // so only "1" to "6" pass.
    if (kind.size() != 1 || kind < u"1" || kind > u"6")
        fault(QStringLiteral("\"kind\" must be one of \"1\" to \"6\""));
    page.reportKind = kind.at(0).toLatin1();
    page.paperCode = root.value("paper").toInt(1);
    const std::vector<int> margins = numbers(root.value("margins"));
    if (margins.size() != 4)
        fault(QStringLiteral("\"margins\" needs left, top, right and bottom"));
    page.leftMargin = margins[0];
    page.topMargin = margins[1];
    page.rightMargin = margins[2];
    page.bottomMargin = margins[3];
    const QJsonObject heights = root.value("heights").toObject();
    for (const char* band : {"header", "detail", "foot", "heading"})
        page.bandHeights[bandOf(QLatin1String(band)) - 1] = pair(heights, band);
    const auto rows = pair(root, "rows");
    page.firstPageRows = rows[0];
    page.followingPageRows = rows[1];
    const std::vector<int> numbering = numbers(root.value("numbering"));
    if (numbering.size() == 3)
        page.numbering = {numbering[0], numbering[1], numbering[2]};
    readFlags(root, page);
    page.carryForwardText = root.value("carryForwardText").toString();
    page.totalText = root.value("totalText").toString();
    page.broughtForwardText = root.value("broughtForwardText").toString();
    // Only the first character of the title source is kept, and it defaults to "1".
    page.titleSource = root.value("titleSource").toString(QStringLiteral("1")).at(0).toLatin1();
    page.followingTitle = root.value("followingTitle").toString();
    page.dateStyle = root.value("dateStyle").toInt();
    page.dateSeparator = root.value("dateSeparator").toString(QStringLiteral("/")).at(0);
    return page;
}

// Title kinds 1 to 3 are looked up under the keys "1" to "3". A missing or empty array leaves that
// kind's default, and texts past the third are ignored.
void readTitles(const QJsonObject& root, ReportLayout& layout)
{
    const QJsonObject titles = root.value("titles").toObject();
    for (int kind = 1; kind <= 3; ++kind) {
        const QJsonArray texts = titles.value(QString::number(kind)).toArray();
        if (texts.isEmpty())
            continue;
        LayoutTitleTexts entry;
        for (int i = 0; i < 3 && i < texts.size(); ++i)
            entry[i] = texts.at(i).toString();
        layout.titleTexts[kind - 1] = entry;
    }
    layout.repeatText = root.value("repeatText").toString();
}

} // namespace

// Anything that does not parse to a JSON object is rejected with Qt's parse message and byte
// offset.
ReportLayout parseLayoutDescription(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (!document.isObject())
        fault(QStringLiteral("not a layout description: %1 at offset %2")
                  .arg(error.errorString())
                  .arg(error.offset));
    const QJsonObject root = document.object();
    ReportLayout layout;
    layout.pageSetup = pageSetup(root);
    readTitles(root, layout);
    const QJsonArray controls = root.value("controls").toArray();
    // Only control faults get a position prefix, for example "control 3: unknown band \"top\"".
    // Faults from the page set-up pass through unchanged.
    for (qsizetype i = 0; i < controls.size(); ++i) {
        try {
            addControl(controls.at(i).toObject(), root, layout);
        } catch (const std::runtime_error& e) {
            fault(QStringLiteral("control %1: %2").arg(i + 1).arg(QString::fromUtf8(e.what())));
        }
    }
    return layout;
}

} // namespace rova::layouttool
