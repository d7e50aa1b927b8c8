// The header's three figures (税抜金額, 消費税, 税込金額) the text exports and the mail body
// write, for an estimate opened in each tax mode, are those of model::taxFiguresOf: the
// figures the window, the print and the estimate workbook show.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "text/estimatetextfixture.h"

#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "features/export/text/estimateexportreader.h"
#include "features/export/text/estimatehtmlwriter.h"
#include "features/export/text/estimatetextexport.h"
#include "features/export/text/estimatetextwriter.h"
#include "model/schema/tablenames.h"
#include "model/taxfigures.h"
#include "platform/db/table.h"
#include "platform/text/cp932.h"
#include "platform/text/numberformat.h"

using namespace Qt::StringLiterals;

namespace rova::editor::test {
namespace {

using exports::EstimateExportKind;

/// An estimate of tax mode `mode` at 10 %, truncating the tax: items of 875,050 in all, typed
/// at tax-included prices in tax mode 3.
formats::EstimateContent estimateInTaxMode(int mode)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.header.set(fld::fZSyori, QString::number(mode));
    content.header.set(fld::fZRitsu, qint64(10));
    content.header.set(fld::fZHasu, u"2"_s);
    content.workItems = {testWorkItem(0)};
    content.lines = {testLine(0, 1, 5001, "50", "17501"), testLine(0, 2, 5002, "1", "0.5")};
    content.lines[0].set(fld::fSouTan, 19251.1);
    content.lines[1].set(fld::fSouTan, 0.5);
    if (mode == 2) {
        formats::Row tax = testLine(0, 3, 91002, "1", "0", 4);
        tax.set(fld::fGSu, u"2"_s);
        content.lines.push_back(tax);
    }
    return content;
}

class CoverFiguresTest : public MainWindowTest { };

TEST_F(CoverFiguresTest, EveryTextOutputWritesTheFiguresOfTheTaxMode)
{
    const auto main = showMain();
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        EstimateEditor& window = openSettled(
            *main, writeEstimate(QStringLiteral("税%1.qi6").arg(mode), estimateInTaxMode(mode)));
        db::Table header(dbm->workSession());
        documents::OpenWorkTable(header, model::schema::kHeaderTable);
        ASSERT_TRUE(header.findKey({window.key()}));
        const std::optional<model::TaxFigures> figures
            = model::taxFiguresOf(model::headerTaxFieldsOf(header));
        ASSERT_TRUE(figures);
        if (mode == 3) {
            EXPECT_NE(figures->tax.toText(), u"0"_s);
        }
        const QStringList plain{
            figures->withoutTax.toText(), figures->tax.toText(), figures->withTax.toText()};
        const exports::EstimateExportData data
            = exports::readEstimateExportData(*dbm, window.key());

        for (const auto& [kind, separator] :
            {std::pair{EstimateExportKind::Tab, u'\t'}, std::pair{EstimateExportKind::Csv, u','}}) {
            const QStringList lines = text::fromCp932(
                exports::estimateText(data, exports::test::choices(kind), {}, separator))
                                          .split(u"\r\n"_s);
            EXPECT_EQ(lines.mid(2, 3), plain) << int(kind);
        }
        const QStringList body = exports::estimateMailBody(
            *dbm, window.key(), exports::test::choices(EstimateExportKind::Csv), {});
        EXPECT_EQ(body.mid(2, 3), plain) << "mail body";
        const QString page = text::fromCp932(
            exports::estimateHtml(data, exports::test::choices(EstimateExportKind::Html), {}));
        for (const model::Currency& figure : {figures->withoutTax, figures->tax, figures->withTax})
            EXPECT_TRUE(page.contains(text::FormatFloat(u",0"_s, figure.toDouble())))
                << figure.toText().toStdString();
        window.document().setModified(false);
    }
}

} // namespace
} // namespace rova::editor::test
