#include "features/editor/grid/linecodeinput.h"
#include "model/schema/fieldnames.h"

#include "features/editor/grid/editorinputguides.h"
#include "features/editor/grid/linecellcontext.h"
#include "features/editor/grid/linecellrules.h"
#include "features/editor/posting/linepostingstate.h"
#include "model/engine/decimaltext.h"
#include "model/engine/linekind.h"
#include "platform/abort.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/tableopenscope.h"

namespace rova::editor {

namespace {

/// Codes from this one on are no item codes.
constexpr int FirstInvalidCode = 91005;
constexpr int LastClassification = 90;
constexpr int ItemCodesPerClassification = 1000;
constexpr int MaxCodeDigits = 5;

enum Mode { WorkItemNumber = 0, ItemCode = 1, ItemCodeFromGuide = 2 };

void assignCode(db::Field& field, int code)
{
    field.setAsString(QString::number(code));
}

} // namespace

LineCodeInput::LineCodeInput(LineCellContext& context, LineCellMasters& masters)
    : context_(context)
    , masters_(masters)
{
}

void LineCodeInput::refuse(bool error, const char* text) const
{
    refuse(error, QString::fromUtf8(text));
}

void LineCodeInput::refuse(bool error, const QString& text) const
{
    context_.refuse(error ? ui::MsgKind::Error : ui::MsgKind::Warning, text);
}

void LineCodeInput::setText(db::Field& field, const QString& text)
{
    context_.clearRefusal();
    if (text.isEmpty())
        return;
    if (!LineCellRules::isDigits(text)) {
        search(field, text);
        return;
    }
    if (text.size() > MaxCodeDigits) {
        refuse(false, "\r\n5桁以内で入力してください");
        return;
    }
    const int code = text.toInt();
    context_.state().stayColumn = 0;
    if (context_.state().codeEntryMode == WorkItemNumber && code > ItemCodesPerClassification)
        context_.state().codeEntryMode = ItemCode;
    if (context_.state().codeEntryMode == WorkItemNumber)
        workItemNumber(field, code);
    else
        itemCode(field, code);
}

// An item number (or part of a name) is looked for in the material guide; one exact hit is
// taken at once, otherwise the user picks the item there.
void LineCodeInput::search(db::Field& field, const QString& text)
{
    context_.state().codeEntryMode = ItemCodeFromGuide;
    const std::optional<int> found = context_.hooks().searchItemNumber
        ? context_.hooks().searchItemNumber(text)
        : std::nullopt;
    if (!found) {
        holdInGuide(PickedItemGuide);
        return;
    }
    assignCode(field, *found);
    LineCellContext::call(context_.hooks().showItemInGuide, *found);
}

// The cursor stays in the code cell while the user works in the material guide.
void LineCodeInput::holdInGuide(int guide)
{
    context_.state().stayColumn = context_.currentColumn();
    LineCellContext::call(context_.hooks().showInputGuide, guide);
}

void LineCodeInput::workItemNumber(db::Field& field, int number)
{
    if (!model::isReferenceCode(number)) {
        refuse(false, "\r\n項目番号は 1～999 の範囲で入力してください");
        return;
    }
    if (workItemInUse(number)) {
        refuse(false, "項目番号がすでに使用されています");
        return;
    }
    assignCode(field, number);
}

// A work item hangs in the tree when a line refers to it or its parent exists; a new number
// or a detached work item may be taken.
bool LineCodeInput::workItemInUse(int number)
{
    db::Table& items = context_.workItems();
    const QString key = context_.header().field(fld::fMisNo).asString();
    if (!items.findKey({key, number}))
        return false;
    if (items.field(fld::fFLG).asInteger() == 1)
        return true;
    return items.findKey({key, items.field(fld::fOKouNo).asInteger()});
}

void LineCodeInput::itemCode(db::Field& field, int code)
{
    if (code > LastClassification && code <= ItemCodesPerClassification) {
        refuse(true, "\r\n品種分類は1～90の範囲で入力してください");
        return;
    }
    if (code == 0) {
        refuse(true, "\r\n品名ｺｰﾄﾞ又は品種分類を入力してください");
        return;
    }
    if (code <= LastClassification) {
        classification(code);
        return;
    }
    if (code >= FirstInvalidCode) {
        refuse(true, "\r\n品名ｺｰﾄﾞは 1001 ～ 90999 の範囲で入力してください");
        return;
    }
    if (!specialLineAllowed(code))
        return;
    if (code < model::SpecialItemTitle)
        checkClassificationExists(code);
    context_.state().codeEntryMode = ItemCodeFromGuide;
    assignCode(field, code);
}

// 1 to 90 opens a classification in the material guide. A number no classification has would
// show nothing there; most often it is a work-item number typed without switching to work
// items first, so it is refused with the way to enter one.
void LineCodeInput::classification(int code)
{
    if (!classificationExists(code)) {
        refuse(false,
            QStringLiteral("\r\n分類 '%1' がありません。項目番号は HOMEキー又はＦ８ で切り替えて"
                           "から入力してください")
                .arg(code));
        return;
    }
    LineCellContext::call(context_.hooks().showClassificationInGuide, code);
    context_.state().codeEntryMode = ItemCodeFromGuide;
    holdInGuide(PickedItemGuide);
}

bool LineCodeInput::classificationExists(int classification)
{
    db::TableOpenScope open(masters_.classifications);
    return masters_.classifications.findKey({classification});
}

// Tax lines need the tax mode "entered as lines", payment lines an invoice whose payments are
// entered as lines.
bool LineCodeInput::specialLineAllowed(int code) const
{
    if (code == model::SpecialTax && context_.taxMode() != model::TaxMode::NotComputed) {
        refuse(
            false, "\r\n消費税行は消費税区分で”自動計算しない”を選択した場合のみ、入力できます。");
        return false;
    }
    if (code != model::SpecialPayment)
        return true;
    if (context_.header().field(fld::fPHyo).asString() != QLatin1String("2")) {
        refuse(false, "\r\n入金行は表紙の”印刷表題”が請求書の場合のみ、入力できます。");
        return false;
    }
    if (context_.header().field(fld::fNyuKu).asInteger() != 0) {
        refuse(false,
            "\r\n入金額が入力されています。明細で入金行を入力するには表紙の”請求項目”で入金入"
            "力区分を変更して下さい。");
        return false;
    }
    return true;
}

void LineCodeInput::checkClassificationExists(int code)
{
    const int classification = code / ItemCodesPerClassification;
    if (!classificationExists(classification)) {
        const QString n = QString::number(classification);
        ui::Messages::warning(QStringLiteral("このコードが属する分類 '") + n
            + QStringLiteral("' がありません。分類 '") + n + QStringLiteral("' を先に登録してください"));
        throw Abort();
    }
    db::TableOpenScope open(masters_.items);
    if (masters_.items.findKey({code}))
        LineCellContext::call(context_.hooks().showItemInGuide, code);
}

} // namespace rova::editor
