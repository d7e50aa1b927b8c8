/*
 * Builds the unit price change dialog for a material totals row. Read-only boxes show the row's
 * code, name, price and cost, and two PriceBox entries start from the price and cost with commas
 * removed. askNewPrices runs it modally and, on OK, newPrices reports only the boxes the user
 * edited, each as a double.
 */
#include "features/editor/materials/materialpricedialog.h"

#include "controls/formbuilder.h"
#include "controls/numberedit.h"
#include "features/editor/materials/materialtotals.h"
#include "platform/ui/modalrunner.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

constexpr int kPriceDigits = 10;

/// A price box that knows whether the user edited it: changed it by typing, pasting, cutting
/// or deleting, and not undone back to the text it was filled with.
class PriceBox : public controls::NumberEdit {
public:
    PriceBox(QWidget* parent, const QString& filled)
        : NumberEdit(parent)
    {
        SetIntegerLength(kPriceDigits);
        SetDecimalLength(1);
        SetComma(false);
        SetText(filled);
        // filled_ is read back from Text() after SetText, so an undo is compared with the text as
        // the box shows it.
        filled_ = Text();
        connect(this, &NumberEdit::OnChange, this, [this] {
            // An undo that restores the filled text clears the flag; any other change sets it.
            // Example: filled with 120, typing 150 sets it, and undoing back to 120 clears it
            // again.
            edited_ = !(undoing_ && Text() == filled_);
            // Reset after each change, so only the change following SwapUndo counts as an undo.
            undoing_ = false;
        });
    }

    bool edited() const { return edited_; }

protected:
    void SwapUndo() override
    {
        // Set before the base swap, so a change signal raised by it is taken as an undo.
        undoing_ = true;
        NumberEdit::SwapUndo();
    }

private:
    QString filled_;
    bool edited_ = false;
    bool undoing_ = false;
};

/// A shown number ("1,200.5") as the plain value the entry takes.
QString plainNumber(QString shown)
{
    // Example: " 1,200.5 " becomes "1200.5", which the comma-free box accepts.
    return shown.remove(u',').trimmed();
}

} // namespace

MaterialPriceDialog::MaterialPriceDialog(const QStringList& row, QWidget* owner)
    : QDialog(owner)
{
    const controls::FormBuilder form(this, "FrZaiTan1", QStringLiteral("材料集計 単価変更"));
    auto* grid = new QGridLayout;
    grid->addWidget(shownBox("EdCD1", row.value(MtCode)), 0, 0);
    grid->addWidget(shownBox("EdName1", row.value(MtName)), 0, 1, 1, 3);
    grid->addWidget(form.label("Label1", QStringLiteral("単価")), 1, 0);
    grid->addWidget(shownBox("EdOldTan", row.value(MtUnitPrice)), 1, 1);
    grid->addWidget(form.label("Label3", QStringLiteral("→")), 1, 2);
    grid->addWidget(priceBox("EdNewTan", row.value(MtUnitPrice)), 1, 3);
    grid->addWidget(form.label("Label2", QStringLiteral("原価")), 2, 0);
    grid->addWidget(shownBox("EdOldGen", row.value(MtUnitCost)), 2, 1);
    grid->addWidget(form.label("Label4", QStringLiteral("→")), 2, 2);
    grid->addWidget(priceBox("EdNewGen", row.value(MtUnitCost)), 2, 3);
    const auto buttons = form.okCancel("Button1", "Button2");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    setFixedSize(sizeHint());
}

std::optional<NewItemPrices> MaterialPriceDialog::askNewPrices(
    const QStringList& row, QWidget* owner)
{
    MaterialPriceDialog dialog(row, owner);
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return std::nullopt;
    // Read after the modal run while the dialog still exists, so its boxes are still there.
    return dialog.newPrices();
}

NewItemPrices MaterialPriceDialog::newPrices() const
{
    // A box the user left as it was filled (its value cut to the box's decimals) gives nothing.
    const auto value = [this](const char* name) -> std::optional<double> {
        // The cast holds because these two names are created only by priceBox, always as a
        // PriceBox.
        const auto* box = static_cast<const PriceBox*>(
            findChild<controls::NumberEdit*>(QString::fromLatin1(name)));
        if (!box->edited())
            return std::nullopt;
        return box->Text().toDouble();
    };
    return {value("EdNewTan"), value("EdNewGen")};
}

// A read-only blue box out of the tab order.
QLineEdit* MaterialPriceDialog::shownBox(const char* name, const QString& text)
{
    auto* box = controls::named(new QLineEdit(text, this), name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QStringLiteral("color: blue"));
    return box;
}

controls::NumberEdit* MaterialPriceDialog::priceBox(const char* name, const QString& shown)
{
    return controls::named(new PriceBox(this, plainNumber(shown)), name);
}

} // namespace rova::editor
