/*
 * Builds a batch change form from a BatchChangeForm description and applies the change through
 * ItemBulkEdit. The base class owns the widgets and the flow: confirm parses the percentage, then
 * for each item computes newValue from the source field and writes it to the target field. Each
 * subclass maps the box indices to field names and chooses the rounding. BatchPriceDialog fixes
 * its target by a constructor argument, while BatchLabourFactorDialog takes it from the target
 * box. The rounding buttons' ids are RoundingMode values, so roundingMode reads the checked id
 * directly.
 */
#include "features/masters/edits/batchchangedialog.h"

#include "controls/digitkeyfilter.h"
#include "controls/formbuilder.h"
#include "features/masters/edits/changedvalue.h"
#include "features/masters/edits/itembulkedit.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"
#include "platform/text/converterror.h"
#include "platform/text/numberparse.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

constexpr int kPercentLength = 3;

// Ordered as PriceField and as the sources entries 単価, 原価, 定価, so one index selects the field for
// both target and source.
const std::array<const char*, 3> kPriceFields = {fld::fTanka, fld::fGenka, fld::fTeika};
// Ordered as labourFactorNames, so the index of the target box or source box selects the matching
// field.
const std::array<const char*, 5> kLabourFactors
    = {fld::fKake1, fld::fKake2, fld::fKake3, fld::fKake4, fld::fKake5};

QStringList labourFactorNames()
{
    return {u"歩掛１"_s, u"歩掛２"_s, u"歩掛３"_s, u"歩掛４"_s, u"歩掛５"_s};
}

BatchChangeForm priceForm(PriceField target)
{
    static const std::array<std::pair<QString, QString>, 3> kTitles = {
        std::pair{u"単価一括変更"_s, u"単価＝"_s},
        {u"原価一括変更"_s, u"原価＝"_s},
        {u"定価一括変更"_s, u"定価＝"_s},
    };
    // PriceField values 0 to 2 index the three titles.
    const auto& [caption, label] = kTitles[std::size_t(target)];
    // Leaves the targets list empty, so no target box is built and the label stands alone. The
    // digits entries follow the order of PriceDigits.
    return {"FrmTan5", caption, label, {}, {u"単価"_s, u"原価"_s, u"定価"_s},
        {u"小数点第一位"_s, u"整数値"_s, u"10"_s, u"100"_s, u"1,000"_s, u"10,000"_s, u"100,000"_s,
            u"1,000,000"_s, u"10,000,000"_s}};
}

BatchChangeForm labourFactorForm()
{
    return {"FrmKake1", u"歩掛１一括変更"_s, u"＝"_s, labourFactorNames(), labourFactorNames(),
        {u"0.0001"_s, u"0.001"_s, u"0.01"_s, u"0.1"_s, u"整数値"_s}};
}

} // namespace

BatchChangeDialog::BatchChangeDialog(db::Session& itemsSession, const formats::ItemWorkFiles& files,
    QList<int> codes, const BatchChangeForm& description, QWidget* owner)
    : QDialog(owner)
    , session_(itemsSession)
    , files_(files)
    , codes_(std::move(codes))
{
    const controls::FormBuilder form(this, description.name, description.caption);
    auto* group = form.make<QGroupBox>("GroupBox1", u"変更内容"_s);
    const controls::FormBuilder inGroup = form.inside(group);
    QLabel* targetLabel = inGroup.label("Label2", description.targetLabel);
    // Without targets, target_ stays null and targetIndex returns 0.
    if (!description.targets.isEmpty())
        target_ = inGroup.comboBox("CKake0", description.targets);
    source_ = inGroup.comboBox("cTan", description.sources);
    percent_ = inGroup.make<QLineEdit>("Edit1");
    // The percentage takes at most three characters of digits and "-", such as "-99" or "150".
    controls::DigitKeyFilter::install(*percent_, kPercentLength, u"-"_s);
    percent_->setFixedWidth(percent_->fontMetrics().horizontalAdvance(u"0000"_s) + 12);
    digits_ = inGroup.comboBox("cKeta", description.digits);
    auto* roundingBox = inGroup.make<QGroupBox>("rGrp1", u"端数処理"_s);
    rounding_ = new QButtonGroup(roundingBox);
    auto* roundingColumn = new QVBoxLayout(roundingBox);
    // Ids start at HalfAwayFromZero and count up in the order 四捨五入, 切り捨て, 切り上げ. roundingMode
    // depends on RoundingMode's next two values following that same order.
    int mode = int(model::RoundingMode::HalfAwayFromZero);
    for (const QString& text : {u"四捨五入"_s, u"切り捨て"_s, u"切り上げ"_s}) {
        auto* button = new QRadioButton(text, roundingBox);
        button->setObjectName(u"rGrp1Item"_s + QString::number(mode));
        rounding_->addButton(button, mode++);
        roundingColumn->addWidget(button);
    }
    // A button is checked from the start, so roundingMode always has a checked id to read.
    rounding_->button(int(model::RoundingMode::HalfAwayFromZero))->setChecked(true);
    auto* groupLayout = new QVBoxLayout(group);
    QHBoxLayout* target = inGroup.row({targetLabel});
    if (target_)
        target->addWidget(target_);
    groupLayout->addLayout(inGroup.row({target, source_, inGroup.label("Label3", u"×"_s), percent_,
        inGroup.label("Label4", u"％"_s), controls::stretch}));
    groupLayout->addLayout(inGroup.row({u"有効桁"_s, digits_, roundingBox, controls::stretch}));
    const auto buttons = form.okCancel("BtOK", "BtCancel", [this] { confirm(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    setFixedSize(sizeHint());
}

int BatchChangeDialog::targetIndex() const
{
    return target_ ? target_->currentIndex() : 0;
}

int BatchChangeDialog::sourceIndex() const
{
    return source_->currentIndex();
}

int BatchChangeDialog::digitsIndex() const
{
    return digits_->currentIndex();
}

model::RoundingMode BatchChangeDialog::roundingMode() const
{
    return model::RoundingMode(rounding_->checkedId());
}

void BatchChangeDialog::confirm()
{
    std::optional<int> percent;
    // An empty edit leaves percent unset, and newValue then gives 0 for every item.
    if (!percent_->text().isEmpty()) {
        try {
            // If parsing throws, the message is shown and focus returns to the edit before any
            // item changes.
            percent = text::StrToInt(percent_->text());
        } catch (const text::ConvertError& error) {
            ui::Messages::error(u"\r\n"_s + error.message());
            percent_->setFocus();
            return;
        }
    }
    const ui::BusyCursor busy;
    // For each item, the outer callback reads the source and computes the value once. It returns
    // the edit that writes that value; the value is captured by copy, so the edit does not read
    // the source again.
    ItemBulkEdit(session_, files_).run(codes_, [this, percent](const db::Table& items) {
        const double value = newValue(items, percent);
        return [this, value](db::Table& edited) { edited.field(targetField()).setAsFloat(value); };
    });
    // Accepted only after every selected item has been run through ItemBulkEdit.
    accept();
}

double BatchChangeDialog::newValue(const db::Table& items, std::optional<int> percent) const
{
    if (!percent)
        return 0;
    const db::Field& source = items.field(sourceField());
    // A null source counts as 0. For example, 110 per cent of 2,000 gives exactly 2,200, which the
    // subclass then rounds.
    return rounded(PercentOf(*percent, source.isNull() ? 0.0 : source.asFloat()));
}

BatchPriceDialog::BatchPriceDialog(db::Session& itemsSession, const formats::ItemWorkFiles& files,
    QList<int> codes, PriceField target, QWidget* owner)
    : BatchChangeDialog(itemsSession, files, std::move(codes), priceForm(target), owner)
    , target_(target)
{
}

const char* BatchPriceDialog::targetField() const
{
    return kPriceFields[std::size_t(target_)];
}

const char* BatchPriceDialog::sourceField() const
{
    return kPriceFields[std::size_t(sourceIndex())];
}

double BatchPriceDialog::rounded(const model::ExactDecimal& value) const
{
    // The "有効桁" box index is converted straight to PriceDigits, whose values are the entries'
    // positions.
    return RoundChangedPrice(value, PriceDigits(digitsIndex()), roundingMode());
}

BatchLabourFactorDialog::BatchLabourFactorDialog(db::Session& itemsSession,
    const formats::ItemWorkFiles& files, QList<int> codes, QWidget* owner)
    : BatchChangeDialog(itemsSession, files, std::move(codes), labourFactorForm(), owner)
{
}

const char* BatchLabourFactorDialog::targetField() const
{
    // The target box, like the source box, indexes kLabourFactors.
    return kLabourFactors[std::size_t(targetIndex())];
}

const char* BatchLabourFactorDialog::sourceField() const
{
    return kLabourFactors[std::size_t(sourceIndex())];
}

// The entries run from 4 decimals ("0.0001") down to whole numbers ("整数値").
double BatchLabourFactorDialog::rounded(const model::ExactDecimal& value) const
{
    // The decimals are 4 minus the index: "0.0001" (index 0) gives 4, "0.01" (index 2) gives 2 and
    // "整数値" (index 4) gives 0.
    constexpr int kMostDecimals = 4;
    return RoundChangedLabourFactor(value, kMostDecimals - digitsIndex(), roundingMode());
}

} // namespace rova::masters
