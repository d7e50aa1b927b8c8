/*
 * A dialog that shows a line's five labour-factor slots in a grid. Column 0 holds the slot number,
 * column 1 the slot name read from the item-kind table, and column 2 the factor as text, with the
 * number kept as the cell's object. The constructor only builds the widgets, so
 * FillLabourFactorChoices must run before the dialog is shown: it fills the grid, fits the sizes
 * and selects row 1. OK or a double click runs choose, which copies the current row into the
 * chosen-* fields and accepts. Callers read those fields after the run, or read currentSlot, as
 * chooseSlot does.
 */
#include "features/editor/ranges/labourfactorchoicedialog.h"
#include "model/schema/fieldnames.h"

#include "controls/formbuilder.h"
#include "model/engine/engineservices.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/tableopenscope.h"
#include "platform/ui/modalrunner.h"
#include "platform/ui/stringgrid.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace rova::editor {

namespace {

// Slots map to grid rows 1 to 5; row 0 is the fixed header row.
constexpr int kSlots = 5;
constexpr int kNameColumn = 1;
constexpr int kFactorColumn = 2;
constexpr int kSlotColumnWidth = 24;
constexpr int kFactorColumnWidth = 64;

QString factorText(double factor)
{
    // Factors are shown with four decimals, so 1.5 appears as "1.5000".
    return QString::number(factor, 'f', 4);
}

} // namespace

LabourFactorChoiceDialog::LabourFactorChoiceDialog(db::Table& itemKinds, QWidget* owner)
    : QDialog(owner)
    , itemKinds_(itemKinds)
{
    build();
}

std::optional<int> LabourFactorChoiceDialog::chooseSlot(
    const model::LabourFactorRequest& request, db::Table& itemKinds, QWidget* owner)
{
    LabourFactorChoiceDialog dialog(itemKinds, owner);
    // Factors start empty and are filled only from nonzero request values.
    LabourFactorLine line{request.code, request.name, {}};
    for (std::size_t n = 0; n < line.factors.size(); ++n) {
        // A zero in the request leaves its slot blank. For example, factors {0.8, 0, 0, 0, 0} show
        // "0.8000" in row 1 only.
        if (request.factors[n] != 0)
            line.factors[n] = request.factors[n];
    }
    dialog.FillLabourFactorChoices(request.itemKind, line);
    // This runs after FillLabourFactorChoices, which writes its own first message; the request's
    // messages replace it.
    dialog.setMessages(request.message1, request.message2);
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return std::nullopt;
    // This returns the selected row (1 to 5) even when that row has no factor, whereas ChosenSlot
    // would be 0 in that case.
    return dialog.currentSlot();
}

void LabourFactorChoiceDialog::build()
{
    const controls::FormBuilder form(this, "FrSelKake", QStringLiteral("歩掛選択"));
    code_ = form.make<QLineEdit>("EdKake1");
    name_ = form.make<QLineEdit>("EdKake2");
    for (QLineEdit* box : {code_, name_}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
    }
    message1_ = form.label("LbMsg1", QString());
    message2_ = form.label("LbMsg2", QString());
    // The grid has three columns and kSlots + 1 rows: the header plus five slots. setCells takes
    // the column first and then the row.
    grid_ = form.make<ui::StringGrid>("StrSelGrd1", 3, kSlots + 1);
    grid_->setFixedRows(1);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setCells(kNameColumn, 0, QStringLiteral("名  称"));
    default_ = form.make<QCheckBox>("CkDef", QStringLiteral("ﾃﾞﾌｫﾙﾄにする"));
    QPushButton* ok = form.defaultButton("BtnOk", QStringLiteral("OK"));
    form.onClicked(ok, [this] { choose(); });
    cancel_ = form.cancelButton("BtnCancel");
    connect(grid_, &QTableWidget::cellDoubleClicked, this, ui::guard([this] { choose(); }));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form.row({QStringLiteral("品名"), code_, name_}));
    layout->addWidget(controls::named(new QWidget(this), "Head1"));
    layout->addWidget(grid_);
    layout->addLayout(form.column({message1_, message2_}));
    layout->addLayout(form.row({default_, controls::stretch, ok, cancel_}));
}

void LabourFactorChoiceDialog::FillLabourFactorChoices(int itemKind, const LabourFactorLine& line)
{
    grid_->setCells(kFactorColumn, 0, QStringLiteral("歩掛"));
    message1_->setText(QStringLiteral("歩掛を選択してください。"));
    {
        // The table is opened only for this lookup. If the item kind is not found, the name cells
        // stay blank.
        db::TableOpenScope opened(itemKinds_);
        if (itemKinds_.findKey({itemKind})) {
            for (int slot = 1; slot <= kSlots; ++slot)
                grid_->setCells(kNameColumn, slot,
                    itemKinds_.field(fld::numbered(fld::fKakeMei, slot)).asString());
        }
    }
    code_->setText(line.code);
    name_->setText(line.name);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const std::optional<double> factor = line.factors[std::size_t(slot - 1)];
        if (!factor)
            continue;
        grid_->setCells(kFactorColumn, slot, factorText(*factor));
        // The number itself is kept as the cell's object, so choose reads it without parsing the
        // four-decimal text.
        grid_->setObject(kFactorColumn, slot, *factor);
        // item takes the row first, the reverse of setCells.
        grid_->item(slot, kFactorColumn)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Fitting runs after the names are in, because the name column is measured from their widths.
    // The slot numbers in column 0 are added afterwards and do not affect that measure.
    FitLabourFactorDialog();
    for (int slot = 1; slot <= kSlots; ++slot) {
        grid_->setCells(0, slot, QString::number(slot));
        grid_->item(slot, 0)->setTextAlignment(Qt::AlignCenter);
    }
    // Row 1 is selected so that pressing OK at once chooses slot 1.
    grid_->setCurrentCell(1, kNameColumn);
}

void LabourFactorChoiceDialog::setMessages(const QString& first, const QString& second)
{
    message1_->setText(first);
    message2_->setText(second);
}

void LabourFactorChoiceDialog::setCancelShown(bool shown)
{
    cancel_->setVisible(shown);
}

// The name column is as wide as its widest text (60 when that is narrow); the grid shows
// all its rows.
void LabourFactorChoiceDialog::FitLabourFactorDialog()
{
    const QFontMetrics metrics(grid_->font());
    int widest = 0;
    for (int row = 0; row <= kSlots; ++row)
        widest = std::max(widest, metrics.horizontalAdvance(grid_->cells(kNameColumn, row)) + 10);
    grid_->setColWidth(0, kSlotColumnWidth);
    grid_->setColWidth(kNameColumn, widest < 50 ? 60 : widest);
    grid_->setColWidth(kFactorColumn, kFactorColumnWidth);
    int height = 2 * grid_->frameWidth();
    for (int row = 0; row <= kSlots; ++row)
        height += grid_->rowHeight(row);
    // The height leaves room for a horizontal scroll bar, so the rows are not covered if one
    // appears.
    grid_->setFixedHeight(height + grid_->horizontalScrollBar()->sizeHint().height());
    int width = 2 * grid_->frameWidth();
    for (int column = 0; column <= kFactorColumn; ++column)
        width += grid_->colWidth(column);
    grid_->setFixedWidth(width);
    adjustSize();
}

void LabourFactorChoiceDialog::choose()
{
    chosenFactor_ = 0;
    chosenSlot_ = 0;
    const int slot = currentSlot();
    // For a row with an empty factor cell, the chosen factor and slot stay at 0, but the row's
    // name is still taken.
    if (!grid_->cells(kFactorColumn, slot).isEmpty()) {
        chosenFactor_ = grid_->object(kFactorColumn, slot).toDouble();
        chosenSlot_ = slot;
    }
    chosenName_ = grid_->cells(kNameColumn, slot);
    accept();
}

bool LabourFactorChoiceDialog::makeDefault() const
{
    return default_->isChecked();
}

int LabourFactorChoiceDialog::currentSlot() const
{
    const int row = grid_->row();
    // A current row outside 1 to 5, such as the header or no selection, counts as slot 1.
    return row >= 1 && row <= kSlots ? row : 1;
}

// Closing without OK is refused while the cancel button is hidden.
void LabourFactorChoiceDialog::reject()
{
    // While the cancel button is hidden, Escape and closing the window do nothing; only choose's
    // accept ends the dialog.
    if (cancel_->isHidden())
        return;
    QDialog::reject();
}

} // namespace rova::editor
