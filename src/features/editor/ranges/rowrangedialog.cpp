/*
 * Asks for a first and last line in two boxes and hands back the range only once it passes the
 * checks. `askRange` runs the dialog modally and yields nullopt unless it was accepted. OK goes
 * through `confirm`, which accepts only when `checkedRange` returns a range, so a refused entry
 * shows its message and keeps the dialog open. `changeRange` fills the boxes from an existing
 * range and writes the chosen one back into it.
 */
#include "features/editor/ranges/rowrangedialog.h"

#include "controls/formbuilder.h"
#include "platform/text/converterror.h"
#include "platform/text/numberparse.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::editor {

RowRangeDialog::RowRangeDialog(const Request& request, QWidget* owner)
    : QDialog(owner)
    , highestLine_(request.highestLine)
{
    const controls::FormBuilder form(this, "FrmHani1", QStringLiteral("範囲入力"));
    // An empty request title falls back to the label 範囲.
    title_ = form.label("Label1", request.title.isEmpty() ? QStringLiteral("範囲") : request.title);
    first_ = form.make<QLineEdit>("Edit1", request.first);
    last_ = form.make<QLineEdit>("Edit2", request.last);
    for (QLineEdit* box : {first_, last_})
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    const auto buttons = form.okCancel("Button1", "Button2", [this] { confirm(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form.row({title_, first_, form.label("Label2", QStringLiteral("～")), last_,
        form.label("Label3", QStringLiteral("行")), controls::stretch}));
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    setFixedSize(sizeHint());
    // The dialog opens in its first box with the text selected: what is typed replaces it.
    first_->setFocus();
    first_->selectAll();
}

std::optional<LineRange> RowRangeDialog::askRange(const Request& request, QWidget* owner)
{
    RowRangeDialog dialog(request, owner);
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.range();
}

bool RowRangeDialog::changeRange(LineRange& range, int highestLine, QWidget* owner)
{
    const std::optional<LineRange> chosen = askRange(
        {highestLine, QString::number(range.first), QString::number(range.last), {}}, owner);
    if (chosen)
        range = *chosen;
    return chosen.has_value();
}

void RowRangeDialog::confirm()
{
    // When the check fails, its message has already been shown and the dialog stays open for
    // another try.
    if (const std::optional<LineRange> range = checkedRange()) {
        range_ = *range;
        accept();
    }
}

// Line numbers start at 1: a first line of 0 or below would make the callers that number
// lines from it (the range sort) collide with lines outside the range.
std::optional<LineRange> RowRangeDialog::checkedRange() const
{
    LineRange range;
    try {
        // Text that does not convert ends the check with the converter's own message.
        range = {text::StrToInt(first_->text()), text::StrToInt(last_->text())};
    } catch (const text::ConvertError& error) {
        ui::Messages::error(error.message());
        return std::nullopt;
    }
    // The checks run in order and stop at the first one that fails: with a highest line of 40, "0"
    // to "50" gets only the zero message, not the one for exceeding the highest line.
    if (range.first < 1 || range.last < 1) {
        ui::Messages::error(QStringLiteral("行に 0 は指定できません。"));
        return std::nullopt;
    }
    // `highestLine_` is the line count given in the request, for example 40, so "3" to "41" is
    // refused with the warning.
    if (range.first > highestLine_ || range.last > highestLine_) {
        ui::Messages::warning(QStringLiteral("指定範囲が明細の最大行を超えています。"));
        return std::nullopt;
    }
    // The order is checked only after both bounds are known to be valid, so "5" to "3" is refused
    // here.
    if (range.last < range.first) {
        ui::Messages::warning(QStringLiteral("開始行が終了行より大きい。"));
        return std::nullopt;
    }
    return range;
}

} // namespace rova::editor
