/*
 * Adds a new-code edit and a renumber check box below CodeRangeDialog's range fields. On an
 * accepted range it parses the new code and has ItemCodeChange check the request. If the check
 * refuses, the reason is shown and focus moves to the edit concerned; otherwise the change runs
 * and its result is kept in lastMoved_. Nothing changes until check reports None.
 */
#include "features/masters/edits/codechangedialog.h"

#include "controls/formbuilder.h"
#include "platform/text/converterror.h"
#include "platform/text/numberparse.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

constexpr int kCodeLength = 5;

} // namespace

CodeChangeDialog::CodeChangeDialog(db::Session& itemsSession, const formats::ItemWorkFiles& files,
    int classification, QWidget* owner)
    : CodeRangeDialog(classification, owner, "FrmHani3", u"品名ｺｰﾄﾞ変更"_s)
    , session_(itemsSession)
    , files_(files)
{
    // A builder without a caption only adds widgets to the form the base constructor set up.
    const controls::FormBuilder form(this);
    newCode_ = form.make<QLineEdit>("eNewHin");
    // Only the length is limited; the text is checked as a number when the range is accepted.
    newCode_->setMaxLength(kCodeLength);
    renumber_ = form.make<QCheckBox>("cReNum", u"ｺｰﾄﾞを振り直す"_s);
    QLabel* caption = form.label("Label3", u"新ｺｰﾄﾞ"_s);
    body().addLayout(form.row({caption, newCode_, renumber_, controls::stretch}));
    // Called after the new row is added, so the fitted size includes it.
    fitSize();
}

void CodeChangeDialog::rangeAccepted(model::ItemCodeRange range)
{
    // newFirst starts at 0 and is replaced by the parsed code below.
    CodeChangeRequest request{range.first, range.last, 0, renumber_->isChecked()};
    try {
        // An empty or non-numeric code throws; the message is shown and the dialog stays open.
        request.newFirst = text::StrToInt(newCode_->text());
    } catch (const text::ConvertError& error) {
        ui::Messages::error(u"\r\n"_s + error.message());
        return;
    }
    ItemCodeChange change(session_, files_);
    // The check runs before the busy cursor, so a refusal leaves every item unchanged.
    if (const CodeChangeRefusal refusal = change.check(request);
        refusal != CodeChangeRefusal::None) {
        refuse(refusal);
        return;
    }
    const ui::BusyCursor busy;
    lastMoved_ = change.run(request);
    accept();
}

void CodeChangeDialog::refuse(CodeChangeRefusal refusal)
{
    switch (refusal) {
    case CodeChangeRefusal::DifferentClassifications:
        ui::Messages::error(u"\r\n開始と終了の品名ﾏｽﾀは同じ分類でなければなりません"_s);
        firstEdit().setFocus();
        break;
    case CodeChangeRefusal::NewCodeOutside:
        ui::Messages::error(u"\r\n新ｺｰﾄﾞは 1001 から 90999 の範囲で入力して下さい"_s);
        newCode_->setFocus();
        break;
    case CodeChangeRefusal::NoFirstItem:
        ui::Messages::error(u"\r\n開始品ｺｰﾄﾞが存在しません"_s);
        firstEdit().setFocus();
        break;
    case CodeChangeRefusal::NoNewClassification:
        ui::Messages::error(u"\r\n新ｺｰﾄﾞの分類が存在しません"_s);
        newCode_->setFocus();
        break;
    // The two warnings leave focus where it was.
    case CodeChangeRefusal::TargetOutsideClassification:
        ui::Messages::warning(u"\r\n変更後の品ｺｰﾄﾞが同じ分類内に収まりません"_s);
        break;
    case CodeChangeRefusal::TargetTaken:
        ui::Messages::warning(u"\r\n変更後の品ｺｰﾄﾞと同じ品名ﾏｽﾀが存在します"_s);
        break;
    // None is already handled by the caller; it shows nothing.
    case CodeChangeRefusal::None:
        break;
    }
}

} // namespace rova::masters
