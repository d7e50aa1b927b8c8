// Random sequences of the commands that set prices, run on estimates whose prices include the
// tax (税込入力): every tax-included price the user typed stays as typed on each line no
// command meant to reprice (copies included), every priced line keeps its unit price and its
// tax-included price a pair with the tax-included amount following, and the header equals a
// whole recalculation with the consistency check passing.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "../freshengine.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "features/editor/codes/setcountdialog.h"
#include "features/editor/materials/materialtotals.h"
#include "features/editor/materials/materialtotalsgrid.h"
#include "features/editor/materials/materialtotalspage.h"
#include "model/engine/decimaltext.h"
#include "model/engine/linekind.h"
#include "model/engine/linepricepair.h"
#include "model/engine/linerow.h"
#include "model/schema/tablenames.h"
#include "platform/db/abort.h"
#include "platform/db/table.h"
#include "support/menuchoice.h"
#include "support/namedchild.h"
#include "support/uiscript.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <map>
#include <random>
#include <set>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;

/// A detail line as the work tables hold it, with the fields the checks read.
struct StoredLine {
    int kouNo = 0;
    int gyoNo = 0;
    int code = 0;
    int kind = 0;
    QString tag; ///< fBikou: the mark of a typed tax-included price
    QString price;
    double taxIncluded = 0;
    double taxIncludedAmount = 0;
    double quantity = 0;

    bool priced() const
    {
        return model::isItemCode(code)
            && (kind == model::LineNormal || kind == model::LineCompound
                || kind == model::LinePriceText);
    }
};

class TaxIncludedPricesProperty : public MainWindowTest {
protected:
    TaxIncludedPricesProperty() { addItems(); }
    ~TaxIncludedPricesProperty() override
    {
        if (main)
            for (EstimateEditor* open : main->editorWindows())
                open->document().setModified(false);
    }

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    /// A typed price of one decimal.
    QString typedPrice() { return QString::number((10 + pick(30000)) / 10.0); }

    /// Items 6001 to 6003 and the lump sum 6004 (式, cost 600, list price 1,200) of
    /// classification 6, and the set 7100 of 6004 twice and 6001 three times.
    void addItems()
    {
        addClassification(6);
        addClassification(7);
        struct Item {
            int code;
            const char* unit;
            double price;
        };
        db::Table& items = dbm->TblHin();
        items.open();
        for (const Item& item : {Item{6001, "個", 250}, {6002, "m", 40.5}, {6003, "本", 1999.96},
                 {6004, "式", 1000}, {7100, "組", 1}}) {
            items.append();
            items.field(fld::fCD).setAsInteger(item.code);
            items.field(fld::fMei).setAsString(QStringLiteral("部材%1").arg(item.code));
            items.field(fld::fTani).setAsString(QString::fromUtf8(item.unit));
            items.field(fld::fTanka).setAsFloat(item.price);
            items.field(fld::fGenka).setAsFloat(item.code == 6004 ? 600 : 0);
            items.field(fld::fTeika).setAsFloat(item.code == 6004 ? 1200 : 0);
            items.field(fld::fSetFlg).setAsString(item.code == 7100 ? QStringLiteral("1") : QString());
            items.post();
        }
        items.close();
        db::Table& sets = dbm->TblSet();
        sets.open();
        for (const auto& [row, member, multiplier] :
            {std::tuple{1, 6004, 2}, std::tuple{2, 6001, 3}}) {
            sets.append();
            sets.field(fld::fCD).setAsInteger(7100);
            sets.field(fld::fGyo).setAsInteger(row);
            sets.field(fld::fHinCD).setAsInteger(member);
            sets.field(fld::fBai).setAsInteger(multiplier);
            sets.post();
        }
        sets.close();
    }

    /// The price pair of the estimate being generated (10 %, unit-price decimals 1).
    model::LinePricePair pricePair() const
    {
        return {model::RoundingMode(taxRounding), shell::theSettingsMirrors.UnitPriceDecimals, 10};
    }

    /// Work item 0 and sub-item 1 (referred to from the top) hold item lines typed at a
    /// tax-included price, each marked.
    formats::EstimateContent randomEstimate()
    {
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
        content.header.set(fld::fZSyori, QStringLiteral("3"));
        content.header.set(fld::fZRitsu, qint64(10));
        content.header.set(fld::fZHasu, QString::number(taxRounding));
        content.view = {false, 1};
        formats::Row sub = testWorkItem(1);
        content.workItems = {testWorkItem(0), sub};
        content.lines.clear();
        for (const int kouNo : {0, 1}) {
            int gyoNo = 0;
            if (kouNo == 0)
                content.lines.push_back(testLine(0, ++gyoNo, 1, "2", "0"));
            for (int n = 2 + pick(3); n > 0; --n) {
                formats::Row line = testLine(kouNo, ++gyoNo, 6001 + pick(3),
                    QString::number(1 + pick(5)).toLatin1().constData(), "0");
                line.set(fld::fHinsyu, qint64(350));
                const double taxIncluded = typedPrice().toDouble();
                line.set(fld::fSouTan, taxIncluded);
                line.set(fld::fMTan, model::decimalText(pricePair().priceOf(taxIncluded, 0)));
                line.set(fld::fBikou, newTag(taxIncluded));
                content.lines.push_back(line);
            }
        }
        return content;
    }

    QString newTag(double taxIncluded)
    {
        const QString tag = QStringLiteral("T%1").arg(++tags);
        typed[tag] = taxIncluded;
        return tag;
    }

    std::vector<StoredLine> storedLines() const
    {
        db::Table table(dbm->workSession());
        documents::OpenWorkTable(table, model::schema::kLinesTable);
        table.setRange({window->key()}, {window->key()});
        std::vector<StoredLine> lines;
        for (table.first(); !table.eof(); table.next())
            lines.push_back({table.field(fld::fKouNo).asInteger(),
                table.field(fld::fGyoNo).asInteger(),
                model::decimalTextInt(table.field(fld::fHinCD).asString()),
                table.field(fld::fGyoKu).asInteger(), table.field(fld::fBikou).asString(),
                table.field(fld::fMTan).asString(), table.field(fld::fSouTan).asFloat(),
                table.field(fld::fSouKin).asFloat(),
                model::decimalTextValue(table.field(fld::fMSu).asString())});
        return lines;
    }

    /// A random line of kind 0 with an item code (untagged only, when asked).
    std::optional<StoredLine> someItemLine(bool untaggedOnly = false)
    {
        std::vector<StoredLine> lines;
        for (const StoredLine& line : storedLines())
            if (line.kind == model::LineNormal && model::isItemCode(line.code)
                && !(untaggedOnly && !line.tag.isEmpty()))
                lines.push_back(line);
        if (lines.empty())
            return std::nullopt;
        return lines[std::size_t(pick(int(lines.size())))];
    }

    /// Line `gyoNo` of work item `kouNo` becomes the current line with `field` selected.
    void goTo(int kouNo, int gyoNo, const char* field = fld::fMei)
    {
        showPage(*window, "Tbs2");
        window->ShowWorkItem(kouNo);
        ASSERT_TRUE(window->document().lines().findKey({window->key(), kouNo, gyoNo}));
        controls::RecordGrid& grid = detailGrid(*window);
        for (int column = 0; column < grid.columnCount(); ++column)
            if (grid.columns().at(std::size_t(column)).fieldName == QLatin1String(field))
                grid.setSelectedIndex(column);
    }

    /// A line's mark goes: the command reprices it.
    void untag(const StoredLine& line)
    {
        goTo(line.kouNo, line.gyoNo);
        db::Table& lines = window->document().lines();
        lines.edit();
        lines.field(fld::fBikou).setAsString(QString());
        lines.post();
    }

    void untagWhere(const std::function<bool(const StoredLine&)>& repriced)
    {
        for (const StoredLine& line : storedLines())
            if (!line.tag.isEmpty() && repriced(line))
                untag(line);
    }

    // ---- the commands ----

    void typeTaxIncludedPrice()
    {
        const auto line = someItemLine();
        if (!line)
            return;
        const QString price = typedPrice();
        window->ShowWorkItem(line->kouNo);
        ASSERT_TRUE(enterLine(*window, line->gyoNo, fld::fSouTan, price));
        ASSERT_TRUE(enterLine(*window, line->gyoNo, fld::fBikou, newTag(price.toDouble())));
    }

    void expandSet()
    {
        const auto line = someItemLine(true);
        if (!line)
            return;
        goTo(line->kouNo, line->gyoNo, fld::fHinCD);
        db::Table& lines = window->document().lines();
        lines.edit();
        window->editState().codeEntryMode = 1;
        setCount = 1 + pick(3);
        EXPECT_THROW(lines.field(fld::fHinCD).setText(QStringLiteral("7100")), db::Abort);
    }

    /// 単価文字 on an item line, then "別途" typed as its price; or back on a price-text line.
    void togglePriceText()
    {
        std::vector<StoredLine> texts;
        for (const StoredLine& line : storedLines())
            if (line.kind == model::LinePriceText)
                texts.push_back(line);
        db::Table& lines = window->document().lines();
        if (!texts.empty() && pick(2) == 0) {
            const StoredLine& line = texts[std::size_t(pick(int(texts.size())))];
            goTo(line.kouNo, line.gyoNo, fld::fMTan);
            ASSERT_TRUE(chooseMenuItem(*window, "MnMitumori", "MnTMoji"));
            lines.post();
            return;
        }
        const auto line = someItemLine();
        if (!line)
            return;
        goTo(line->kouNo, line->gyoNo, fld::fMTan);
        ASSERT_TRUE(chooseMenuItem(*window, "MnMitumori", "MnTMoji"));
        lines.field(fld::fMTan).setText(QStringLiteral("別途"));
        lines.field(fld::fBikou).setAsString(QString());
        lines.post();
    }

    /// 単価一括変換 (repricing the range) or 数量一括変換 (prices kept) over a random range of a
    /// random work item.
    void convertInBatch()
    {
        const auto line = someItemLine();
        if (!line)
            return;
        goTo(line->kouNo, 1);
        const int count = rowCountOf(line->kouNo);
        const int first = 1 + pick(count);
        const int last = first + pick(count - first + 1);
        const bool prices = pick(2) == 0;
        const int rate = 90 + pick(21);
        ui.dialogs().on(prices ? QStringLiteral("FrmTan1") : QStringLiteral("FrmTan2"),
            [first, last, rate](QDialog& dialog) {
                type(dialog, "Edit1", QString::number(first));
                type(dialog, "Edit2", QString::number(last));
                type(dialog, "Edit3", QString::number(rate));
                dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
                return dialog.result();
            });
        ASSERT_TRUE(chooseMenuItem(*window, "MnMitumori", prices ? "MnTanHen" : "MnSuHen"));
        if (prices)
            untagWhere([&](const StoredLine& stored) {
                return stored.kouNo == line->kouNo && stored.gyoNo >= first
                    && stored.gyoNo <= last;
            });
    }

    /// 単価変更... of a random item row of the material totals.
    void changeItemPrice()
    {
        showPage(*window, "Tbs4");
        MaterialTotalsPage& page = window->materialTotalsPage();
        std::vector<int> rows;
        for (int row = 1; row < int(page.grid().rows().size()); ++row) {
            page.grid().setCurrentIndex(page.grid().model()->index(row, MtName));
            if (rova::test::namedChild<QPushButton>(*window, "BtnTan1").isEnabled())
                rows.push_back(row);
        }
        if (rows.empty())
            return;
        const int row = rows[std::size_t(pick(int(rows.size())))];
        const int code = page.grid().cell(row, MtCode).toInt();
        page.grid().setCurrentIndex(page.grid().model()->index(row, MtName));
        const QString price = typedPrice();
        ui.dialogs().on(QStringLiteral("FrZaiTan1"), [price](QDialog& dialog) {
            type(dialog, "EdNewTan", price);
            return int(QDialog::Accepted);
        });
        rova::test::namedChild<QPushButton>(*window, "BtnTan1").click();
        showPage(*window, "Tbs2");
        untagWhere([code](const StoredLine& line) { return line.code == code; });
    }

    /// 金額設定 of a random work item to about its present total; its lines and those of the
    /// work items below it are repriced.
    void setAmount()
    {
        const int kouNo = pick(2);
        goTo(kouNo, 1);
        const double total = kouNo == 0 ? headerValue(window->key(), fld::fKin).toDouble()
                                        : workItemTotal(kouNo);
        const QString target = QString::number(std::round(total * (80 + pick(41)) / 100));
        ui.dialogs().on(QStringLiteral("FrmKin"), [target](QDialog& dialog) {
            type(dialog, "Edit2", target);
            dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            return dialog.result();
        });
        main->command(QStringLiteral("SpKinSet"))->trigger();
        const std::set<int> below = workItemsFrom(kouNo);
        untagWhere([&](const StoredLine& line) { return below.count(line.kouNo) != 0; });
    }

    /// ｺﾋﾟｰ of a random line, 貼り付け before another.
    void copyAndPaste()
    {
        const std::vector<StoredLine> lines = storedLines();
        const StoredLine& from = lines[std::size_t(pick(int(lines.size())))];
        goTo(from.kouNo, from.gyoNo);
        ASSERT_TRUE(chooseMenuItem(*window, "Edit1", "Copy1"));
        const StoredLine& into = lines[std::size_t(pick(int(lines.size())))];
        goTo(into.kouNo, into.gyoNo);
        ASSERT_TRUE(chooseMenuItem(*window, "Edit1", "Paste1"));
    }

    void recalculate() { ASSERT_TRUE(chooseMenuItem(*window, "MnMitumori", "K11")); }

    void saveAndReopen()
    {
        const QString file = window->document().filePath();
        ASSERT_TRUE(chooseMenuItem(*window, "MnFile", "Save1"));
        QWidget* frame = window->parentWidget();
        ASSERT_TRUE(frame->close());
        delete frame;
        main->OpenEstimateFile(file);
        window = main->editorWindows().last();
    }

    /// Runs a command chosen at random; returns its name.
    const char* runSomeCommand()
    {
        using Command = void (TaxIncludedPricesProperty::*)();
        static const std::pair<const char*, Command> commands[] = {
            {"税込単価", &TaxIncludedPricesProperty::typeTaxIncludedPrice},
            {"セット展開", &TaxIncludedPricesProperty::expandSet},
            {"単価文字", &TaxIncludedPricesProperty::togglePriceText},
            {"一括変換", &TaxIncludedPricesProperty::convertInBatch},
            {"単価変更", &TaxIncludedPricesProperty::changeItemPrice},
            {"金額設定", &TaxIncludedPricesProperty::setAmount},
            {"ｺﾋﾟｰ・貼り付け", &TaxIncludedPricesProperty::copyAndPaste},
            {"再計算", &TaxIncludedPricesProperty::recalculate},
            {"保存・開く", &TaxIncludedPricesProperty::saveAndReopen},
        };
        const auto& [name, command] = commands[std::size_t(pick(int(std::size(commands))))];
        (this->*command)();
        return name;
    }

    // ---- what every step keeps ----

    void expectKept(const char* step)
    {
        const model::LinePricePair pair = pricePair();
        for (const StoredLine& line : storedLines()) {
            SCOPED_TRACE(QStringLiteral("%1: line %2:%3 (%4)")
                             .arg(QString::fromUtf8(step))
                             .arg(line.kouNo)
                             .arg(line.gyoNo)
                             .arg(line.code)
                             .toStdString());
            if (!line.tag.isEmpty()) {
                ASSERT_EQ(line.taxIncluded, typed.at(line.tag))
                    << "typed as " << line.tag.toStdString();
            }
            if (!line.priced())
                continue;
            const double price = model::decimalTextValue(line.price);
            ASSERT_TRUE(pair.taxIncludedOf(price, line.kind) == line.taxIncluded
                || pair.priceOf(line.taxIncluded, line.kind) == price)
                << line.price.toStdString() << " / " << line.taxIncluded;
            ASSERT_EQ(line.taxIncludedAmount,
                model::roundWhole(shell::theSettingsMirrors.AmountRounding,
                    line.quantity * line.taxIncluded));
        }
        expectSettled(*dbm, window->key(), step);
    }

    // ---- helpers ----

    static void type(QDialog& dialog, const char* box, const QString& text)
    {
        dialog.findChild<QLineEdit*>(QString::fromLatin1(box))->setText(text);
    }

    int rowCountOf(int kouNo) const
    {
        int count = 0;
        for (const StoredLine& line : storedLines())
            count += line.kouNo == kouNo ? 1 : 0;
        return count;
    }

    double workItemTotal(int kouNo) const
    {
        db::Table items(dbm->workSession());
        documents::OpenWorkTable(items, model::schema::kWorkItemsTable);
        return items.findKey({window->key(), kouNo}) ? items.field(fld::fTKin).asFloat() : 0;
    }

    /// `kouNo` and every work item its lines lead to.
    std::set<int> workItemsFrom(int kouNo) const
    {
        std::set<int> found{kouNo};
        const std::vector<StoredLine> lines = storedLines();
        for (bool grew = true; grew;) {
            grew = false;
            for (const StoredLine& line : lines)
                if (found.count(line.kouNo) && model::isReferenceCode(line.code))
                    grew = found.insert(line.code).second || grew;
        }
        return found;
    }

    std::mt19937 random;
    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main;
    EstimateEditor* window = nullptr;
    int taxRounding = 1;
    int tags = 0;
    std::map<QString, double> typed;
    int setCount = 1;
};

TEST_F(TaxIncludedPricesProperty, TypedTaxIncludedPricesStayAsTypedWhateverRuns)
{
    ui.dialogs().on<SetCountDialog>([this](SetCountDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("eSu"))->setText(QString::number(setCount));
        dialog.findChild<QPushButton*>(QStringLiteral("BtOK"))->click();
        return dialog.result();
    });
    for (const char* dialog : {"FrSai1", "FrmJyou", "FrmPst"})
        ui.dialogs().on(QString::fromLatin1(dialog), [](QDialog&) { return QDialog::Accepted; });
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        taxRounding = 1 + pick(3);
        main = showMain();
        main->OpenEstimateFile(
            writeEstimate(QStringLiteral("税込%1.qi6").arg(seed), randomEstimate()));
        window = main->editorWindows().last();
        expectKept("opened");
        for (int step = 1; step <= 25 && !HasFatalFailure(); ++step) {
            const char* name = runSomeCommand();
            if (!HasFatalFailure())
                expectKept(name);
        }
        window->document().setModified(false);
        main.reset();
    }
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
} // namespace rova::editor::test
