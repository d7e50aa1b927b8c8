/*
 * Builds and checks the code-range dialog. The constructor lays out two digit-only code edits, an
 * empty body column for derived dialogs and OK/Cancel, with OK wired to confirm() rather than to
 * closing. confirm() parses both codes, refuses any outside the classification's codes or given in
 * reverse order, stores the range and passes it to the virtual rangeAccepted(), which here simply
 * accepts. ask() runs a modal instance and returns the stored range. presetFromSelection() derives
 * the starting codes from a list of selected codes.
 */
#include "features/masters/edits/coderangedialog.h"

#include "controls/digitkeyfilter.h"
#include "controls/formbuilder.h"
#include "platform/text/converterror.h"
#include "platform/text/numberparse.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

} // namespace

// The public dialog takes the component name "FrmHani2" and its own title; derived dialogs pass
// theirs through the protected constructor.
CodeRangeDialog::CodeRangeDialog(int classification, QWidget* owner)
    : CodeRangeDialog(classification, owner, "FrmHani2", u"範囲指定"_s)
{
}

CodeRangeDialog::CodeRangeDialog(
    int classification, QWidget* owner, const char* name, const QString& caption)
    : QDialog(owner)
    , classification_(classification)
{
    const controls::FormBuilder form(this, name, caption);
    first_ = form.make<QLineEdit>("eStrHin");
    last_ = form.make<QLineEdit>("eEndHin");
    controls::DigitKeyFilter::install(*first_, controls::kItemCodeDigits);
    controls::DigitKeyFilter::install(*last_, controls::kItemCodeDigits);
    // OK runs confirm() instead of accept(), so the dialog closes only once every check has
    // passed.
    const auto buttons = form.okCancel("BtOK", "BtCancel", [this] { confirm(); });
    auto* layout = new QVBoxLayout(this);
    QLabel* codeCaption = form.label("Label1", u"品ｺｰﾄﾞ"_s);
    QLabel* through = form.label("Label2", u"～"_s);
    layout->addLayout(form.row({codeCaption, first_, through, last_}));
    // The body stays empty here; a derived dialog adds its controls to it and must call fitSize()
    // again afterwards.
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    // The size is fixed to the current size hint, so anything added to body() later is cut off
    // until fitSize() runs again.
    fitSize();
}

void CodeRangeDialog::fitSize()
{
    setFixedSize(sizeHint());
}

void CodeRangeDialog::preset(int first, int last)
{
    first_->setText(QString::number(first));
    last_->setText(QString::number(last));
}

std::optional<model::ItemCodeRange> CodeRangeDialog::ask(
    int classification, QWidget* owner, std::optional<model::ItemCodeRange> presetRange)
{
    CodeRangeDialog dialog(classification, owner);
    if (presetRange)
        dialog.preset(presetRange->first, presetRange->last);
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return std::nullopt;
    // range() returns what confirm() stored just before accepting, so it is only meaningful after
    // Accepted.
    return dialog.range();
}

model::ItemCodeRange CodeRangeDialog::presetFromSelection(const QList<int>& codes)
{
    // An empty selection yields a default ItemCodeRange.
    if (codes.isEmpty())
        return {};
    const auto [lowest, highest] = std::minmax_element(codes.cbegin(), codes.cend());
    model::ItemCodeRange range{*lowest, *highest};
    // Both ends are compared by classification; if they differ, the last code becomes the end of
    // the first code's classification block, so the preset never spans classifications.
    if (model::classificationOf(range.last) != model::classificationOf(range.first))
        range.last = model::classificationBlock(model::classificationOf(range.first)).last;
    return range;
}

void CodeRangeDialog::confirm()
{
    int first = 0;
    int last = 0;
    try {
        // StrToInt throws ConvertError on text that is not a number, such as an empty edit; its
        // message is shown and the dialog stays open with nothing stored.
        first = text::StrToInt(first_->text());
        last = text::StrToInt(last_->text());
    } catch (const text::ConvertError& error) {
        ui::Messages::error(u"\r\n"_s + error.message());
        return;
    }
    // The || short-circuits, so when both codes are outside, only the first code's warning is
    // shown.
    if (refuseOutside(first, first_, "開始") || refuseOutside(last, last_, "終了"))
        return;
    if (last < first) {
        ui::Messages::warning(u"\r\n開始品ｺｰﾄﾞが終了品ｺｰﾄﾞより大きい"_s);
        first_->setFocus();
        return;
    }
    // Stored before rangeAccepted() runs, so range() is already valid inside an override and for
    // callers after accept().
    range_ = {first, last};
    rangeAccepted(range_);
}

void CodeRangeDialog::rangeAccepted(model::ItemCodeRange)
{
    accept();
}

bool CodeRangeDialog::refuseOutside(int code, QLineEdit* edit, const char* which)
{
    const model::ItemCodeRange allowed = model::itemCodeRange(classification_);
    if (allowed.contains(code))
        return false;
    ui::Messages::warning(u"\r\n"_s + QString::fromUtf8(which) + u"品ｺｰﾄﾞは "_s
        + QString::number(allowed.first) + u" から "_s + QString::number(allowed.last)
        + u" までの値が許されます"_s);
    // The focus goes to the edit that failed so the user can correct that code directly.
    edit->setFocus();
    return true;
}

} // namespace rova::masters
