// The controls of the amount setting 金額設定: the measure and the totals, the six price
// bands and the five exclusion pairs.

#include "features/editor/amounts/amountsettingdialog.h"

#include "controls/digitkeyfilter.h"
#include "controls/formbuilder.h"
#include "features/editor/amounts/amountdisplay.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

/// The whole digits of the money range (922,337,203,685,477): a target as large as an estimate
/// may total.
constexpr int TargetDigits = 15;

// Row captions of the six band combos, in the same order as the band index n passed to
// amountBandEntries.
const char* const BandRanges[6] = {"1～99", "100～999", "1,000～9,999", "10,000～99,999",
    "100,000～999,999", "1,000,000～9,999,999"};

// A line edit whose keys go through DigitKeyFilter with the given digit count: 15 for the target,
// 4 for a kind, 5 for a code.
QLineEdit* digitBox(const controls::FormBuilder& form, const QString& name, int digits)
{
    auto* box = form.make<QLineEdit>(name);
    controls::DigitKeyFilter::install(*box, digits);
    return box;
}

} // namespace

void AmountSettingDialog::buildLayout()
{
    const controls::FormBuilder form(this, "FrmKin", QStringLiteral("金額設定"));
    const auto buttons = form.okCancel("Button1", "Button2", [this] { confirm(); });
    QPushButton* trial = form.button("BtCalc", QStringLiteral("試算"), [this] { runTrial(false); });
    QPushButton* newEstimate
        = form.button("BtNew", QStringLiteral("新規見積書"), [this] { runTrial(true); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeAmountBox());
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(makeBandBox());
    boxes->addWidget(makeExclusionBox());
    layout->addLayout(boxes);
    layout->addLayout(
        form.row({trial, newEstimate, controls::stretch, buttons.ok, buttons.cancel}));
    // The size is fixed only after all three groups and the button row are in place.
    setFixedSize(sizeHint());
}

QWidget* AmountSettingDialog::makeAmountBox()
{
    auto* group = controls::named(new QGroupBox(QStringLiteral("金額"), this), "GroupBox1");
    const controls::FormBuilder form = controls::FormBuilder(this).inside(group);
    // measure() reads index 1 as Cost and anything else as Amount, so these two entries must stay
    // in this order.
    measure_ = form.comboBox("Combo1", {QStringLiteral("見積計"), QStringLiteral("原価計")});
    current_ = makeAmountDisplay(group, "Edit1");
    targetBox_ = digitBox(form, QStringLiteral("Edit2"), TargetDigits);
    targetBox_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* grid = new QGridLayout(group);
    grid->addWidget(form.label("Label1", QStringLiteral("変更する項目")), 0, 0);
    grid->addWidget(form.label("Label2", QStringLiteral("現在の金額")), 0, 1);
    grid->addWidget(form.label("Label3", QStringLiteral("設定金額")), 0, 3);
    grid->addWidget(measure_, 1, 0);
    grid->addWidget(current_, 1, 1);
    grid->addWidget(form.label("Label4", QStringLiteral("→")), 1, 2);
    grid->addWidget(targetBox_, 1, 3);
    // Switching the measure only redisplays the amount or cost that LoadCurrentTotals already
    // loaded; nothing is read from the estimate again.
    connect(measure_, &QComboBox::currentIndexChanged, this, [this] { showCurrentTotal(); });
    return group;
}

QWidget* AmountSettingDialog::makeBandBox()
{
    auto* group = controls::named(new QGroupBox(QStringLiteral("単価端数処理"), this), "GroupBox2");
    const controls::FormBuilder form = controls::FormBuilder(this).inside(group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(form.label("Label5", QStringLiteral("単価の値")), 0, 0);
    grid->addWidget(form.label("Label6", QStringLiteral("単価の位")), 0, 1);
    for (int n = 0; n < 6; ++n) {
        // A combo's index is the band code itself: loadSettingsFile and restoreDefaultBands set it
        // with setCurrentIndex, and validateAndSave reads it back with currentIndex.
        bands_[std::size_t(n)]
            = form.comboBox(QStringLiteral("ComboT%1").arg(n + 1), amountBandEntries(n));
        grid->addWidget(new QLabel(QString::fromUtf8(BandRanges[n]), group), n + 1, 0);
        grid->addWidget(bands_[std::size_t(n)], n + 1, 1);
    }
    // Resets only the six bands from the settings defaults; the exclusion boxes keep what was
    // typed.
    grid->addWidget(
        form.button("Button3", QStringLiteral("初期設定に戻す"), [this] { restoreDefaultBands(); }),
        7, 0, 1, 2);
    return group;
}

QWidget* AmountSettingDialog::makeExclusionBox()
{
    auto* group = controls::named(
        new QGroupBox(QStringLiteral("金額変更しない品種、品名"), this), "GroupBox3");
    const controls::FormBuilder form = controls::FormBuilder(this).inside(group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(form.label("Label7", QStringLiteral("品種")), 0, 1);
    grid->addWidget(form.label("Label8", QStringLiteral("品ｺｰﾄﾞ")), 0, 2);
    for (int n = 0; n < 5; ++n) {
        // The widths of four and five digits hold the largest values validateAndSave accepts, 9999
        // for a kind and 90999 for a code.
        kinds_[std::size_t(n)] = digitBox(form, QStringLiteral("EdHsyCD%1").arg(n + 1), 4);
        codes_[std::size_t(n)] = digitBox(form, QStringLiteral("EdHinCD%1").arg(n + 1), 5);
        grid->addWidget(new QLabel(QStringLiteral("%1.").arg(n + 1), group), n + 1, 0);
        grid->addWidget(kinds_[std::size_t(n)], n + 1, 1);
        grid->addWidget(codes_[std::size_t(n)], n + 1, 2);
    }
    // validateAndSave checks each box on its own and counts an empty box as 0, so a kind may be
    // given without a code, or a code without a kind.
    grid->addWidget(
        form.label("Label9", QStringLiteral("品種のみ、品ｺｰﾄﾞのみ\nでも設定可能。")), 6, 0, 1, 3);
    return group;
}

} // namespace rova::editor
