/*
 * Checks a typed code for each coded header field, stores it, shows its words in a neighbouring
 * box and locks or opens the boxes that depend on it. install binds each field in kSetters to its
 * member setter through the field's onSetText hook, and the print title also through onValidate.
 * The destructor clears the same hooks, so no lambda holding this runs after destruction. A tax
 * rate or tax rounding change is queued in unsettled_ with the value it replaced and settled in a
 * step run through hooks_.later, where the user may be asked and a refusal puts the old values
 * back.
 */
#include "features/editor/cover/covercoderules.h"
#include "model/schema/fieldnames.h"

#include "features/editor/cover/covercodetexts.h"
#include "features/editor/cover/heldvalue.h"
#include "features/editor/posting/linepostingstate.h"
#include "model/schema/coverfieldspecs.h"
#include "platform/db/abort.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/text/numberparse.h"
#include "platform/ui/messages.h"

#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace rova::editor {

namespace {

// Never returns, so a setter that calls it has not yet touched its field and the old value stays.
[[noreturn]] void refuse(const QString& text)
{
    ui::Messages::warning(text);
    throw db::Abort();
}

/// A code of one digit from 1 to `last`; anything else is refused with `message`.
int acceptCode(const QString& text, int last, const char* message)
{
    // Trimmed first, so " 2 " passes; with last 3, "2" gives 2 while "4", "12" and "" are refused.
    // The bound is the character '0' + last, so last must be a single digit.
    const QString code = text.trimmed();
    if (code.size() != 1 || code.front() < u'1' || code.front() > QChar(u'0' + last))
        refuse(QString::fromUtf8(message));
    return code.front().unicode() - u'0';
}

/// The tax rates a header takes, "1 から 100".
QString taxRateRange()
{
    // Built from the schema's constants, so the message follows the range isTaxRate checks.
    return QStringLiteral("%1 から %2")
        .arg(model::schema::kTaxRateLeast)
        .arg(model::schema::kTaxRateMost);
}

bool isTaxRate(int rate)
{
    return rate >= model::schema::kTaxRateLeast && rate <= model::schema::kTaxRateMost;
}

/// A rate typed: a whole number in the header's range, else refused.
int typedTaxRate(const QString& typed)
{
    // A text that yields no number and a number outside the range meet the same refusal.
    const std::optional<int> rate = text::TryStrToInt(typed);
    if (!rate || !isTaxRate(*rate))
        refuse(
            QStringLiteral("\r\n消費税率は %1 までの整数で入力してください").arg(taxRateRange()));
    return *rate;
}

/// 初期設定's rate, for a box left empty; one an earlier version stored past the range, or none,
/// is refused with a pointer to where it is mended.
int settingsTaxRate(std::optional<int> rate)
{
    // Appended to both refusals, which differ only in saying whether the rate is missing or out of
    // range.
    const QString mend = QStringLiteral("消費税率を入力するか、初期設定で直してください");
    if (!rate)
        refuse(QStringLiteral("\r\n初期設定に消費税率がありません。") + mend);
    if (!isTaxRate(*rate))
        refuse(QStringLiteral("\r\n初期設定の消費税率 %1 は %2 の範囲にありません。")
                   .arg(*rate)
                   .arg(taxRateRange())
            + mend);
    return *rate;
}

} // namespace

// Holds references, so both tables and the key state must outlive this object.
CoverCodeRules::CoverCodeRules(
    db::Table& header, db::Table& conditionNames, const LinePostingState& keys, Hooks hooks)
    : header_(header)
    , conditionNames_(conditionNames)
    , keys_(keys)
    , hooks_(std::move(hooks))
{
}

namespace {

using Setter = void (CoverCodeRules::*)(db::Field&, const QString&);
// install and the destructor walk this same table, so a field added here is both bound and
// unbound.
const std::pair<const char*, Setter> kSetters[] = {
    {fld::fHasu, &CoverCodeRules::setRounding},
    {fld::fZHasu, &CoverCodeRules::setTaxRounding},
    {fld::fKeiCD, &CoverCodeRules::setHonorific},
    {fld::fPHyo, &CoverCodeRules::setPrintTitle},
    {fld::fZSyori, &CoverCodeRules::setTaxMode},
    {fld::fZRitsu, &CoverCodeRules::setTaxRate},
    {fld::fTanKu, &CoverCodeRules::setPriceBasis},
};

} // namespace

CoverCodeRules::~CoverCodeRules()
{
    // findField is checked for null, so a field missing at teardown is skipped.
    for (const auto& [name, setter] : kSetters) {
        if (db::Field* field = header_.findField(QLatin1String(name)))
            field->events().onSetText = nullptr;
    }
    // The print title's onValidate is set apart from kSetters, so it is cleared apart as well.
    if (db::Field* title = header_.findField(QLatin1String(fld::fPHyo)))
        title->events().onValidate = nullptr;
}

void CoverCodeRules::install()
{
    // The member pointer is captured by value, so each field's lambda calls its own setter on this
    // object.
    for (const auto& entry : kSetters) {
        const Setter setter = entry.second;
        header_.field(entry.first).events().onSetText =
            [this, setter](db::Field& field, const QString& text) { (this->*setter)(field, text); };
    }
    header_.field(fld::fPHyo).events().onValidate
        = [this](db::Field& field) { askConditionNames(field); };
}

// ---- helpers ----

void CoverCodeRules::editHeader()
{
    if (!header_.isEditing())
        header_.edit();
}

void CoverCodeRules::showWords(const char* boxName, const QString& words)
{
    // With no such box the words are simply not shown.
    if (QLineEdit* box = hooks_.box(boxName))
        box->setText(words);
}

void CoverCodeRules::lockBox(const char* name, bool locked)
{
    QLineEdit* box = hooks_.box(name);
    if (!box)
        return;
    box->setReadOnly(locked);
    // A locked box keeps ClickFocus, so a click still reaches it while Tab passes over it.
    box->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
}

void CoverCodeRules::moveFocusForward(const char* name)
{
    // Shift+Tab arrives as Backtab.
    if (keys_.lastKey != qint16(Qt::Key_Tab))
        return;
    // Deferred so the focus moves after the current input is handled; the box is looked up again
    // when the step runs.
    hooks_.later([this, name] {
        if (QLineEdit* box = hooks_.box(name))
            box->setFocus(Qt::TabFocusReason);
    });
}

// ---- roundings, honorific, price basis ----

void CoverCodeRules::setRounding(db::Field& field, const QString& text)
{
    const int code = acceptCode(text, 3, "\r\n端数入力の誤り");
    editHeader();
    field.setAsInteger(code);
    showWords("EditTanHa", RoundingText(QString::number(code)).value_or(QString()));
}

void CoverCodeRules::setTaxRounding(db::Field& field, const QString& text)
{
    const int code = acceptCode(text, 3, "\r\n端数入力の誤り");
    // Taken before editHeader and the write, so taxSettingChanged can tell whether the stored
    // value really changed.
    const db::Value before = field.value();
    editHeader();
    field.setAsString(QString::number(code));
    showWords("EditHaName", RoundingText(QString::number(code)).value_or(QString()));
    taxSettingChanged(field, before);
}

void CoverCodeRules::setHonorific(db::Field& field, const QString& text)
{
    // Indexed by code - 1: code 2 gives the second entry. Code 4 has no entry; it opens EditKeisyo
    // for free text.
    static const char* const kHonorifics[] = {"御中", "様", "殿"};
    const int code = acceptCode(text, 4, "\r\n敬称コードの誤り");
    editHeader();
    field.setAsString(QString::number(code));
    // Codes 1 to 3 lock the box and overwrite fKeisyo; code 4 opens it and leaves fKeisyo as it
    // was.
    lockBox("EditKeisyo", code != 4);
    if (code != 4)
        header_.field(fld::fKeisyo).setAsString(QString::fromUtf8(kHonorifics[code - 1]));
    moveFocusForward(code == 4 ? "EditKeisyo" : "EditTanRistu");
}

void CoverCodeRules::setPriceBasis(db::Field& field, const QString& text)
{
    // A blank entry counts as 1. A refusal here also puts the focus back on EditTanKu.
    const QString typed = text.trimmed().isEmpty() ? QStringLiteral("1") : text.trimmed();
    const std::optional<int> basis = text::TryStrToInt(typed);
    if (!basis || *basis < 1 || *basis > 3) {
        ui::Messages::warning(QStringLiteral("\r\n単価区分の誤り"));
        if (QLineEdit* box = hooks_.box("EditTanKu"))
            box->setFocus(Qt::OtherFocusReason);
        throw db::Abort();
    }
    field.setAsString(QString::number(*basis));
    showWords("EditTankaMei", PriceSourceText(QString::number(*basis)).value_or(QString()));
}

// ---- print title ----

void CoverCodeRules::setPrintTitle(db::Field& field, const QString& text)
{
    const int title = acceptCode(text, 3, "\r\n印刷表題コードの誤り");
    // A blank or non-numeric stored title reads as 0, the "none before" that printTitleChanged
    // takes.
    const int old = field.asString().trimmed().toInt();
    // Leaving title 2 is refused only while fNyuKu is 0 and fNyukin is nonzero: old 2, new 1,
    // fNyukin 5000 is refused; staying at 2 or fNyukin 0 passes.
    if (title != 2 && old == 2 && header_.field(fld::fNyuKu).asInteger() == 0
        && header_.field(fld::fNyukin).asFloat() != 0)
        refuse(
            QStringLiteral("明細に入金行が入力されています。入金行を削除してから印刷表題を変更して"
                           "ください。"));
    editHeader();
    field.setAsString(QString::number(title));
    // Title 3 opens EditHyodai and keeps fHyodai as it was; 1 and 2 lock it and write their fixed
    // title.
    lockBox("EditHyodai", title != 3);
    if (title == 1)
        header_.field(fld::fHyodai).setAsString(QStringLiteral("御見積書"));
    else if (title == 2)
        header_.field(fld::fHyodai).setAsString(QStringLiteral("御請求書"));
    moveFocusForward(title == 3 ? "EditHyodai" : "EditKouMei");
    hooks_.printTitleChanged(old, title);
}

void CoverCodeRules::askConditionNames(db::Field& field)
{
    // Any answer but Ok returns without throwing, so the validation passes and the condition names
    // stay.
    if (ui::Messages::confirm(
            QStringLiteral("\r\n条件名を変更しますか？"), ui::MsgButtons::OkCancel)
        != ui::MsgResult::Ok)
        return;
    editHeader();
    if (!conditionNames_.active())
        conditionNames_.open();
    // The master is opened on first use; the key is the stored title as a number, and no matching
    // record leaves the names as they were.
    if (!conditionNames_.findKey({field.asString().trimmed().toInt()}))
        return;
    for (int n = 1; n <= 6; ++n)
        header_.field(fld::numbered(fld::fJyo, n))
            .setAsString(conditionNames_.field(fld::numbered(fld::fMei, n)).asString());
}

// ---- tax ----

void CoverCodeRules::setTaxMode(db::Field& field, const QString& text)
{
    const int mode = acceptCode(text, 3, "\r\n消費税処理区分の誤り");
    // A tax line would be taxed again by the computed tax, also one that holds no tax yet.
    if (mode == 1 && (header_.field(fld::fZei).asFloat() != 0 || hooks_.hasTaxLines()))
        refuse(QStringLiteral("明細に消費税が入力されています。自動計算設定できません"));
    const QString oldText = field.asString().trimmed();
    // A blank old mode counts as 3, so typing 3 into a header without a mode asks nothing.
    const int old = oldText.isEmpty() ? 3 : oldText.toInt();
    editHeader();
    field.setAsString(QString::number(mode));
    showWords("EditZei", TaxModeText(QString::number(mode)).value_or(QString()));
    hooks_.taxModeChanged(mode);
    // Asked only when the mode becomes 3 from another mode and fKin is nonzero, after the typed
    // value is stored.
    if (mode == 3 && old != 3 && header_.field(fld::fKin).asFloat() != 0)
        hooks_.later([this] { askRecalcForIncludedPrices(); });
}

void CoverCodeRules::askRecalcForIncludedPrices()
{
    const QString question
        = QStringLiteral("\r\n見積書を再計算して税込単価、税込金額を設定しますか？");
    if (ui::Messages::show(ui::MsgKind::Information, question, ui::MsgButtons::YesNo)
        != ui::MsgResult::Yes)
        return;
    hooks_.setTaxIncludedPrices();
}

// The rate is a whole number in the header's range; an empty one is the settings' rate.
void CoverCodeRules::setTaxRate(db::Field& field, const QString& text)
{
    const QString typed = text.trimmed();
    // An empty entry takes the settings' rate, which is range-checked as well.
    const int rate
        = typed.isEmpty() ? settingsTaxRate(hooks_.defaultTaxRate()) : typedTaxRate(typed);
    const db::Value before = field.value();
    editHeader();
    field.setAsInteger(rate);
    taxSettingChanged(field, before);
}

void CoverCodeRules::taxSettingChanged(const db::Field& setting, const db::Value& before)
{
    const QString name = setting.fieldName();
    // An entry already queued keeps its first before value: rate 10 typed as 8 queues 10; typing
    // 12 before the step runs returns here and 10 stays queued.
    const bool waiting = std::any_of(unsettled_.begin(), unsettled_.end(),
        [&name](const TaxSettingBefore& unsettled) { return unsettled.field == name; });
    if (waiting)
        return; // its value before is the one the lines are settled at
    if (setting.value() == before)
        return;
    unsettled_.push_back({name, before});
    // Each queued entry schedules a settle; the first drains the queue and any later one returns
    // at the empty check.
    hooks_.later([this] { settleTaxSettings(); });
}

void CoverCodeRules::settleTaxSettings()
{
    const std::vector<TaxSettingBefore> before = takeChangedTaxSettings();
    if (before.empty())
        return;
    // A refusal puts the old values back, so the header is not left at a new setting with lines at
    // the old one.
    if (!recalculationAgreed()) {
        putBack(before);
        return;
    }
    hooks_.settleAtTaxSettings(before);
}

// A setting typed back, or given back by an undo, meanwhile is settled already.
std::vector<TaxSettingBefore> CoverCodeRules::takeChangedTaxSettings()
{
    std::vector<TaxSettingBefore> changed;
    // std::exchange empties unsettled_ first, so a change made while settling starts a fresh
    // queue. An entry back at its before value is dropped: 10 to 8 and back to 10 settles nothing.
    for (TaxSettingBefore& unsettled : std::exchange(unsettled_, {})) {
        if (header_.field(unsettled.field).value() != unsettled.value)
            changed.push_back(std::move(unsettled));
    }
    return changed;
}

bool CoverCodeRules::recalculationAgreed()
{
    // Only mode 2 with a tax line asks; in every other case the recalculation goes ahead.
    if (header_.field(fld::fZSyori).asString().trimmed() != QLatin1String("2")
        || !hooks_.hasTaxLines())
        return true;
    const QString question = QStringLiteral(
        "この見積書は消費税行を含んでいます。新しい消費税の設定で見積書を再計算しますか？");
    return ui::Messages::confirm(question, ui::MsgButtons::OkCancel) == ui::MsgResult::Ok;
}

void CoverCodeRules::putBack(const std::vector<TaxSettingBefore>& before)
{
    // Whether the header was posted is noted before editHeader, and it is posted again afterwards
    // so it is left as the user had it.
    const bool posted = !header_.isEditing();
    editHeader();
    for (const TaxSettingBefore& setting : before)
        giveBackHeldValue(header_.field(setting.field), setting.value);
    if (posted)
        header_.post();
}

} // namespace rova::editor
