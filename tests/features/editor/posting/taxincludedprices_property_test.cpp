// Random sequences of the commands that set prices, run on random estimates (tax modes 1-3,
// tax roundings 1-3, unit-price decimals 0-2, prices typed as net and as tax-included): every
// price the user typed stays as typed on each line no command meant to reprice (copies
// included), every priced line keeps its two prices a pair in the direction they were typed
// with the tax-included amount following, every line is whole, a 再計算 with nothing edited
// changes no field of any line or of the header, the header equals a whole recalculation with
// the consistency check passing, and 元に戻す after a command that offers it brings back
// exactly the estimate before the command. The commands include compound items (their formula
// over the master price and a labour factor) typed, repriced by 複合単価一括修正 and
// 歩掛切換, price-text lines offered a typed 税込単価 and the calculators, a tax line in tax
// mode 2 followed by a switch of the tax mode, and a new 消費税率 or 税端数 typed on the cover
// (in tax mode 2 with a tax line its question answered OK or Cancel). ROVA_PRICE_SEEDS runs
// more seeds (the suite runs 40, about 30 s).

#include "model/schema/fieldnames.h"
#include "support/editortables.h"
#include "support/mainwindowfixture.h"

#include "../exactundo.h"
#include "../freshengine.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "features/editor/codes/setcountdialog.h"
#include "features/editor/materials/materialtotals.h"
#include "features/editor/materials/materialtotalsgrid.h"
#include "features/editor/materials/materialtotalspage.h"
#include "features/editor/posting/windowlessrecalc.h"
#include "features/masters/imports/detaillineimport.h"
#include "model/columncatalogue.h"
#include "model/engine/decimaltext.h"
#include "model/engine/linekind.h"
#include "model/engine/linepricepair.h"
#include "model/engine/linerow.h"
#include "model/schema/tablenames.h"
#include "platform/db/abort.h"
#include "platform/db/table.h"
#include "platform/ui/guarded.h"
#include "platform/ui/stringgrid.h"
#include "support/filebytes.h"
#include "support/menuchoice.h"
#include "support/namedchild.h"
#include "support/typetext.h"
#include "support/uiscript.h"
#include "support/wholeestimates.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;

/// The compound item and its kind, priced by the kind's formula.
constexpr int CompoundItem = 6005;
constexpr int CompoundKind = 360;

/// A detail line as the work tables hold it, with the fields the checks read.
struct StoredLine {
    int kouNo = 0;
    int gyoNo = 0;
    int code = 0;
    int kind = 0;
    QString tag; ///< fBikou: the mark of a typed price (T tax-included, N net)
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

/// A price the user typed: its value, and whether it was the tax-included one.
struct TypedPrice {
    bool taxIncluded = false;
    double value = 0;
};

class TaxIncludedPricesProperty : public MainWindowTest {
protected:
    TaxIncludedPricesProperty()
    {
        addItems();
        writeLayoutFile(model::glCompoundInput,
            model::ColumnCatalogue::defaultList(model::glCompoundInput));
    }
    ~TaxIncludedPricesProperty() override
    {
        if (main)
            for (EstimateEditor* open : main->editorWindows())
                open->document().setModified(false);
    }

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    /// A typed price: of the unit-price decimals, at most the one decimal a price cell takes.
    QString typedPrice()
    {
        const int digits = std::min(decimals, 1);
        const double scale = std::pow(10.0, digits);
        return QString::number((10 * scale + pick(int(3000 * scale))) / scale, 'f', digits);
    }

    /// Items 6001 to 6003 and the lump sum 6004 (式, cost 600, list price 1,200) of
    /// classification 6, the set 7100 of 6004 twice and 6001 three times, and the compound
    /// item 6005 whose kind prices it A+T*100 (its labour factors 1.5 and 0.25).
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
                 {6004, "式", 1000}, {7100, "組", 1}, {CompoundItem, "台", 305.5}}) {
            items.append();
            items.field(fld::fCD).setAsInteger(item.code);
            if (item.code == CompoundItem) {
                items.field(fld::fHinsyu).setAsInteger(CompoundKind);
                items.field(fld::fKake1).setAsFloat(1.5);
                items.field(fld::fKake2).setAsFloat(0.25);
            }
            items.field(fld::fMei).setAsString(QStringLiteral("部材%1").arg(item.code));
            items.field(fld::fTani).setAsString(QString::fromUtf8(item.unit));
            items.field(fld::fTanka).setAsFloat(item.price);
            items.field(fld::fGenka).setAsFloat(item.code == 6004 ? 600 : 0);
            items.field(fld::fTeika).setAsFloat(item.code == 6004 ? 1200 : 0);
            items.field(fld::fSetFlg)
                .setAsString(item.code == 7100 ? QStringLiteral("1") : QString());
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
        appendRow(dbm->TblHsy(), {{fld::fCD, CompoundKind}, {fld::fFTanCD, 8}});
        appendRow(dbm->TblFuk(), {{fld::fCD, 8}, {fld::fSiki1, QStringLiteral("A+T*100")},
                                     {fld::fSiki2, QStringLiteral("B+T*10")}});
    }

    /// The price pair at the estimate's tax rate and tax rounding.
    model::LinePricePair pricePair() const
    {
        return {model::RoundingMode(headerValue(window->key(), fld::fZHasu).toInt()), decimals,
            headerValue(window->key(), fld::fZRitsu).toInt()};
    }

    /// Work item 0 and sub-item 1 (referred to from the top) hold item lines typed at a net or
    /// a tax-included price, each marked; some lines carry the typed price alone (the other
    /// 0), as older files and imports do.
    formats::EstimateContent randomEstimate(int rate = 10, bool tagged = true)
    {
        formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
        content.header.set(fld::fZSyori, QString::number(taxMode));
        content.header.set(fld::fZRitsu, qint64(rate));
        content.header.set(fld::fZHasu, QString::number(taxRounding));
        content.view = {false, 1};
        formats::Row sub = testWorkItem(1);
        content.workItems = {testWorkItem(0), sub};
        content.lines.clear();
        const model::LinePricePair pair(model::RoundingMode(taxRounding), decimals, rate);
        for (const int kouNo : {0, 1}) {
            int gyoNo = 0;
            if (kouNo == 0)
                content.lines.push_back(testLine(0, ++gyoNo, 1, "2", "0"));
            for (int n = 2 + pick(3); n > 0; --n) {
                formats::Row line = testLine(kouNo, ++gyoNo, 6001 + pick(3),
                    QString::number(1 + pick(5)).toLatin1().constData(), "0");
                line.set(fld::fHinsyu, qint64(350));
                const double price = typedPrice().toDouble();
                const bool taxIncluded = pick(2) == 0;
                const bool alone = pick(4) == 0;
                line.set(fld::fSouTan,
                    taxIncluded ? price
                        : alone ? 0.0
                                : pair.taxIncludedOf(price, 0));
                line.set(fld::fMTan,
                    model::decimalText(!taxIncluded ? price
                            : alone                 ? 0.0
                                                    : pair.priceOf(price, 0)));
                if (tagged)
                    line.set(fld::fBikou, newTag({taxIncluded, price}));
                content.lines.push_back(line);
            }
        }
        return content;
    }

    QString newTag(TypedPrice price)
    {
        const QString tag = QStringLiteral("%1%2").arg(price.taxIncluded ? u'T' : u'N').arg(++tags);
        typed[tag] = price;
        return tag;
    }

    std::vector<StoredLine> storedLines() const
    {
        db::Table table(dbm->workSession());
        documents::OpenWorkTable(table, model::schema::kLinesTable);
        table.setRange({window->key()}, {window->key()});
        std::vector<StoredLine> lines;
        for (table.first(); !table.eof(); table.next())
            lines.push_back(
                {table.field(fld::fKouNo).asInteger(), table.field(fld::fGyoNo).asInteger(),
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

    bool gridShows(const char* field) const
    {
        for (const ui::GridColumn& column : detailGrid(*window).columns())
            if (column.fieldName == QLatin1String(field))
                return true;
        return false;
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

    /// The marks of the lines the command repriced go once its undo was tried (removing them
    /// edits lines, which ends the undo); `repriced` keeps what it needs by value.
    void untagWhere(const std::function<bool(const StoredLine&)>& repriced)
    {
        repriced_.push_back(repriced);
    }

    void untagRepriced()
    {
        for (const auto& repriced : std::exchange(repriced_, {}))
            for (const StoredLine& line : storedLines())
                if (!line.tag.isEmpty() && repriced(line))
                    untag(line);
    }

    /// Line `gyoNo` of work item `kouNo` is repriced.
    void untagLine(int kouNo, int gyoNo)
    {
        untagWhere([kouNo, gyoNo](const StoredLine& line) {
            return line.kouNo == kouNo && line.gyoNo == gyoNo;
        });
    }

    /// A random line of kind `kind` with an item code.
    std::optional<StoredLine> someLineOfKind(int kind)
    {
        std::vector<StoredLine> lines;
        for (const StoredLine& line : storedLines())
            if (line.kind == kind && model::isItemCode(line.code))
                lines.push_back(line);
        if (lines.empty())
            return std::nullopt;
        return lines[std::size_t(pick(int(lines.size())))];
    }

    // ---- the commands ----

    void typeTaxIncludedPrice() { typePrice(true); }
    void typeNetPrice() { typePrice(false); }

    void typePrice(bool taxIncluded)
    {
        const auto line = someItemLine();
        if (!line)
            return;
        const QString price = typedPrice();
        window->ShowWorkItem(line->kouNo);
        ASSERT_TRUE(
            enterLine(*window, line->gyoNo, taxIncluded ? fld::fSouTan : fld::fMTan, price));
        ASSERT_TRUE(
            enterLine(*window, line->gyoNo, fld::fBikou, newTag({taxIncluded, price.toDouble()})));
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

    /// Lines `first` to `last` of work item `kouNo`.
    struct LineRange {
        int kouNo = 0;
        int first = 0;
        int last = 0;

        bool holds(const StoredLine& line) const
        {
            return line.kouNo == kouNo && line.gyoNo >= first && line.gyoNo <= last;
        }
    };

    /// A random range of the work item of a random item line, which the window shows.
    std::optional<LineRange> someRange()
    {
        const auto line = someItemLine();
        if (!line)
            return std::nullopt;
        goTo(line->kouNo, 1);
        const int count = rowCountOf(line->kouNo);
        const int first = 1 + pick(count);
        return LineRange{line->kouNo, first, first + pick(count - first + 1)};
    }

    /// 単価一括変換 (repricing the range) or 数量一括変換 (prices kept) over a random range.
    void convertInBatch()
    {
        const auto range = someRange();
        if (!range)
            return;
        const bool prices = pick(2) == 0;
        const int rate = 90 + pick(21);
        ui.dialogs().on(prices ? QStringLiteral("FrmTan1") : QStringLiteral("FrmTan2"),
            [range, rate](QDialog& dialog) {
                type(dialog, "Edit1", QString::number(range->first));
                type(dialog, "Edit2", QString::number(range->last));
                type(dialog, "Edit3", QString::number(rate));
                dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
                return dialog.result();
            });
        ASSERT_TRUE(chooseMenuItem(*window, "MnMitumori", prices ? "MnTanHen" : "MnSuHen"));
        if (prices)
            untagWhere([range = *range](const StoredLine& stored) { return range.holds(stored); });
    }

    /// 並べ替え over a random range, merging equal lines or not; merged lines are repriced
    /// (一式 lines take their summed amounts), so a line whose code appears more than once in
    /// the range loses its mark when the sort merges.
    void sortAndMerge()
    {
        const auto range = someRange();
        if (!range)
            return;
        const bool merge = pick(2) == 0;
        std::map<int, int> codes;
        for (const StoredLine& line : storedLines())
            if (range->holds(line))
                ++codes[line.code];
        ui.dialogs().on(QStringLiteral("FrmHani1"), [range](QDialog& dialog) {
            type(dialog, "Edit1", QString::number(range->first));
            type(dialog, "Edit2", QString::number(range->last));
            dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            return dialog.result();
        });
        ui.dialogs().on(QStringLiteral("FrmSort1"), [merge](QDialog& dialog) {
            auto* merging = dialog.findChild<QAbstractButton*>(QStringLiteral("CBox1"));
            if (merging->isChecked() != merge)
                merging->click();
            dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            return dialog.result();
        });
        ASSERT_TRUE(chooseMenuItem(*window, "MnMitumori", "SMnSort1"));
        if (merge)
            untagWhere([range = *range, codes](const StoredLine& stored) {
                const auto count = codes.find(stored.code); // a line moved up into the range
                return range.holds(stored) && count != codes.end() && count->second > 1;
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
        const bool priceOnly = pick(2) == 0;
        ui.dialogs().on(QStringLiteral("FrZaiTan1"), [price, priceOnly](QDialog& dialog) {
            rova::test::retypeText(dialog, priceOnly ? "EdNewTan" : "EdNewGen", price);
            return int(QDialog::Accepted);
        });
        rova::test::namedChild<QPushButton>(*window, "BtnTan1").click();
        showPage(*window, "Tbs2");
        if (priceOnly)
            untagWhere([code](const StoredLine& line) { return line.code == code; });
    }

    /// 見積明細ﾃｷｽﾄ入力 into the work item shown: lines of item 6001 with 単価, 税込単価 or
    /// both (agreeing), marked as typed.
    void importLines()
    {
        const int kouNo = pick(2);
        goTo(kouNo, 1);
        const model::LinePricePair pair = pricePair();
        QString csv;
        for (int n = 1 + pick(3); n > 0; --n) {
            const double price = typedPrice().toDouble();
            const int given = pick(3); // 0 単価, 1 税込単価, 2 both
            const bool taxIncluded = given == 1 || (given == 2 && pick(2) == 0);
            const double net = taxIncluded ? pair.priceOf(price, 0) : price;
            const double gross = taxIncluded ? price : pair.taxIncludedOf(price, 0);
            csv += QStringLiteral("6001,%1,%2,%3,%4\r\n")
                       .arg(1 + pick(5))
                       .arg(given == 1 ? QString() : model::decimalText(net))
                       .arg(given == 0 ? QString() : model::decimalText(gross))
                       .arg(newTag({taxIncluded, price}));
        }
        const QString file = estimatesFolder() + QStringLiteral("/明細.csv");
        rova::test::writeFile(file, csv.toLatin1());
        masters::DetailImportOptions options;
        options.mappings = masters::DefaultDetailFieldMappings();
        const std::map<QString, int> positions{{QLatin1String(fld::fHinCD), 1},
            {QLatin1String(fld::fMSu), 2}, {QLatin1String(fld::fMTan), 3},
            {QLatin1String(fld::fSouTan), 4}, {QLatin1String(fld::fBikou), 5}};
        for (masters::DetailFieldMapping& mapping : options.mappings)
            mapping.position = positions.count(mapping.field) ? positions.at(mapping.field) : 0;
        options.defaultKind = 350;
        documents::EstimateDocument& document = window->document();
        document.commitPendingEdits();
        masters::ImportDetailLines({dbm->workSession(), document.key(), kouNo, 0,
                                       [&document] { document.saveUndoSnapshot(); },
                                       [&document, kouNo](int first, int last) {
                                           PostArrivedLines(document, kouNo, first, last);
                                       }},
            file, options);
        window->ShowWorkItem(kouNo);
    }

    /// ｺﾋﾟｰ of a line of another estimate at 8 % (in another window), 貼り付け here.
    void pasteFromAnotherRate()
    {
        if (!other) {
            const int mode = taxMode;
            taxMode = 1 + pick(3);
            main->OpenEstimateFile(
                writeEstimate(QStringLiteral("八%1.qi6").arg(tags), randomEstimate(8, false)));
            taxMode = mode;
            other = main->editorWindows().last();
        }
        showPage(*other, "Tbs2");
        other->ShowWorkItem(0);
        ASSERT_TRUE(other->document().lines().findKey({other->key(), 0, 2}));
        ASSERT_TRUE(chooseMenuItem(*other, "Edit1", "Copy1"));
        const std::vector<StoredLine> lines = storedLines();
        const StoredLine& into = lines[std::size_t(pick(int(lines.size())))];
        goTo(into.kouNo, into.gyoNo);
        ASSERT_TRUE(chooseMenuItem(*window, "Edit1", "Paste1"));
    }

    /// 単価区分 switched on the cover.
    void switchPriceSource() { editHeader(*window, fld::fTanKu, QString::number(1 + pick(3))); }

    /// 金額設定 of a random work item to about its present total; its lines and those of the
    /// work items below it are repriced.
    void setAmount()
    {
        const int kouNo = pick(2);
        goTo(kouNo, 1);
        const double total
            = kouNo == 0 ? headerValue(window->key(), fld::fKin).toDouble() : workItemTotal(kouNo);
        const double wanted = std::round(total * (80 + pick(41)) / 100);
        if (wanted == 0)
            return;
        const QString target = QString::number(wanted, 'f', 0); // 1234567, never "1.23457e+06"
        ui.dialogs().on(QStringLiteral("FrmKin"), [target](QDialog& dialog) {
            type(dialog, "Edit2", target);
            dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            return dialog.result();
        });
        main->command(QStringLiteral("SpKinSet"))->trigger();
        const std::set<int> below = workItemsFrom(kouNo);
        untagWhere([below](const StoredLine& line) { return below.count(line.kouNo) != 0; });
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

    // ---- compound prices ----

    /// 複合単価 on, then the compound item typed over a random item line: its price and cost
    /// come from its kind's formulas at the labour factor chosen for it.
    void typeCompoundCode()
    {
        const auto line = someItemLine();
        if (!line)
            return;
        goTo(line->kouNo, line->gyoNo, fld::fHinCD);
        if (!shownItem(*window, "MnFuk").checked) {
            ASSERT_TRUE(chooseMenuItem(*window, "MnMitumori", "MnFuk"));
        }
        db::Table& lines = window->document().lines();
        lines.edit();
        window->editState().codeEntryMode = 1;
        lines.field(fld::fHinCD).setText(QString::number(CompoundItem));
        lines.post();
        untagLine(line->kouNo, line->gyoNo);
    }

    void setCompoundEditMode(bool on)
    {
        QAction* mode = main->command(QStringLiteral("SpFuEdit"));
        if (mode->isChecked() != on)
            mode->trigger();
    }

    /// 複合単価一括修正: a compound line's master price typed anew; its prices follow.
    void retypeMasterPrice()
    {
        setCompoundEditMode(true);
        if (const auto line = typeIntoSomeLine(model::LineCompound, fld::fMasTan))
            untagLine(line->kouNo, line->gyoNo);
        setCompoundEditMode(pick(2) == 0);
    }

    /// A price typed into `field` of a random item line of kind `kind`, which is posted; the
    /// line, or nothing when the estimate has none.
    std::optional<StoredLine> typeIntoSomeLine(int kind, const char* field)
    {
        const auto line = someLineOfKind(kind);
        if (!line)
            return std::nullopt;
        showPage(*window, "Tbs2");
        window->ShowWorkItem(line->kouNo);
        EXPECT_TRUE(enterLine(*window, line->gyoNo, field, typedPrice())) << field;
        return line;
    }

    /// 歩掛切換 on a compound line: in 複合単価一括修正 its prices follow the slot chosen.
    void switchLabourFactor()
    {
        const auto line = someLineOfKind(model::LineCompound);
        if (!line)
            return;
        setCompoundEditMode(pick(2) == 0);
        if (!gridShows(fld::fKake)) // the layout of 複合単価一括修正 shows the labour factor
            setCompoundEditMode(true);
        const bool repricing = window->compoundEditMode();
        goTo(line->kouNo, line->gyoNo, fld::fKake);
        ASSERT_TRUE(chooseMenuItem(*window, "MnMitumori", "MnKake"));
        window->document().lines().post();
        if (repricing)
            untagLine(line->kouNo, line->gyoNo);
    }

    // ---- price-text lines ----

    /// A number typed into a price-text line's 税込単価 becomes its price text: the line
    /// holds no price.
    void typeTaxIncludedOnPriceText() { typeIntoSomeLine(model::LinePriceText, fld::fSouTan); }

    /// The calculators leave a price-text line alone; on an item line 金額×％ gives the price.
    void calculatePrice()
    {
        if (const auto text = someLineOfKind(model::LinePriceText)) {
            goTo(text->kouNo, text->gyoNo, fld::fMTan);
            ASSERT_FALSE(chooseMenuItem(*window, "MnMitumori", "MnKinP")) << "a price-text line";
        }
        const auto line = someItemLine();
        if (!line)
            return;
        goTo(line->kouNo, line->gyoNo, fld::fMTan);
        const QString amount = typedPrice();
        const QString percent = QString::number(10 + pick(190));
        ui.dialogs().on(QStringLiteral("FrmKei3"), [amount, percent](QDialog& dialog) {
            type(dialog, "Edit1", amount);
            type(dialog, "Edit2", percent);
            dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            return dialog.result();
        });
        ASSERT_TRUE(chooseMenuItem(*window, "MnMitumori", "MnKinP"));
        window->document().lines().post();
        untagLine(line->kouNo, line->gyoNo);
    }

    // ---- a tax line and the tax mode ----

    /// Tax mode 2, a tax line over the lines of the top level, then another tax mode: tax mode 1
    /// is refused while the estimate holds a tax line, tax mode 3 is taken (with its question,
    /// answered either way, when the estimate has an amount).
    void addTaxLineAndSwitchMode()
    {
        ASSERT_TRUE(typeTaxMode(2));
        showPage(*window, "Tbs2");
        window->ShowWorkItem(0);
        const int count = rowCountOf(0);
        db::Table& lines = window->document().lines();
        ASSERT_TRUE(lines.findKey({window->key(), 0, count}));
        window->editState().insertLineNo = count + 1;
        lines.append();
        lines.field(fld::fHinCD).setText(QString::number(model::SpecialTax));
        lines.post();
        if (pick(2) == 0) {
            ui.answer(ui::MsgResult::Ok);
            ASSERT_FALSE(typeTaxMode(1)) << "tax mode 1 over a tax line";
            expectedMessages.insert(ui.messages().back().text);
            return;
        }
        if (headerValue(window->key(), fld::fKin).toDouble() != 0) {
            ui.answer(pick(2) == 0 ? ui::MsgResult::Yes : ui::MsgResult::No);
            expectedMessages.insert(
                QStringLiteral("\r\n見積書を再計算して税込単価、税込金額を設定しますか？"));
        }
        ASSERT_TRUE(typeTaxMode(3));
    }

    /// `mode` typed into the cover's tax mode and the header posted; false when it was
    /// refused (the header's edit is cancelled).
    bool typeTaxMode(int mode)
    {
        showPage(*window, "Tbs1");
        db::Table& header = window->document().header();
        header.edit();
        const bool taken = ui::guarded([&] {
            header.field(fld::fZSyori).setText(QString::number(mode));
        }) == ui::Outcome::Done;
        if (taken)
            header.post();
        else
            header.cancel();
        undoBaseline = everyField(); // the recalculation the new mode may ask for comes back
        QCoreApplication::processEvents(); // the question a new mode may ask
        return taken;
    }

    // ---- the tax rate and the tax rounding ----

    /// Another 消費税率 typed on the cover.
    void typeTaxRate()
    {
        std::vector<int> rates;
        const int now = headerValue(window->key(), fld::fZRitsu).toInt();
        for (const int rate : {3, 5, 8, 10, 15})
            if (rate != now)
                rates.push_back(rate);
        typeTaxSetting("EditSyoZei", fld::fZRitsu,
            QString::number(rates[std::size_t(pick(int(rates.size())))]));
    }

    /// Another 税端数 typed on the cover.
    void typeTaxRounding()
    {
        const int now = headerValue(window->key(), fld::fZHasu).toInt();
        typeTaxSetting("EditSyoHasu", fld::fZHasu, QString::number((now + pick(2)) % 3 + 1));
    }

    /// `value` typed into the cover's box `box` key by key, leaving it with Tab. Every line
    /// is settled at the new setting with its leading price as it was (the unit price, in tax
    /// mode 3 the tax-included price); in tax mode 2 with a tax line the question comes first,
    /// and Cancel leaves the estimate exactly as it was.
    void typeTaxSetting(const char* box, const char* field, const QString& value)
    {
        const std::vector<StoredLine> lines = storedLines();
        const bool asked = headerValue(window->key(), fld::fZSyori) == QLatin1String("2")
            && std::any_of(lines.begin(), lines.end(),
                [](const StoredLine& line) { return line.kind == model::LineTax; });
        const bool cancelled = asked && pick(2) == 0;
        if (asked) {
            ui.answer(cancelled ? ui::MsgResult::Cancel : ui::MsgResult::Ok);
            expectedMessages.insert(QStringLiteral("この見積書は消費税行を含んでいます。"
                                                   "新しい消費税の設定で見積書を再計算しますか？"));
        }
        const std::map<std::pair<int, int>, double> leading = leadingPrices();
        showPage(*window, "Tbs1");
        QApplication::setActiveWindow(main.get());
        auto* typed = window->findChild<QLineEdit*>(QString::fromLatin1(box));
        ASSERT_NE(typed, nullptr) << box;
        typed->setFocus(Qt::MouseFocusReason);
        typed->selectAll();
        QTest::keyClicks(typed, value);
        QTest::keyClick(typed, Qt::Key_Tab);
        QCoreApplication::processEvents();
        window->document().header().checkBrowseMode(); // as leaving the page does
        if (cancelled) {
            ASSERT_EQ(fieldDifferences(undoBaseline, everyField()), "") << "Cancel";
            ASSERT_EQ(typed->text(), window->document().header().field(field).asString());
            return;
        }
        ASSERT_EQ(headerValue(window->key(), field), value);
        ASSERT_EQ(leadingPrices(), leading);
        // The other price of each line follows the new setting.
        untagWhere([](const StoredLine&) { return true; });
    }

    /// The price each priced item line leads with in the estimate's tax mode, by line.
    std::map<std::pair<int, int>, double> leadingPrices() const
    {
        const bool included = headerValue(window->key(), fld::fZSyori) == QLatin1String("3");
        std::map<std::pair<int, int>, double> prices;
        for (const StoredLine& line : storedLines())
            if (line.priced() && line.kind != model::LinePriceText)
                prices[{line.kouNo, line.gyoNo}]
                    = included ? line.taxIncluded : model::decimalTextValue(line.price);
        return prices;
    }

    void saveAndReopen() { reopen(false); }
    /// The tool computes with the settings of an installation of its own (unit-price decimals
    /// 1): on other decimals the estimate is only saved and opened again.
    void recalculateWithTheTool() { reopen(decimals == 1); }

    /// Saves and closes the estimate, then opens it again (after estimate-tool recalc ran on
    /// it, when asked).
    void reopen(bool throughTheTool)
    {
        QString file = window->document().filePath();
        ASSERT_TRUE(chooseMenuItem(*window, "MnFile", "Save1"));
        QWidget* frame = window->parentWidget();
        ASSERT_TRUE(frame->close());
        delete frame;
        if (throughTheTool) {
            const QString out = file + QStringLiteral(".recalc.qi6");
            QProcess tool;
            // A long run may take a copy of the tool that no build replaces under it.
            tool.start(qEnvironmentVariable("ROVA_PRICE_TOOL", QStringLiteral(ROVA_ESTIMATE_TOOL)),
                {QStringLiteral("recalc"), file, out});
            ASSERT_TRUE(tool.waitForFinished(120000));
            ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
            QFile::remove(file);
            ASSERT_TRUE(QFile::rename(out, file));
        }
        main->OpenEstimateFile(file);
        window = main->editorWindows().last();
    }

    /// Runs a command chosen at random; returns its name.
    const char* runSomeCommand()
    {
        using Command = void (TaxIncludedPricesProperty::*)();
        static const std::pair<const char*, Command> commands[] = {
            {"税込単価", &TaxIncludedPricesProperty::typeTaxIncludedPrice},
            {"単価", &TaxIncludedPricesProperty::typeNetPrice},
            {"明細ﾃｷｽﾄ入力", &TaxIncludedPricesProperty::importLines},
            {"他の税率から貼り付け", &TaxIncludedPricesProperty::pasteFromAnotherRate},
            {"単価区分", &TaxIncludedPricesProperty::switchPriceSource},
            {"estimate-tool recalc", &TaxIncludedPricesProperty::recalculateWithTheTool},
            {"セット展開", &TaxIncludedPricesProperty::expandSet},
            {"単価文字", &TaxIncludedPricesProperty::togglePriceText},
            {"一括変換", &TaxIncludedPricesProperty::convertInBatch},
            {"並べ替え・集計", &TaxIncludedPricesProperty::sortAndMerge},
            {"単価変更", &TaxIncludedPricesProperty::changeItemPrice},
            {"金額設定", &TaxIncludedPricesProperty::setAmount},
            {"複合単価", &TaxIncludedPricesProperty::typeCompoundCode},
            {"複合単価一括修正", &TaxIncludedPricesProperty::retypeMasterPrice},
            {"歩掛切換", &TaxIncludedPricesProperty::switchLabourFactor},
            {"単価文字に税込単価", &TaxIncludedPricesProperty::typeTaxIncludedOnPriceText},
            {"金額×％", &TaxIncludedPricesProperty::calculatePrice},
            {"消費税行・消費税区分", &TaxIncludedPricesProperty::addTaxLineAndSwitchMode},
            {"消費税率", &TaxIncludedPricesProperty::typeTaxRate},
            {"税端数", &TaxIncludedPricesProperty::typeTaxRounding},
            {"ｺﾋﾟｰ・貼り付け", &TaxIncludedPricesProperty::copyAndPaste},
            {"再計算", &TaxIncludedPricesProperty::recalculate},
            {"保存・開く", &TaxIncludedPricesProperty::saveAndReopen},
        };
        const auto& [name, command] = commands[std::size_t(pick(int(std::size(commands))))];
        // The frame's commands act on the active window.
        main->mdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        EXPECT_EQ(main->activeEditor(), window);
        undoBaseline = everyField();
        window->document().forgetUndoSnapshot(); // the checks' 再計算 took one
        (this->*command)();
        if (!HasFatalFailure())
            expectUndoRestores(undoBaseline, name);
        if (!HasFatalFailure())
            untagRepriced();
        return name;
    }

    // ---- what every step keeps ----

    /// 元に戻す, when the command offers it (it took an undo snapshot), brings back exactly the
    /// estimate before the command, and a second 元に戻す the estimate after it.
    void expectUndoRestores(const std::map<QString, QString>& before, const char* step)
    {
        if (!window->document().undoAvailable())
            return;
        const std::map<QString, QString> after = everyField();
        ASSERT_TRUE(chooseMenuItem(*window, "Edit1", "Undo1")) << step;
        ASSERT_EQ(fieldDifferences(before, everyField()), "") << step << ": 元に戻す";
        ASSERT_TRUE(chooseMenuItem(*window, "Edit1", "Undo1")) << step;
        ASSERT_EQ(fieldDifferences(after, everyField()), "") << step << ": 元に戻す twice";
    }

    /// Every line holds what its rule gives it and the totals agree with the lines.
    void expectWhole(const char* step)
    {
        const model::UnwholeList unwhole = rova::test::unwholeOf(window->document());
        ASSERT_TRUE(unwhole.empty()) << step << ": " << unwhole.front().text().toStdString();
    }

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
            const double price = model::decimalTextValue(line.price);
            if (!line.tag.isEmpty()) {
                const TypedPrice& typedPrice = typed.at(line.tag);
                ASSERT_EQ(typedPrice.taxIncluded ? line.taxIncluded : price, typedPrice.value)
                    << "typed as " << line.tag.toStdString();
                // The price follows the one typed, exactly: not merely either way round.
                ASSERT_EQ(typedPrice.taxIncluded ? pair.priceOf(line.taxIncluded, line.kind)
                                                 : pair.taxIncludedOf(price, line.kind),
                    typedPrice.taxIncluded ? price : line.taxIncluded)
                    << line.price.toStdString() << " / " << line.taxIncluded;
            }
            if (!line.priced())
                continue;
            ASSERT_TRUE(pair.agree(price, line.taxIncluded, line.kind))
                << line.price.toStdString() << " / " << line.taxIncluded;
            ASSERT_EQ(line.taxIncludedAmount,
                model::roundWhole(
                    shell::theSettingsMirrors.AmountRounding, line.quantity * line.taxIncluded));
        }
        expectWhole(step);
        expectSettled(*dbm, window->key(), step);
        expectRecalculationChangesNothing(step);
    }

    /// A 再計算 with nothing edited changes no field of any line, work item or the header.
    void expectRecalculationChangesNothing(const char* step)
    {
        const std::map<QString, QString> before = everyField();
        recalculate();
        ASSERT_EQ(fieldDifferences(before, everyField()), "") << step << ": 再計算 moved a field";
    }

    std::map<QString, QString> everyField() const { return estimateFields(*dbm, window->key()); }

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
    EstimateEditor* other = nullptr; ///< the estimate at 8 % lines are pasted from
    int taxMode = 3;
    int taxRounding = 1;
    int decimals = 1;
    int tags = 0;
    std::map<QString, TypedPrice> typed;
    int setCount = 1;
    /// What the command just run repriced: the lines whose marks go.
    std::vector<std::function<bool(const StoredLine&)>> repriced_;
    /// The estimate before the command, or before its last step when it takes several.
    std::map<QString, QString> undoBaseline;
    /// The messages a command shows on purpose.
    std::set<QString> expectedMessages;
};

/// The seeds to run: ROVA_PRICE_SEEDS of them (else the 40 that take about 30 s) from
/// ROVA_PRICE_FIRST_SEED (else 1), so that a long run can be split over processes.
std::pair<unsigned, unsigned> seedRange()
{
    bool ok = false;
    const unsigned asked = qEnvironmentVariable("ROVA_PRICE_SEEDS").toUInt(&ok);
    const unsigned count = ok && asked > 0 ? asked : 40;
    const unsigned first = qEnvironmentVariable("ROVA_PRICE_FIRST_SEED").toUInt(&ok);
    const unsigned from = ok && first > 0 ? first : 1;
    return {from, from + count - 1};
}

TEST_F(TaxIncludedPricesProperty, TypedPricesStayAsTypedAndARecalculationChangesNothing)
{
    ui.dialogs().on<SetCountDialog>([this](SetCountDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("eSu"))->setText(QString::number(setCount));
        dialog.findChild<QPushButton*>(QStringLiteral("BtOK"))->click();
        return dialog.result();
    });
    for (const char* dialog : {"FrSai1", "FrmJyou", "FrmPst"})
        ui.dialogs().on(QString::fromLatin1(dialog), [](QDialog&) { return QDialog::Accepted; });
    ui.dialogs().on(QStringLiteral("FrSelKake"), [this](QDialog& dialog) {
        dialog.findChild<ui::StringGrid*>(QStringLiteral("StrSelGrd1"))
            ->setCurrentCell(1 + pick(2), 1);
        dialog.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
        return dialog.result();
    });
    const MirrorsRestored restored;
    const auto [firstSeed, lastSeed] = seedRange();
    for (unsigned seed = firstSeed; seed <= lastSeed && !HasFatalFailure(); ++seed) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        taxMode = 1 + pick(3);
        taxRounding = 1 + pick(3);
        decimals = pick(3);
        SCOPED_TRACE(QStringLiteral("tax mode %1, rounding %2, decimals %3")
                         .arg(taxMode)
                         .arg(taxRounding)
                         .arg(decimals)
                         .toStdString());
        setSetting(fld::fTanSyo, QString::number(decimals));
        main = showMain();
        ASSERT_EQ(shell::theSettingsMirrors.UnitPriceDecimals, decimals);
        main->OpenEstimateFile(
            writeEstimate(QStringLiteral("税込%1.qi6").arg(seed), randomEstimate()));
        window = main->editorWindows().last();
        other = nullptr;
        expectKept("opened");
        for (int step = 1; step <= 12 && !HasFatalFailure(); ++step) {
            const char* name = runSomeCommand();
            if (!HasFatalFailure())
                expectKept(name);
        }
        for (EstimateEditor* open : main->editorWindows())
            open->document().setModified(false);
        main.reset();
    }
    for (const ui::MessageRecord& message : ui.messages())
        EXPECT_TRUE(expectedMessages.count(message.text)) << message.text.toStdString();
}

} // namespace
} // namespace rova::editor::test
