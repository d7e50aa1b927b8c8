// Random sequences of the commands that write a line, run on random estimates (tax modes 1-3,
// tax roundings 1-3, unit-price decimals 0-2, prices typed as net and as tax-included). After
// each command, compared exactly: every line is whole; the header equals a whole
// recalculation, with the consistency check passing; a 再計算 with nothing edited changes no
// field of the estimate to the last bit; every price the user typed stays as typed on each
// line no command meant to reprice (copies included), its pair in the direction it was typed;
// and 元に戻す brings back exactly the estimate before the command, offered by every command
// that takes an undo snapshot once it changed something.
//
// The commands: typed prices, tax-included prices, quantities, costs, list prices and item
// codes; set expansion, also at and past the largest set count; compound items (their formula over
// the master price and a labour factor) typed, repriced by 複合単価一括修正 and 歩掛切換;
// price-text lines offered a typed 税込単価 and the calculators; the calculators of 単価・原価処理;
// the batch conversions; the range sort; copy and paste, also from an estimate at another rate;
// 削除, 切り取り and 数量0の明細行を削除; 明細ﾌﾟﾛﾊﾟﾃｨ; a subtotal line; the detail-line import; the
// amount setting, also as a new estimate; the material totals' price change under both
// 複合単価の処理 settings (reaching only the lines that hold the row's own price and cost); a tax
// line in tax mode 2 and a switch of the tax mode; a new 消費税率 or 税端数 typed on the cover (in
// tax mode 2 with a tax line its question answered OK or Cancel); an expression typed into a
// 労務単価 of the cover, also one past what the price holds; 単価区分; 初期設定 with a new
// 金額端数処理 and unit-price decimals while the estimates are open; save and open,
// estimate-tool recalc. Three commands are refused whole after a command that offers 元に戻す,
// leaving the estimate and that undo as they were: a price change beyond the money range, a
// detail-line import refused for its amounts and an amount setting beyond the money range.
//
// The suite runs the seeds 1 to 38 (about 30 s). ROVA_PRICE_SEEDS=N runs N seeds from
// ROVA_PRICE_FIRST_SEED (else 1), so that a long run can be split over processes;
// ROVA_PRICE_TRACE prints each command and the fields it changed, to follow a failing seed.

#include "model/schema/fieldnames.h"
#include "support/editortables.h"
#include "support/mainwindowfixture.h"

#include "../exactundo.h"
#include "../freshengine.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "features/editor/amounts/amountsettingrules.h"
#include "features/editor/codes/setcountdialog.h"
#include "features/editor/materials/materialtotals.h"
#include "features/editor/materials/materialtotalsgrid.h"
#include "features/editor/materials/materialtotalspage.h"
#include "features/editor/posting/windowlessrecalc.h"
#include "features/masters/imports/detaillineimport.h"
#include "features/masters/items/itemsmanagertables.h"
#include "features/masters/items/itemsmanagerwindow.h"
#include "features/masters/items/itemspage.h"
#include "formats/undosnapshot.h"
#include "model/columncatalogue.h"
#include "model/engine/decimaltext.h"
#include "model/engine/linekind.h"
#include "model/engine/linepricepair.h"
#include "model/engine/linerow.h"
#include "model/moneyoutofrange.h"
#include "model/schema/tablenames.h"
#include "platform/db/abort.h"
#include "platform/db/table.h"
#include "platform/db/tablefiles.h"
#include "platform/ui/datagridmodel.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messagescript.h"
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
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string_view>

namespace rova::editor::test {
namespace {

using rova::test::chooseMenuItem;

/// The compound item and its kind, priced by the kind's formula.
constexpr int CompoundItem = 6005;
constexpr int CompoundKind = 360;
/// A lump sum whose set price a six-digit set count takes beyond what a price holds.
constexpr int LargeLumpSum = 6006;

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
    QString cost;
    double masterPrice = 0;
    double masterCost = 0;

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
        writeLayoutFile(
            model::glCompoundInput, model::ColumnCatalogue::defaultList(model::glCompoundInput));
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
    /// classification 6, the set 7100 of 6004 twice and 6001 three times, the compound item
    /// 6005 whose kind prices it A+T*100 (its labour factors 1.5 and 0.25), and the set 7101 of
    /// 6001 and the lump sum 6006 at 100,000,000, once each.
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
                 {6004, "式", 1000}, {7100, "組", 1}, {CompoundItem, "台", 305.5},
                 {LargeLumpSum, "式", 100000000}, {7101, "組", 1}}) {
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
                .setAsString(item.code >= 7100 ? QStringLiteral("1") : QString());
            items.post();
        }
        items.close();
        db::Table& sets = dbm->TblSet();
        sets.open();
        for (const auto& [set, row, member, multiplier] :
            {std::tuple{7100, 1, 6004, 2}, std::tuple{7100, 2, 6001, 3},
                std::tuple{7101, 1, 6001, 1}, std::tuple{7101, 2, LargeLumpSum, 1}}) {
            sets.append();
            sets.field(fld::fCD).setAsInteger(set);
            sets.field(fld::fGyo).setAsInteger(row);
            sets.field(fld::fHinCD).setAsInteger(member);
            sets.field(fld::fBai).setAsInteger(multiplier);
            sets.post();
        }
        sets.close();
        appendRow(dbm->TblHsy(), {{fld::fCD, CompoundKind}, {fld::fFTanCD, 8}});
        appendRow(dbm->TblFuk(),
            {{fld::fCD, 8}, {fld::fSiki1, QStringLiteral("A+T*100")},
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
                    model::decimalTextValue(table.field(fld::fMSu).asString()),
                    table.field(fld::fMGen).asString(), table.field(fld::fMasTan).asFloat(),
                    table.field(fld::fMasGen).asFloat()});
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
        selectDetailColumn(*window, field);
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
        if (const auto line = someItemLine(true))
            expandSetOn(*line, QString::number(1 + pick(3)));
    }

    /// The set 7100 typed into the code of `line`, `count` typed into ｾｯﾄ数入力.
    void expandSetOn(const StoredLine& line, const QString& count)
    {
        goTo(line.kouNo, line.gyoNo, fld::fHinCD);
        db::Table& lines = window->document().lines();
        lines.edit();
        window->editState().codeEntryMode = 1;
        setCount = count;
        EXPECT_THROW(lines.field(fld::fHinCD).setText(QStringLiteral("7100")), db::Abort);
    }

    /// セット展開 at the largest count a typed quantity takes (999,999.999, its member 6001 then
    /// 2,999,999.997), or just past it: refused in ｾｯﾄ数入力 with the count's range message, the
    /// line left as it was and nothing written.
    void expandSetAtTheCountRange()
    {
        const auto line = someItemLine(true);
        if (!line)
            return;
        const bool past = pick(2) == 0;
        if (past) {
            ui.answer(ui::MsgResult::Ok);
            expectedMessages.insert(
                QStringLiteral("項目 'ｾｯﾄ数' は6桁以内（少数点以下最大3桁）で入力してください"));
        }
        const std::map<QString, QString> before = everyField();
        expandSetOn(*line, past ? QStringLiteral("1000000") : QStringLiteral("999999.999"));
        if (!past || HasFatalFailure())
            return;
        window->document().lines().cancel();
        ASSERT_EQ(fieldDifferences(before, everyField()), "") << "a count past the range";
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

    /// A batch conversion over a random range: 単価一括変換 (repricing the range), 原価一括変換,
    /// 数量一括変換, 見積数量一括変換, 原価数量一括変換 or 歩掛一括変換 (prices kept).
    void convertInBatch()
    {
        const auto range = someRange();
        if (!range)
            return;
        static const std::pair<const char*, const char*> conversions[]
            = {{"MnTanHen", "FrmTan1"}, {"MnGenHen", "FrmTan1"}, {"MnSuHen", "FrmTan2"},
                {"MnMSuHen", "FrmTan3"}, {"MnGSuHen", "FrmTan3"}, {"MnKakeHen", "FrmTan4"}};
        const auto [item, form] = conversions[pick(int(std::size(conversions)))];
        const int rate = 90 + pick(21);
        ui.dialogs().on(QString::fromLatin1(form), [range, rate](QDialog& dialog) {
            type(dialog, "Edit1", QString::number(range->first));
            type(dialog, "Edit2", QString::number(range->last));
            type(dialog, "Edit3", QString::number(rate));
            dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
            return dialog.result();
        });
        ASSERT_TRUE(chooseMenuItem(*window, "MnMitumori", item)) << item;
        if (item == std::string_view("MnTanHen"))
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
        answerRange(range->first, range->last);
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

    /// 単価変更... of a random item row of the material totals, counted afresh with compound
    /// lines at their own prices or at their master prices: the new price or cost reaches the
    /// lines that hold the row's own price and cost (every line of a lump-sum row), and no
    /// other line.
    void changeItemPrice()
    {
        MaterialTotalsPage& page = countMaterials();
        std::vector<int> rows = changeableRows(page);
        if (rows.empty())
            return;
        std::vector<int> partly; // rows gathering a line of other prices: every other time
        for (const int row : rows)
            if (linesReached(page, row).size() < page.totals().gathered.at(std::size_t(row)).size())
                partly.push_back(row);
        if (!partly.empty() && pick(2) == 0)
            rows = partly;
        const int row = rows[std::size_t(pick(int(rows.size())))];
        const QString typed = typedPrice();
        const bool priceOnly = pick(2) == 0;
        const std::set<std::pair<int, int>> reached = linesReached(page, row);
        const std::vector<StoredLine> before = storedLines();
        changeRowPrice(page, row, priceOnly ? "EdNewTan" : "EdNewGen", typed);
        expectOnlyReachedRepriced(before, reached, priceOnly, typed.toDouble());
        if (priceOnly)
            untagWhere([reached](const StoredLine& line) {
                return reached.count({line.kouNo, line.gyoNo}) != 0;
            });
    }

    /// Each item line of `reached` holds the new price (or cost) `value`; every other item
    /// line kept its price and cost.
    void expectOnlyReachedRepriced(const std::vector<StoredLine>& before,
        const std::set<std::pair<int, int>>& reached, bool price, double value)
    {
        std::map<std::pair<int, int>, StoredLine> was;
        for (const StoredLine& line : before)
            was[{line.kouNo, line.gyoNo}] = line;
        for (const StoredLine& line : storedLines()) {
            if (!model::isItemCode(line.code))
                continue;
            const std::pair<int, int> key{line.kouNo, line.gyoNo};
            const StoredLine& old = was.at(key);
            SCOPED_TRACE(QStringLiteral("単価変更: line %1:%2")
                             .arg(key.first)
                             .arg(key.second)
                             .toStdString());
            if (!reached.count(key)) {
                EXPECT_EQ(line.price.toStdString(), old.price.toStdString()) << "not reached";
                EXPECT_EQ(line.cost.toStdString(), old.cost.toStdString()) << "not reached";
            } else {
                EXPECT_EQ(model::decimalTextValue(price ? line.price : line.cost), value);
            }
        }
    }

    /// The material totals counted afresh (集計開始), their conditions counting compound
    /// lines at their own prices or at their master prices (複合単価の処理) at random.
    MaterialTotalsPage& countMaterials()
    {
        const bool atMasterPrices = pick(2) == 0;
        countedAtMasterPrices = atMasterPrices;
        ui.dialogs().on(QStringLiteral("FrmJyou"), [atMasterPrices](QDialog& dialog) {
            const auto& group = rova::test::namedChild<QGroupBox>(dialog, "RadioGroup2");
            const QString choice = atMasterPrices ? QStringLiteral("ﾏｽﾀｰ単価で集計")
                                                  : QStringLiteral("複合単価で集計");
            for (QRadioButton* button : group.findChildren<QRadioButton*>())
                if (button->text() == choice)
                    button->click();
            return int(QDialog::Accepted);
        });
        showPage(*window, "Tbs4");
        rova::test::namedChild<QPushButton>(*window, "BtnSyukei").click();
        return window->materialTotalsPage();
    }

    /// The item rows of the totals 単価変更... takes.
    std::vector<int> changeableRows(MaterialTotalsPage& page)
    {
        std::vector<int> rows;
        for (int row = 1; row < int(page.grid().rows().size()); ++row) {
            page.grid().setCurrentIndex(page.grid().model()->index(row, MtName));
            if (rova::test::namedChild<QPushButton>(*window, "BtnTan1").isEnabled())
                rows.push_back(row);
        }
        return rows;
    }

    /// The lines the price change of `row` reaches, as the test counts them: the lines the row
    /// gathered but price-text lines, each when the row is lump-sum (式) or when its own price
    /// and cost are the row's (a compound line counted at its master price may hold others).
    std::set<std::pair<int, int>> linesReached(const MaterialTotalsPage& page, int row) const
    {
        std::map<std::pair<int, int>, StoredLine> lines;
        for (const StoredLine& line : storedLines())
            lines[{line.kouNo, line.gyoNo}] = line;
        const std::vector<GatheredLine>& gathered = page.totals().gathered.at(std::size_t(row));
        if (gathered.empty())
            return {};
        const StoredLine& first = lines.at({gathered.front().kouNo, gathered.front().gyoNo});
        const bool counted = first.kind == model::LineCompound && countedAtMasterPrices;
        const double rowPrice = counted ? first.masterPrice : model::decimalTextValue(first.price);
        const double rowCost = counted ? first.masterCost : model::decimalTextValue(first.cost);
        const bool lumpSum = page.grid().cell(row, MtUnit).trimmed() == QStringLiteral("式");
        std::set<std::pair<int, int>> reached;
        for (const GatheredLine& at : gathered) {
            const StoredLine& line = lines.at({at.kouNo, at.gyoNo});
            if (line.kind != model::LinePriceText
                && (lumpSum
                    || (model::decimalTextValue(line.price) == rowPrice
                        && model::decimalTextValue(line.cost) == rowCost)))
                reached.insert({at.kouNo, at.gyoNo});
        }
        return reached;
    }

    /// 単価変更... on `row`, `typed` typed into the dialog's box `box` and OK; the totals page
    /// stays, where its 元に戻す is offered.
    void changeRowPrice(MaterialTotalsPage& page, int row, const char* box, const QString& typed)
    {
        page.grid().setCurrentIndex(page.grid().model()->index(row, MtName));
        ui.dialogs().on(QStringLiteral("FrZaiTan1"), [box, typed](QDialog& dialog) {
            rova::test::retypeText(dialog, box, typed);
            return int(QDialog::Accepted);
        });
        rova::test::namedChild<QPushButton>(*window, "BtnTan1").click();
    }

    /// 見積明細ﾃｷｽﾄ入力 into the work item shown: lines of item 6001 with 単価, 税込単価 or
    /// both (agreeing), marked as typed.
    void importLines()
    {
        const int kouNo = pick(2);
        QString csv;
        for (int n = 1 + pick(3); n > 0; --n)
            csv += importedLine();
        importCsv(kouNo, csv);
    }

    /// A line of item 6001 for the detail-line import with 単価, 税込単価 or both (agreeing),
    /// marked as typed.
    QString importedLine()
    {
        const model::LinePricePair pair = pricePair();
        const double price = typedPrice().toDouble();
        const int given = pick(3); // 0 単価, 1 税込単価, 2 both
        const bool taxIncluded = given == 1 || (given == 2 && pick(2) == 0);
        const double net = taxIncluded ? pair.priceOf(price, 0) : price;
        const double gross = taxIncluded ? price : pair.taxIncludedOf(price, 0);
        return QStringLiteral("6001,%1,%2,%3,%4\r\n")
            .arg(1 + pick(5))
            .arg(given == 1 ? QString() : model::decimalText(net))
            .arg(given == 0 ? QString() : model::decimalText(gross))
            .arg(newTag({taxIncluded, price}));
    }

    /// The detail-line import of `csv` (code, quantity, 単価, 税込単価, 備考) into work item
    /// `kouNo`, shown.
    void importCsv(int kouNo, const QString& csv)
    {
        goTo(kouNo, 1);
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
                                       document.undoStep(),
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

    // ---- the labour prices ----

    /// An expression typed into one of the cover's 労務単価 A to E: its result keeps the
    /// decimals the six characters hold, as a file read keeps them; one whose whole part they
    /// cannot hold is refused with the box's range message and changes nothing.
    void typeLabourPrice()
    {
        static const struct {
            const char* typed;
            const char* stored; ///< nullptr: refused
        } expressions[] = {{"23456*105/100", "24629"}, {"1000/3", "333.33"}, {"12*3", "36"},
            {"1234567", nullptr}, {"999999+1", nullptr}};
        const auto& [typedText, stored] = expressions[std::size_t(pick(5))];
        const int n = 1 + pick(5);
        const QByteArray field = fld::numbered(fld::fRoumu, n).toLatin1();
        const std::map<QString, QString> before = everyField();
        if (!stored)
            ui.answer(ui::MsgResult::Ok);
        const std::size_t shown = ui.messages().size();
        showPage(*window, "Tbs1");
        QApplication::setActiveWindow(main.get());
        auto* box = window->findChild<QLineEdit*>(QStringLiteral("EditRou%1").arg(n));
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(typedText));
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (stored) {
            window->document().header().checkBrowseMode(); // as leaving the page does
            ASSERT_EQ(headerValue(window->key(), field.constData()), QString::fromLatin1(stored))
                << typedText;
            return;
        }
        ASSERT_EQ(ui.messages().size(), shown + 1) << typedText;
        const QString message = ui.messages().back().text;
        EXPECT_TRUE(message.endsWith(
            QStringLiteral("に適した値ではありません。-99999 から 999999 の範囲が許されます")))
            << message.toStdString();
        expectedMessages.insert(message);
        QTest::keyClick(box, Qt::Key_Escape);
        window->document().header().cancel();
        ASSERT_EQ(fieldDifferences(before, everyField()), "") << typedText << " refused";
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
    /// 1, amounts rounded half away from zero): on other settings the estimate is only saved
    /// and opened again.
    void recalculateWithTheTool()
    {
        reopen(decimals == 1
            && shell::theSettingsMirrors.AmountRounding == model::RoundingMode::HalfAwayFromZero);
    }

    /// 初期設定 OK with a new 金額端数処理 and unit-price decimals, chosen as the user does:
    /// every open estimate is settled at them. New decimals reprice the prices they round.
    void changeSettings()
    {
        const QString rounding = QStringLiteral("rKinHa%1").arg(pick(3));
        const int chosen = pick(2);
        ui.dialogs().on(QStringLiteral("TFrmDrv"), [&](QDialog& dialog) {
            QTest::mouseClick(
                &rova::test::namedChild<QRadioButton>(dialog, rounding.toLatin1().constData()),
                Qt::LeftButton);
            auto& box = rova::test::namedChild<QComboBox>(dialog, "cTanSyo");
            box.setFocus();
            QTest::keyClick(&box, chosen == 0 ? Qt::Key_Home : Qt::Key_End);
            QTest::mouseClick(
                &rova::test::namedChild<QPushButton>(dialog, "Button2"), Qt::LeftButton);
            return dialog.result();
        });
        main->command(QStringLiteral("Minit1"))->trigger();
        ASSERT_EQ(shell::theSettingsMirrors.UnitPriceDecimals, chosen);
        if (chosen != decimals)
            untagWhere([](const StoredLine&) { return true; });
        decimals = chosen;
    }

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

    // ---- the other writers of a line ----

    using Command = void (TaxIncludedPricesProperty::*)();
    using NamedCommand = std::pair<const char*, Command>;

    /// The commands that write a line besides those that set its prices: the other cells, the
    /// calculators, the batch conversions, the deletions, 明細ﾌﾟﾛﾊﾟﾃｨ, a subtotal line, the
    /// amount setting's new estimate, and the commands refused whole after another.
    static std::vector<NamedCommand> lineWriterCommands()
    {
        using P = TaxIncludedPricesProperty;
        return {{"品ｺｰﾄﾞ", &P::typeItemCode}, {"数量・原価・定価", &P::typeOtherCell},
            {"単価・原価処理", &P::calculateCell}, {"削除", &P::deleteLines},
            {"明細ﾌﾟﾛﾊﾟﾃｨ", &P::editInProperties}, {"小計行", &P::addSubtotalLine},
            {"金額設定 新規見積書", &P::setAmountAsNewEstimate},
            {"明細ﾃｷｽﾄ入力 beyond the money range", &P::importBeyondTheMoneyRange},
            {"単価変更 beyond the money range", &P::changeItemPriceBeyondTheMoneyRange},
            {"金額設定 beyond the money range", &P::setAmountBeyondTheMoneyRange},
            {"セット展開 beyond the money range", &P::expandSetBeyondTheMoneyRange},
            {"削除, then 貼り付け beyond the money range", &P::pasteBeyondTheMoneyRangeAfterADelete}};
    }

    /// The commands that take an undo snapshot: once one changed the estimate, 元に戻す is
    /// offered.
    void expectUndoOffered(const char* name)
    {
        static const std::set<std::string> offering{"明細ﾃｷｽﾄ入力", "他の税率から貼り付け",
            "一括変換", "並べ替え・集計", "単価変更", "金額設定", "ｺﾋﾟｰ・貼り付け", "削除",
            "セット展開", "再計算", "消費税率", "税端数", "初期設定"};
        if (!offering.count(name) || fieldDifferences(undoBaseline, everyField()).empty())
            return;
        ASSERT_TRUE(window->document().undoAvailable()) << name << ": no 元に戻す";
    }

    /// A line of kind 0 or 1 with an item code, or nothing.
    std::optional<StoredLine> someNormalOrCompoundLine()
    {
        return pick(4) == 0 && someLineOfKind(model::LineCompound)
            ? someLineOfKind(model::LineCompound)
            : someItemLine();
    }

    /// A number typed into a cell of a random item line other than its prices: 数量 (now and
    /// then 0, or 100,000, on which a new price can leave the money range), 原価数量, 原価 or
    /// 定価.
    void typeOtherCell()
    {
        const auto line = someNormalOrCompoundLine();
        if (!line)
            return;
        const char* const fields[] = {fld::fMSu, fld::fGSu, fld::fMGen, fld::fTeiTan};
        const char* field = fields[pick(int(std::size(fields)))];
        QString number = typedPrice();
        if (field == fld::fMSu || field == fld::fGSu) {
            const int choice = pick(8);
            number = choice == 0 ? QStringLiteral("0")
                : choice == 1    ? QStringLiteral("100000")
                                 : QString::number((1 + pick(5000)) / 1000.0, 'f', 3);
        }
        window->ShowWorkItem(line->kouNo);
        ASSERT_TRUE(enterLine(*window, line->gyoNo, field, number))
            << field << " " << number.toStdString();
    }

    /// An item code (6001 to 6004) typed over a random item line, or into a new line at the
    /// end of a work item: the item's name, prices and kind come with it.
    void typeItemCode()
    {
        const QString code = QString::number(6001 + pick(4));
        const auto line = someItemLine();
        if (line && pick(3) != 0) {
            goTo(line->kouNo, line->gyoNo, fld::fHinCD);
            window->editState().codeEntryMode = 1;
            ASSERT_TRUE(enterLine(*window, line->gyoNo, fld::fHinCD, code));
            untagLine(line->kouNo, line->gyoNo);
            return;
        }
        db::Table& lines = newLineAtTheEnd(pick(2));
        window->editState().codeEntryMode = 1;
        lines.field(fld::fHinCD).setText(code);
        lines.field(fld::fMSu).setText(QString::number(1 + pick(5)));
        lines.post();
    }

    /// A calculator of 単価・原価処理 in the price or the cost cell of a random item line:
    /// 単価×％, 原価×％, 定価×％, 金額×％, 歩掛×, 合計×％, 範囲×％, 労務費, 雑材率１ or, on a
    /// compound line, 複合単価に変更.
    void calculateCell()
    {
        const auto line = someNormalOrCompoundLine();
        if (!line)
            return;
        const bool price = pick(2) == 0 || !gridShows(fld::fMGen);
        goTo(line->kouNo, line->gyoNo, price ? fld::fMTan : fld::fMGen);
        static const char* const calculators[] = {"MnTanP", "MnGenP", "MnTeiP", "MnKinP", "MnKakeP",
            "MnKei", "MnHaniP", "MnRoum", "MnZai1", "MnSelFuku"};
        const std::string_view item = calculators[pick(int(std::size(calculators)))];
        if (item == "MnSelFuku" && line->kind != model::LineCompound)
            return;
        answerCalculator(item, line->kouNo);
        ASSERT_TRUE(chooseMenuItem(*window, "MnMitumori", item.data())) << item;
        try {
            window->document().lines().post();
        } catch (const model::MoneyOutOfRange&) {
            // A total above the line that its field cannot hold: the post is undone, the line
            // holds what it held (the window says so in a message box).
            if (window->document().lines().isEditing())
                window->document().lines().cancel();
            return;
        }
        if (price)
            untagLine(line->kouNo, line->gyoNo);
    }

    /// The dialog of calculator `item` answered with random numbers.
    void answerCalculator(std::string_view item, int kouNo)
    {
        const QString percent = QString::number(10 + pick(190));
        if (item == "MnKei") {
            answerPercent("FrmKei2", percent);
        } else if (item == "MnHaniP") {
            const int count = rowCountOf(kouNo);
            const int first = 1 + pick(count);
            answerRange(first, first + pick(count - first + 1));
            answerPercent("FrmKei1", percent);
        } else if (item == "MnRoum") {
            answerBox("FrmRoum1", "Edit2", typedPrice());
        } else if (item == "MnSelFuku") {
            answerBox("FrChgFuku", nullptr, {});
        } else if (item != "MnZai1") {
            const QString amount = typedPrice();
            ui.dialogs().on(QStringLiteral("FrmKei3"), [amount, percent](QDialog& dialog) {
                type(dialog, "Edit1", amount);
                type(dialog, "Edit2", percent);
                dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
                return dialog.result();
            });
        }
    }

    /// Dialog `form` with `text` typed into its box `box` (none: nothing typed), and Button1.
    void answerBox(const char* form, const char* box, const QString& text)
    {
        ui.dialogs().on(QString::fromLatin1(form), [box, text](QDialog& dialog) {
            if (box)
                type(dialog, box, text);
            dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            return dialog.result();
        });
    }

    void answerPercent(const char* form, const QString& percent)
    {
        answerBox(form, "Edit3", percent);
    }

    void answerRange(int first, int last)
    {
        ui.dialogs().on(QStringLiteral("FrmHani1"), [first, last](QDialog& dialog) {
            type(dialog, "Edit1", QString::number(first));
            type(dialog, "Edit2", QString::number(last));
            dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            return dialog.result();
        });
    }

    /// 削除 or 切り取り of a random range of item lines marked with Shift+↓ (a work item keeps
    /// a line), or 数量0の明細行を削除 (when it leaves every work item a line).
    void deleteLines()
    {
        if (pick(3) == 0) {
            deleteZeroLines();
            return;
        }
        const auto line = someItemLine();
        if (!line)
            return;
        std::vector<int> items; // the item lines around it, up to a reference line
        for (const StoredLine& stored : storedLines())
            if (stored.kouNo == line->kouNo)
                items.push_back(model::isReferenceCode(stored.code) ? 0 : stored.gyoNo);
        int first = line->gyoNo;
        int last = line->gyoNo;
        while (first > 1 && items[std::size_t(first - 2)] != 0 && pick(2) == 0)
            --first;
        while (last < int(items.size()) && items[std::size_t(last)] != 0 && pick(2) == 0)
            ++last;
        if (last - first + 1 == int(items.size()))
            return;
        // A plain move onto the first line starts the marks there.
        const bool fromAbove = first > 1;
        goTo(line->kouNo, fromAbove ? first - 1 : first + 1);
        controls::RecordGrid& grid = detailGrid(*window);
        QTest::keyClick(&grid, fromAbove ? Qt::Key_Down : Qt::Key_Up);
        for (int n = first; n < last; ++n)
            QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
        ASSERT_EQ(
            grid.selectedRows().count(), last > first ? last - first + 1 : 0); // else the current
        if (pick(2) == 0) {
            ASSERT_TRUE(chooseMenuItem(*window, "Edit1", "Cut1"));
            return;
        }
        ui.answer(ui::MsgResult::Yes);
        ASSERT_TRUE(chooseMenuItem(*window, "Edit1", "Delete1"));
        expectedMessages.insert(ui.messages().back().text);
    }

    void deleteZeroLines()
    {
        std::map<int, int> kept;
        for (const StoredLine& line : storedLines())
            kept[line.kouNo] += line.quantity != 0 || !model::isItemCode(line.code) ? 1 : 0;
        for (const auto& [kouNo, count] : kept)
            if (count == 0)
                return;
        goTo(0, 1);
        ui.dialogs().on(QStringLiteral("FrDelMei"), [](QDialog& dialog) {
            dialog.findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
            return dialog.result();
        });
        ASSERT_TRUE(chooseMenuItem(*window, "Edit1", "M1"));
    }

    /// 明細ﾌﾟﾛﾊﾟﾃｨ of a random item line: a new 見積数量, 単価 (marked as typed in 備考), 原価
    /// or 定価 typed into its box, and OK.
    void editInProperties()
    {
        const auto line = someNormalOrCompoundLine();
        if (!line)
            return;
        goTo(line->kouNo, line->gyoNo);
        const char* const boxes[] = {"DbMSu", "DbMTan", "DbMGen", "DbTeiTan"};
        const char* box = boxes[pick(int(std::size(boxes)))];
        const QString number
            = box == std::string_view("DbMSu") ? QString::number(1 + pick(9)) : typedPrice();
        const QString tag
            = box == std::string_view("DbMTan") ? newTag({false, number.toDouble()}) : QString();
        ui.dialogs().on(QStringLiteral("FrMeiEd1"), [box, number, tag](QDialog& dialog) {
            type(dialog, box, number);
            if (!tag.isEmpty())
                type(dialog, "DbBikou", tag);
            dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
            return dialog.result();
        });
        ASSERT_TRUE(chooseMenuItem(*window, "MnMitumori", "MnMEdit"));
    }

    /// A subtotal line typed at the end of a work item: its range sums the lines above it.
    void addSubtotalLine()
    {
        db::Table& lines = newLineAtTheEnd(pick(2));
        lines.field(fld::fHinCD).setText(QString::number(model::SpecialSubtotal));
        lines.post();
    }

    /// A new line after the last of work item `kouNo`, its code cell selected; the line
    /// cursor, appending.
    db::Table& newLineAtTheEnd(int kouNo)
    {
        const int count = rowCountOf(kouNo);
        goTo(kouNo, count, fld::fHinCD);
        db::Table& lines = window->document().lines();
        window->editState().insertLineNo = count + 1;
        lines.append();
        return lines;
    }

    /// 金額設定's 新規見積書: the amount setting runs on a copy of the estimate, which opens as
    /// a new estimate; that one must be whole too. It closes unsaved.
    void setAmountAsNewEstimate()
    {
        goTo(0, 1);
        const double total = headerValue(window->key(), fld::fKin).toDouble();
        const double wanted = std::round(total * (80 + pick(41)) / 100);
        if (wanted == 0)
            return;
        const QString target = QString::number(wanted, 'f', 0);
        ui.dialogs().on(QStringLiteral("FrmKin"), [target](QDialog& dialog) {
            type(dialog, "Edit2", target);
            dialog.findChild<QPushButton*>(QStringLiteral("BtNew"))->click();
            return dialog.result();
        });
        const std::size_t windows = main->editorWindows().size();
        main->command(QStringLiteral("SpKinSet"))->trigger();
        ASSERT_EQ(main->editorWindows().size(), windows + 1) << "a new estimate";
        EstimateEditor* const estimate = std::exchange(window, main->editorWindows().last());
        expectWhole("金額設定 新規見積書");
        if (!HasFatalFailure())
            expectSettled(*dbm, window->key(), "金額設定 新規見積書");
        if (!HasFatalFailure())
            expectRecalculationChangesNothing("金額設定 新規見積書");
        window->document().setModified(false);
        QWidget* frame = std::exchange(window, estimate)->parentWidget();
        ASSERT_TRUE(frame->close());
        delete frame;
    }

    // ---- marks across a switch of the items master ----

    /// 品名管理 in row-selection mode, opened from the menu: items marked with Ctrl+click in the
    /// master in use are none of a copy of it switched to (its items under the same row ids and
    /// codes), nor of the master switched back to: the commands take the current item alone.
    /// The master in use is the first again afterwards.
    void switchItemsMasterWithMarks()
    {
        listCopyOfItemsMaster();
        ui.dialogs().on<masters::ItemsManagerWindow>([this](masters::ItemsManagerWindow& manager) {
            manager.show();
            QApplication::setActiveWindow(&manager);
            expectNoMarkTakenAcrossSwitches(manager);
            QTest::mouseClick(
                &rova::test::namedChild<QPushButton>(manager, "BtnClose"), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        main->findChild<QAction*>(QStringLiteral("MnHin"))->trigger();
        EXPECT_EQ(dbm->ItemsMasterFolder(), itemsMasterInUse);
    }

    void expectNoMarkTakenAcrossSwitches(masters::ItemsManagerWindow& manager)
    {
        rova::test::namedChild<QToolButton>(manager, "SpGyoSel").click();
        controls::RecordGrid& grid = manager.itemsPage().grid();
        const int rows = grid.gridModel().rowCount();
        ASSERT_GT(rows, 1);
        for (int n = 1 + pick(3); n > 0; --n) {
            const QRect cell = grid.visualRect(grid.gridModel().index(pick(rows), 0));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
        }
        auto& masters = rova::test::namedChild<QComboBox>(manager, "Combo2");
        masters.setFocus();
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
            QTest::keyClick(&masters, key);
            const std::string shown = masters.currentText().toStdString();
            db::Table& items = manager.tables().TblHin();
            ASSERT_TRUE(items.active()) << shown;
            EXPECT_EQ(grid.selectedRows().countIn(items), 0) << shown;
            EXPECT_EQ(
                manager.itemsPage().selectedCodes(), QList<int>{items.field(fld::fCD).asInteger()})
                << shown;
        }
    }

    /// Lists a copy of the items master in use as master 2, once.
    void listCopyOfItemsMaster()
    {
        if (!itemsMasterInUse.isEmpty())
            return;
        itemsMasterInUse = dbm->ItemsMasterFolder();
        const QString copy = temp.file(QStringLiteral("items-copy"));
        QDir().mkpath(copy);
        for (const char* table : {model::schema::kItemsTable, model::schema::kClassificationsTable,
                 model::schema::kSetRowsTable})
            db::tablefiles::copy(itemsMasterInUse, QString::fromLatin1(table), copy);
        appendRow(dbm->TblHik(),
            {{fld::fCD, 2}, {fld::fMei, QStringLiteral("写し")}, {fld::fPath, copy + u'/'}});
    }

    QString itemsMasterInUse;

    // ---- commands refused whole ----

    /// `first`, a command that offers 元に戻す, then `refused`, a command refused whole on the
    /// same page (true when it was): the estimate stays as the first command left it, and
    /// 元に戻す still gives back the estimate before the first command (checked as every
    /// command's undo is).
    void thenRefused(Command first, const std::function<bool()>& refused, const char* name)
    {
        (this->*first)();
        if (HasFatalFailure())
            return;
        main->mdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        const std::map<QString, QString> before = everyField();
        const bool undoable = window->document().undoAvailable();
        if (!refused() || HasFatalFailure())
            return;
        ASSERT_EQ(fieldDifferences(before, everyField()), "") << name << ": written";
        ASSERT_EQ(window->document().undoAvailable(), undoable)
            << name << ": the undo of the command before";
    }

    /// One of the commands of the detail page that offer 元に戻す.
    Command someDetailCommandOfferingUndo()
    {
        using P = TaxIncludedPricesProperty;
        static const Command offering[] = {&P::convertInBatch, &P::sortAndMerge, &P::setAmount,
            &P::importLines, &P::copyAndPaste, &P::deleteLines};
        return offering[pick(int(std::size(offering)))];
    }

    /// セット展開 of the set 7101 999,999 times over an item line, after another command of the
    /// detail page: its second member's price (99,999,900,000,000) is beyond what the price
    /// holds, so the whole set is refused before anything stays, the first member too; the line
    /// is left as it was (Esc) and the undo snapshot of the command before stays (typing into
    /// the line ended its 元に戻す).
    void expandSetBeyondTheMoneyRange()
    {
        (this->*someDetailCommandOfferingUndo())();
        const auto line = someItemLine(true);
        if (!line || HasFatalFailure())
            return;
        main->mdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        // The members take their 単価 only under 単価区分 1: at another price source the lump
        // sum's price is 0 and the set fits.
        editHeader(*window, fld::fTanKu, QStringLiteral("1"));
        window->ShowWorkItem(line->kouNo);
        const std::map<QString, QString> before = everyField();
        const QByteArray snapshot = undoSnapshotFile();
        window->editState().codeEntryMode = 1;
        setCount = QStringLiteral("999999");
        const std::size_t shown = ui.messages().size();
        ui.answer(ui::MsgResult::Ok);
        EXPECT_FALSE(enterLine(*window, line->gyoNo, fld::fHinCD, QStringLiteral("7101")));
        ASSERT_EQ(ui.messages().size(), shown + 1) << "one message";
        const QString message = ui.messages().back().text;
        EXPECT_TRUE(message.endsWith(QStringLiteral("は大きすぎます"))) << message.toStdString();
        expectedMessages.insert(message);
        window->document().lines().cancel();
        ASSERT_EQ(fieldDifferences(before, everyField()), "") << "a set refused";
        ASSERT_EQ(undoSnapshotFile(), snapshot) << "the undo snapshot of the command before";
        undoBaseline = before;
    }

    /// 削除 of an item line of the top level, then 貼り付け of a line of 100,000 ×
    /// 5,000,000,000 typed and copied first, whose second amount takes the estimate beyond the
    /// money range: the paste is refused whole, the estimate stays as the 削除 left it, and
    /// 元に戻す still brings back the deleted line. The typed line then goes by a last 削除,
    /// whose undo is checked as every command's is.
    void pasteBeyondTheMoneyRangeAfterADelete()
    {
        std::vector<int> top;
        for (const StoredLine& line : storedLines())
            if (line.kouNo == 0 && line.kind == model::LineNormal && model::isItemCode(line.code))
                top.push_back(line.gyoNo);
        if (top.size() < 3
            || std::abs(headerValue(window->key(), fld::fKin).toDouble()) > 100000000000000.0)
            return;
        const std::size_t bigAt = std::size_t(pick(int(top.size())));
        const int big = top[bigAt];
        const int deleted = top[(bigAt + 1 + std::size_t(pick(int(top.size()) - 1))) % top.size()];
        window->ShowWorkItem(0);
        ASSERT_TRUE(enterLine(*window, big, fld::fMSu, QStringLiteral("100000")));
        ASSERT_TRUE(enterLine(*window, big, fld::fMTan, QStringLiteral("5000000000")));
        ASSERT_TRUE(enterLine(*window, big, fld::fBikou, newTag({false, 5000000000.0})));
        goTo(0, big);
        ASSERT_TRUE(chooseMenuItem(*window, "Edit1", "Copy1"));
        const std::map<QString, QString> beforeDelete = everyField();
        goTo(0, deleted);
        ui.answer(ui::MsgResult::Yes);
        ASSERT_TRUE(chooseMenuItem(*window, "Edit1", "Delete1"));
        expectedMessages.insert(ui.messages().back().text);
        const std::map<QString, QString> afterDelete = everyField();
        ASSERT_TRUE(window->document().undoAvailable());

        goTo(0, 1);
        const std::size_t shown = ui.messages().size();
        ui.answer(ui::MsgResult::Ok);
        ASSERT_TRUE(chooseMenuItem(*window, "Edit1", "Paste1"));
        ASSERT_EQ(ui.messages().size(), shown + 1) << "one message";
        expectedMessages.insert(ui.messages().back().text);
        ASSERT_EQ(fieldDifferences(afterDelete, everyField()), "") << "a paste refused";
        ASSERT_TRUE(window->document().undoAvailable()) << "the undo of the 削除";
        ASSERT_TRUE(chooseMenuItem(*window, "Edit1", "Undo1"));
        ASSERT_EQ(fieldDifferences(beforeDelete, everyField()), "") << "元に戻す after the paste";
        ASSERT_TRUE(chooseMenuItem(*window, "Edit1", "Undo1"));
        ASSERT_EQ(fieldDifferences(afterDelete, everyField()), "") << "元に戻す twice";

        undoBaseline = afterDelete;
        goTo(0, deleted < big ? big - 1 : big);
        ui.answer(ui::MsgResult::Yes);
        ASSERT_TRUE(chooseMenuItem(*window, "Edit1", "Delete1"));
    }

    QByteArray undoSnapshotFile() const
    {
        QFile file(formats::undoSnapshotPath(window->document().workFolder(), 1));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// 見積明細ﾃｷｽﾄ入力 of lines one of which has an amount beyond the money range
    /// (100,000 × 9,999,999,999), after another command of the detail page: refused before
    /// anything is written, naming the file's line.
    void importBeyondTheMoneyRange()
    {
        thenRefused(
            someDetailCommandOfferingUndo(),
            [this] {
                const int count = 1 + pick(3);
                const int beyond = pick(count);
                QString csv;
                for (int n = 0; n < count; ++n)
                    csv += n == beyond ? QStringLiteral("6001,100000,9999999999,,\r\n")
                                       : importedLine();
                try {
                    importCsv(pick(2), csv);
                } catch (const masters::DetailImportError& error) {
                    EXPECT_TRUE(error.message().startsWith(
                        QStringLiteral("%1 行目: 金額 ").arg(beyond + 1)))
                        << error.message().toStdString();
                    EXPECT_TRUE(error.message().endsWith(QStringLiteral("は大きすぎます")))
                        << error.message().toStdString();
                    return true;
                }
                ADD_FAILURE() << "an amount beyond the money range was imported";
                return false;
            },
            "明細ﾃｷｽﾄ入力 beyond the money range");
    }

    /// A quantity times this price is beyond the money range from 92,234 on.
    static constexpr double LargestPrice = 9999999999;

    /// The lines of kind 0 or 1 on which the largest price gives an amount beyond the money
    /// range.
    std::set<std::pair<int, int>> linesBeyondAtTheLargestPrice() const
    {
        std::set<std::pair<int, int>> found;
        for (const StoredLine& line : storedLines())
            if ((line.kind == model::LineNormal || line.kind == model::LineCompound)
                && std::abs(line.quantity) * LargestPrice > 922337203685477.0)
                found.insert({line.kouNo, line.gyoNo});
        return found;
    }

    /// 単価変更... to 9,999,999,999 of a row that reaches a line of quantity 100,000 (typed
    /// first when no line holds one), after a price change: refused before a line is written.
    void changeItemPriceBeyondTheMoneyRange()
    {
        if (linesBeyondAtTheLargestPrice().empty()) {
            const auto line = someNormalOrCompoundLine();
            if (!line)
                return;
            window->ShowWorkItem(line->kouNo);
            ASSERT_TRUE(enterLine(*window, line->gyoNo, fld::fMSu, QStringLiteral("100000")));
            undoBaseline = everyField(); // typing ends the undo
        }
        thenRefused(
            &TaxIncludedPricesProperty::changeItemPrice,
            [this] { return changeBeyondTheMoneyRange(); }, "単価変更 beyond the money range");
    }

    bool changeBeyondTheMoneyRange()
    {
        MaterialTotalsPage& page = countMaterials();
        const std::set<std::pair<int, int>> beyond = linesBeyondAtTheLargestPrice();
        std::vector<int> rows;
        for (const int row : changeableRows(page))
            for (const std::pair<int, int>& line : linesReached(page, row))
                if (beyond.count(line)) {
                    rows.push_back(row);
                    break;
                }
        if (rows.empty())
            return false;
        const std::size_t shown = ui.messages().size();
        ui.answer(ui::MsgResult::Ok);
        changeRowPrice(page, rows[std::size_t(pick(int(rows.size())))], "EdNewTan",
            QString::number(LargestPrice, 'f', 0));
        EXPECT_EQ(ui.messages().size(), shown + 1) << "one message";
        const QString message = ui.messages().back().text;
        EXPECT_TRUE(message.endsWith(QStringLiteral("は大きすぎます"))) << message.toStdString();
        expectedMessages.insert(message);
        return true;
    }

    /// 金額設定 of a random work item to the largest total its box takes (999,999,999,999),
    /// after a command that offers 元に戻す: tried first, it is refused before anything is
    /// written when a price or a total leaves its field or the money range. Where every line
    /// holds its new price it goes through whole, and 元に戻す takes it back exactly: its prices
    /// lie beyond those the other commands type over.
    void setAmountBeyondTheMoneyRange()
    {
        thenRefused(
            someDetailCommandOfferingUndo(),
            [this] {
                goTo(pick(2), 1);
                const std::map<QString, QString> before = everyField();
                ui::MessageScript refusal(
                    [](const QString& problem) { ADD_FAILURE() << problem.toStdString(); });
                refusal.answer(ui::MsgResult::Ok);
                ui.dialogs().on(QStringLiteral("FrmKin"), [](QDialog& dialog) {
                    type(dialog, "Edit2", QStringLiteral("999999999999999"));
                    dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
                    return dialog.result();
                });
                main->command(QStringLiteral("SpKinSet"))->trigger();
                if (refusal.shown().empty()) {
                    takeBackAmountSetting(before);
                    return false;
                }
                EXPECT_EQ(refusal.shown().size(), 1u) << "one message";
                // A work item left without material to reprice gives no ratio, and no change.
                const QString message = refusal.shown().back().text;
                EXPECT_TRUE(message.endsWith(QStringLiteral("は大きすぎます"))
                    || message == amountRatioMessage(AmountRatio::Outcome::NothingChanges)
                    || message == amountRatioMessage(AmountRatio::Outcome::NoAdjustableMaterial))
                    << message.toStdString();
                return true;
            },
            "金額設定 beyond the money range");
    }

    /// The amount setting that went through is whole, and 元に戻す gives back `before`; the
    /// undo is spent.
    void takeBackAmountSetting(const std::map<QString, QString>& before)
    {
        const char* step = "金額設定 to the largest total";
        expectWhole(step);
        expectSettled(*dbm, window->key(), step);
        ASSERT_TRUE(chooseMenuItem(*window, "Edit1", "Undo1")) << step;
        ASSERT_EQ(fieldDifferences(before, everyField()), "") << step << ": 元に戻す";
        window->document().forgetUndoSnapshot();
        undoBaseline = before;
    }

    /// Runs a command chosen at random; returns its name.
    const char* runSomeCommand()
    {
        static const std::pair<const char*, Command> commands[] = {
            {"税込単価", &TaxIncludedPricesProperty::typeTaxIncludedPrice},
            {"単価", &TaxIncludedPricesProperty::typeNetPrice},
            {"明細ﾃｷｽﾄ入力", &TaxIncludedPricesProperty::importLines},
            {"他の税率から貼り付け", &TaxIncludedPricesProperty::pasteFromAnotherRate},
            {"単価区分", &TaxIncludedPricesProperty::switchPriceSource},
            {"estimate-tool recalc", &TaxIncludedPricesProperty::recalculateWithTheTool},
            {"セット展開", &TaxIncludedPricesProperty::expandSet},
            {"セット展開", &TaxIncludedPricesProperty::expandSetAtTheCountRange},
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
            {"労務単価", &TaxIncludedPricesProperty::typeLabourPrice},
            {"ｺﾋﾟｰ・貼り付け", &TaxIncludedPricesProperty::copyAndPaste},
            {"再計算", &TaxIncludedPricesProperty::recalculate},
            {"初期設定", &TaxIncludedPricesProperty::changeSettings},
            {"保存・開く", &TaxIncludedPricesProperty::saveAndReopen},
            {"品名ﾏｽﾀ切替 (行選択)", &TaxIncludedPricesProperty::switchItemsMasterWithMarks},
        };
        std::vector<NamedCommand> every(std::begin(commands), std::end(commands));
        for (const NamedCommand& writer : lineWriterCommands())
            every.push_back(writer);
        const auto [name, command] = every[std::size_t(pick(int(every.size())))];
        // The frame's commands act on the active window.
        main->mdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        EXPECT_EQ(main->activeEditor(), window);
        showPage(*window, "Tbs2"); // the totals page a price change stayed on
        undoBaseline = everyField();
        window->document().forgetUndoSnapshot(); // the checks' 再計算 took one
        (this->*command)();
        trace(name);
        if (!HasFatalFailure())
            expectUndoOffered(name);
        if (!HasFatalFailure())
            expectUndoRestores(undoBaseline, name);
        if (!HasFatalFailure())
            untagRepriced();
        return name;
    }

    /// With ROVA_PRICE_TRACE set, each command's name and the fields it changed go to the
    /// error output, to follow a failing seed.
    void trace(const char* name) const
    {
        if (qEnvironmentVariableIsSet("ROVA_PRICE_TRACE"))
            std::fprintf(
                stderr, "%s\n%s", name, fieldDifferences(undoBaseline, everyField()).c_str());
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
    QString setCount;
    /// What the command just run repriced: the lines whose marks go.
    std::vector<std::function<bool(const StoredLine&)>> repriced_;
    /// The estimate before the command, or before its last step when it takes several.
    std::map<QString, QString> undoBaseline;
    /// The messages a command shows on purpose.
    std::set<QString> expectedMessages;
    /// The material totals were last counted with compound lines at their master prices.
    bool countedAtMasterPrices = false;
};

/// The seeds the suite runs, about 30 s.
constexpr unsigned SuiteSeeds = 38;

/// The seeds to run: ROVA_PRICE_SEEDS of them (else the suite's) from ROVA_PRICE_FIRST_SEED
/// (else 1).
std::pair<unsigned, unsigned> seedRange()
{
    bool ok = false;
    const unsigned asked = qEnvironmentVariable("ROVA_PRICE_SEEDS").toUInt(&ok);
    const unsigned count = ok && asked > 0 ? asked : SuiteSeeds;
    const unsigned first = qEnvironmentVariable("ROVA_PRICE_FIRST_SEED").toUInt(&ok);
    const unsigned from = ok && first > 0 ? first : 1;
    return {from, from + count - 1};
}

TEST_F(TaxIncludedPricesProperty, TypedPricesStayAsTypedAndARecalculationChangesNothing)
{
    ui.dialogs().on<SetCountDialog>([this](SetCountDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("eSu"))->setText(setCount);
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
        setSetting(fld::fKinHa, QStringLiteral("1"));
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
