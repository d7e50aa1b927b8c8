/*
 * Checks the customer, person and group codes typed into the header against their master tables,
 * through validation handlers that install() binds to the three code fields. A found code copies
 * the master's values into the header and calls the codeFound hook. An empty customer code clears
 * the customer fields, and a code that is not a whole number, or is 0, leaves the header as it is.
 * An unknown code asks the user, and the answer is stored as the code field's tag. The handlers
 * capture this, so install() runs after construction, and each master is opened on first use and
 * left open.
 */
#include "features/editor/cover/coverlookups.h"
#include "model/schema/fieldnames.h"

#include "features/editor/cover/coverboxes.h"
#include "features/editor/cover/covercodetexts.h"
#include "platform/db/detachhandlers.h"
#include "platform/db/table.h"
#include "platform/ui/messages.h"

#include <optional>

namespace rova::editor {

namespace {

// Cleared by an empty customer code; fTRitsu and fGrpCD are copied from a customer but are not in
// this list, so an emptied code leaves them as they were.
const char* const kCustomerFields[]
    = {fld::fTei1, fld::fTei2, fld::fTAdd1, fld::fTAdd2, fld::fTTel1, fld::fTTel2, fld::fTYubin};

/// Header field ← customer field, copied when a customer code is found.
const std::pair<const char*, const char*> kCustomerCopy[] = {
    {fld::fTei1, fld::fTei1},
    {fld::fTei2, fld::fTei2},
    {fld::fTAdd1, fld::fAdd1},
    {fld::fTAdd2, fld::fAdd2},
    {fld::fTTel1, fld::fTel1},
    {fld::fTTel2, fld::fTel2},
    {fld::fTYubin, fld::fYubin},
    {fld::fTRitsu, fld::fTRitsu},
    {fld::fGrpCD, fld::fCD2},
};

/// A code typed as text, as the number its master is keyed on; nothing for a text that is
/// no whole number.
std::optional<int> codeNumber(const QString& code)
{
    bool numeric = false;
    // Trimmed first, so " 12 " gives 12, while "12a" or an empty text fails toInt and gives
    // nothing.
    const int value = code.trimmed().toInt(&numeric);
    return numeric ? std::optional<int>(value) : std::nullopt;
}

void openMaster(db::Table& master)
{
    if (!master.active())
        master.open();
}

} // namespace

CoverLookups::CoverLookups(
    db::Table& header, db::Table& customers, db::Table& persons, db::Table& groups, Hooks hooks)
    : header_(header)
    , customers_(customers)
    , persons_(persons)
    , groups_(groups)
    , hooks_(std::move(hooks))
{
}

void CoverLookups::install()
{
    header_.field(fld::fTeiCD).events().onValidate
        = [this](db::Field& code) { lookUpCustomer(code); };
    header_.field(fld::fTanCD).events().onValidate
        = [this](db::Field& code) { lookUpPerson(code); };
    header_.field(fld::fGrpCD).events().onValidate = [this](db::Field& code) { lookUpGroup(code); };
}

void CoverLookups::lookUpCustomer(db::Field& code)
{
    // Reset before anything else, so a "register" answer given for an earlier code does not
    // outlive the next validation.
    code.setTag(0);
    const QString text = code.asString();
    if (text.isEmpty()) {
        clearCustomer();
        return;
    }
    const std::optional<int> number = codeNumber(text);
    // A code of 0, or one that is not a number, is neither looked up nor asked about.
    if (!number || *number == 0)
        return;
    openMaster(customers_);
    // On success the master stands on the found record, which copyCustomer reads.
    if (customers_.findKey({*number})) {
        copyCustomer();
        if (hooks_.codeFound)
            hooks_.codeFound(kCustomerList, text);
        return;
    }
    askToRegister(code, "提出先コードがありません！追加登録しますか？");
}

void CoverLookups::lookUpPerson(db::Field& code)
{
    code.setTag(0);
    const QString text = code.asString();
    if (text.isEmpty())
        return;
    const std::optional<int> number = codeNumber(text);
    if (!number || *number == 0)
        return;
    openMaster(persons_);
    if (persons_.findKey({*number})) {
        // Only the person's name is copied.
        header_.field(fld::fTMei).setValue(persons_.field(fld::fTMei).value());
        if (hooks_.codeFound)
            hooks_.codeFound(kPersonList, text);
        return;
    }
    askToRegister(code, "担当者コードがありません！追加登録しますか？");
}

void CoverLookups::lookUpGroup(db::Field& code)
{
    code.setTag(0);
    // showGroupName reads the header's fGrpCD rather than `code`; for the validator bound in
    // install() they are the same field.
    if (!showGroupName())
        askToRegister(code, "グループコードがありません！追加登録しますか？");
}

bool CoverLookups::showGroupName()
{
    const int number = header_.field(fld::fGrpCD).asInteger();
    // Group 0 means no group: the name is emptied and the code counts as found, so no question is
    // asked.
    if (number == 0) {
        header_.field(fld::fGrpMei).clear();
        return true;
    }
    openMaster(groups_);
    // On a miss the previous group name stays in the header.
    if (!groups_.findKey({number}))
        return false;
    header_.field(fld::fGrpMei).setValue(groups_.field(fld::fMei).value());
    return true;
}

void CoverLookups::clearCustomer()
{
    for (const char* name : kCustomerFields)
        header_.field(name).clear();
}

// Name, address, telephone, postcode, rate, rounding (at least 1) and group of the customer
// the master stands on.
void CoverLookups::copyCustomer()
{
    {
        // The customer's group is taken as it is: no question about registering it.
        const db::DetachHandlers quiet(header_.field(fld::fGrpCD).events().onValidate);
        // The detach lasts only for this block, so the group name is refreshed explicitly by the
        // call after it.
        for (const auto& [headerField, customerField] : kCustomerCopy)
            header_.field(headerField).setValue(customers_.field(customerField).value());
    }
    // The result is ignored: a customer's group that the group master lacks leaves the old name
    // and asks nothing.
    showGroupName();
    // A rounding of 0 or less becomes 1; for example 0 gives 1 and 3 stays 3.
    const int rounding = std::max(customers_.field(fld::fHasu).asInteger(), 1);
    header_.field(fld::fHasu).setAsInteger(rounding);
    if (hooks_.showRoundingWords)
        hooks_.showRoundingWords(RoundingText(QString::number(rounding)).value_or(QString()));
}

void CoverLookups::askToRegister(db::Field& code, const char* question)
{
    // Only Yes sets 1; any other answer keeps the 0 set at the start of the lookup.
    if (ui::Messages::confirm(QString::fromUtf8(question)) == ui::MsgResult::Yes)
        code.setTag(1);
}

} // namespace rova::editor
