// The detail grid's default layouts show each column's widest value and its title whole, in
// whatever font the grid has: the columns of an estimate without layouts, the default lists the
// column layout dialog writes (a user pattern, the compound-price input) and every column it
// offers, with the titles of the compound display, and the tax-included columns.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "formats/columnlayoutfiles.h"
#include "formats/columnlayoutfilewriter.h"
#include "formats/sampleestimate.h"
#include "model/columncatalogue.h"
#include "model/gridlayoutno.h"
#include "model/schema/tablenames.h"
#include "support/cuttexts.h"
#include "support/menuchoice.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QDir>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;

/// The widest value of a column as the line holds it, and the text the grid shows for it:
/// the largest figures of an estimate of ten billion yen (ten-digit amounts and prices, the
/// quantities the quantity fields hold at three decimals), the widest codes and factors.
struct Widest {
    const char* field;
    formats::FieldValue stored;
    const char* shown;
};

const Widest kWidest[] = {
    {fld::fHinCD, QStringLiteral("90999"), "90999"},
    {fld::fHinsyu, qint64(9999), "9999"},
    {fld::fMSu, QStringLiteral("-999999.999"), "-999,999.999"},
    {fld::fGSu, QStringLiteral("-999999.999"), "-999,999.999"},
    {fld::fKake, 99.9999, "99.9999"},
    {fld::fMTan, QStringLiteral("-9999999999.9"), "-9,999,999,999.9"},
    {fld::fMGen, QStringLiteral("-9999999999.9"), "-9,999,999,999.9"},
    {fld::fKin, QStringLiteral("-9999999999"), "-9,999,999,999"},
    {fld::fGen, -9999999999.0, "-9,999,999,999"},
    {fld::fZai, -9999999999.0, "-9,999,999,999"},
    {fld::fRoumu, -9999999999.0, "-9,999,999,999"},
    {fld::fEGen2, -9999999999.0, "-9,999,999,999"},
    {fld::fSouTan, -9999999999.9, "-9,999,999,999.9"},
    {fld::fSouKin, -9999999999.0, "-9,999,999,999"},
    {fld::fMasTan, -9999999999.9, "-9,999,999,999.9"},
    {fld::fMKake1, 99.9999, "99.9999"},
    {fld::fMKake5, 99.9999, "99.9999"},
    {fld::fRitsu1, qint64(-999), "-999"},
    {fld::fTeiTan, -9999999999.9, "-9,999,999,999.9"},
    {fld::fTeiKin, -9999999999.0, "-9,999,999,999"},
};

/// An estimate of prices including the tax (the tax-included columns show) with one line
/// holding every widest value, opened without a recalculation.
formats::EstimateContent widestEstimate()
{
    formats::EstimateContent content = formats::sampleEstimate({1, 1, 0, 0, 0, 0, 0});
    content.header.set(fld::fZSyori, QStringLiteral("3"));
    content.header.set(fld::fKeiKu, QStringLiteral("0"));
    formats::Row line = testLine(0, 1, 90999, "1", "1");
    for (const Widest& widest : kWidest)
        line.set(QString::fromLatin1(widest.field), widest.stored);
    content.lines = {line};
    return content;
}

class ColumnWidths : public MainWindowTest {
protected:
    /// Every column the layout dialog offers the user.
    static QList<int> everyColumn()
    {
        QList<int> positions;
        for (int i = 0; i < model::ColumnCatalogue::kSize; ++i)
            if (!model::ColumnCatalogue::isTaxIncludedColumn(i))
                positions << i;
        return positions;
    }

    /// The titles and cells the grid does not show whole, and the widest values it shows
    /// otherwise than expected.
    static QStringList notShownWhole(const controls::RecordGrid& grid)
    {
        QStringList wrong = rova::test::cutTexts(grid);
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QString field = grid.columns()[std::size_t(c)].fieldName;
            const QString text = grid.model()->index(0, c).data().toString();
            for (const Widest& widest : kWidest)
                if (!grid.isColumnHidden(c) && fld::sameField(field, widest.field)
                    && text != QString::fromUtf8(widest.shown))
                    wrong << field + QStringLiteral(" shows ") + text;
        }
        return wrong;
    }
};

TEST_F(ColumnWidths, EveryDefaultLayoutShowsTheWidestValuesAndTheTitlesWhole)
{
    leavesDamagedEstimate(); // the widest values of every field, as stored
    writeLayoutFile(model::glUser1, model::ColumnCatalogue::defaultList(model::glUser1));
    writeLayoutFile(model::glUser2, everyColumn());
    writeLayoutFile(
        model::glCompoundInput, model::ColumnCatalogue::defaultList(model::glCompoundInput));
    rova::test::UiScript ui;
    auto main = showMain();
    main->OpenEstimateFile(writeEstimate(QStringLiteral("幅.qi6"), widestEstimate()));
    EstimateEditor& window = *main->editorWindows().last();
    showPage(window, "Tbs2");
    const controls::RecordGrid& grid = detailGrid(window);

    struct Case {
        const char* shown;
        const char* menu;
        const char* item;
    };
    const Case cases[] = {
        {"the columns of an estimate without layouts", nullptr, nullptr},
        {"the compound display's titles", "MnMitumori", "MnFuk"},
        {"a user pattern's default list", "MnMeiPat", "MnPat1"},
        {"every column offered", "MnMeiPat", "MnPat2"},
        {"the compound-price input's default list", "MnMitumori", "MnFuEdit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        if (c.menu) {
            ASSERT_TRUE(chooseMenuItem(window, c.menu, c.item));
        }
        EXPECT_EQ(notShownWhole(grid).join(u", ").toStdString(), "");
    }
    rova::test::screenshotIfAsked(window, QStringLiteral("detail-columns"));
    window.document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
