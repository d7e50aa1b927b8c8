/*
 * Takes a snapshot of every stored field of an estimate into a sorted map keyed by table, row and
 * field name, and lists the differences between two snapshots. Both are used to check that undo, a
 * second undo and a recalculation with nothing edited each land on an exact earlier snapshot.
 * Doubles are written with 17 significant digits, so a change in any bit shows as a difference.
 */
#include "exactundo.h"

#include "documents/datamodule.h"
#include "documents/estimaterows.h"
#include "features/editor/window/estimateeditor.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "support/menuchoice.h"
#include "support/uiscript.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace rova::editor::test {

namespace {

/// A field's value as text that tells every two values apart: a floating-point number with
/// the 17 digits that give back its bits, anything else as the field reads.
QString exactText(const db::Field& field)
{
    // get_if yields null unless the value holds a double, so integers and text go through
    // asString.
    const db::Value value = field.value();
    if (const auto* number = std::get_if<double>(&value))
        return QString::number(*number, 'g', 17);
    return field.asString();
}

} // namespace

EstimateFields estimateFields(documents::DataModule& dbm, const QString& key)
{
    EstimateFields fields;
    for (const char* name :
        {model::schema::kHeaderTable, model::schema::kWorkItemsTable, model::schema::kLinesTable}) {
        // A new table for each of the three work tables, limited by setRange to the rows of this
        // estimate's key.
        db::Table table(dbm.workSession());
        documents::OpenWorkTable(table, name);
        table.setRange({key}, {key});
        // Rows are numbered in range order, so a row inserted or removed shifts the names of later
        // rows and shows up as differences.
        int row = 0;
        for (table.first(); !table.eof(); table.next(), ++row)
            for (int i = 0; i < table.fieldCount(); ++i)
                if (table.field(i).fieldName() != QLatin1String(fld::fEdDate))
                    fields[QStringLiteral("%1 %2 %3")
                               .arg(QLatin1String(name))
                               .arg(row)
                               .arg(table.field(i).fieldName())]
                        = exactText(table.field(i));
    }
    return fields;
}

// One pass over `expected` finds names that are missing or changed, then one over `actual` finds
// extra names. Each differing name gets one line, in key order within each pass.
std::string fieldDifferences(const EstimateFields& expected, const EstimateFields& actual)
{
    QString differences;
    const auto note = [&](const QString& name, const QString& was, const QString& is) {
        differences += name + QStringLiteral(": ") + was + QStringLiteral(" -> ") + is + u'\n';
    };
    for (const auto& [name, value] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end())
            note(name, value, QStringLiteral("<none>"));
        else if (found->second != value)
            note(name, value, found->second);
    }
    for (const auto& [name, value] : actual)
        if (!expected.count(name))
            note(name, QStringLiteral("<none>"), value);
    return differences.toStdString();
}

void expectUndoAndRecalculationExact(EstimateEditor& window, documents::DataModule& dbm,
    const EstimateFields& before, rova::test::UiScript& ui, const QString& step)
{
    SCOPED_TRACE(step.toStdString());
    const EstimateFields after = estimateFields(dbm, window.key());
    // Without a change, the undo checks below would pass trivially.
    ASSERT_NE(after, before) << "the command changed nothing";
    const auto expectNow = [&](const EstimateFields& expected, const char* what) {
        EXPECT_EQ(fieldDifferences(expected, estimateFields(dbm, window.key())), "") << what;
    };
    ASSERT_TRUE(rova::test::chooseMenuItem(window, "Edit1", "Undo1"));
    expectNow(before, "元に戻す");
    // After the first undo, the same menu item is expected to bring the command's change back.
    ASSERT_TRUE(rova::test::chooseMenuItem(window, "Edit1", "Undo1"));
    expectNow(after, "元に戻す twice");
    // FrSai1 is accepted as shown, so K11 recalculates with its current options.
    ui.dialogs().on(QStringLiteral("FrSai1"), [](QDialog&) { return int(QDialog::Accepted); });
    ASSERT_TRUE(rova::test::chooseMenuItem(window, "MnMitumori", "K11"));
    expectNow(after, "再計算 with nothing edited");
}

} // namespace rova::editor::test
