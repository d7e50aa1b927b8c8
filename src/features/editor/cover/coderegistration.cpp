/*
 * Inserts master rows for the header's customer, person and group codes that carry a registration
 * request, in that order. For each code, registerCode appends a row, lets the matching fill method
 * copy header values into it, and posts it. A key violation becomes a warning shown after commit.
 * The request tag on a code field is cleared only when the enclosing transaction commits.
 */
#include "features/editor/cover/coderegistration.h"
#include "model/schema/fieldnames.h"

#include "platform/db/databaseerror.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "platform/ui/messages.h"

namespace rova::editor {

namespace {

/// Customer field ← header field, for a new customer.
const std::pair<const char*, const char*> kCustomerFromHeader[] = {
    {fld::fTei1, fld::fTei1},
    {fld::fTei2, fld::fTei2},
    {fld::fTRitsu, fld::fTRitsu},
    {fld::fAdd1, fld::fTAdd1},
    {fld::fAdd2, fld::fTAdd2},
    {fld::fTel1, fld::fTTel1},
    {fld::fTel2, fld::fTTel2},
    {fld::fYubin, fld::fTYubin},
};

} // namespace

CodeRegistration::CodeRegistration(db::Table& header, Masters masters)
    : header_(header)
    , masters_(masters)
{
}

void CodeRegistration::registerNewCodes()
{
    registerCode(
        header_.field(fld::fTeiCD), masters_.customers, "提出先", [this] { fillCustomer(); });
    registerCode(header_.field(fld::fTanCD), masters_.persons, "担当者", [this] { fillPerson(); });
    registerCode(header_.field(fld::fGrpCD), masters_.groups, "グループ", [this] { fillGroup(); });
}

void CodeRegistration::registerCode(
    db::Field& code, db::Table& master, const char* what, const std::function<void()>& fill)
{
    // Tag 1 marks a requested registration; any other tag skips the code.
    if (code.tag() != 1)
        return;
    if (!master.active())
        master.open();
    master.append();
    try {
        fill();
        master.post();
    } catch (const db::KeyViolation&) {
        master.cancel();
        // Said once the header is stored: no box waits while the masters are locked.
        const QString taken = QStringLiteral("他のﾕｰｻﾞｰが先に%1ｺｰﾄﾞ %2 を登録しています")
                                  .arg(QString::fromUtf8(what), code.asString().trimmed());
        db::Transaction::whenCommitted([taken] { ui::Messages::warning(taken); });
    } catch (...) {
        master.cancel();
        throw;
    }
    // Reached after success and after a key violation alike, so either outcome clears the request
    // at commit. The lambda holds the field by reference, so the field must still exist when the
    // commit runs it.
    db::Transaction::whenCommitted([&code] { code.setTag(0); });
}

// The rate and rounding are the header's; a new customer belongs to no group.
void CodeRegistration::fillCustomer()
{
    db::Table& customers = masters_.customers;
    customers.field(fld::fTeiCD).setAsString(header_.field(fld::fTeiCD).asString().trimmed());
    // The table pairs each customer field with its header field, as in fAdd1 taking fTAdd1.
    for (const auto& [customerField, headerField] : kCustomerFromHeader)
        customers.field(customerField).setValue(header_.field(headerField).value());
    const int rounding = header_.field(fld::fHasu).asInteger();
    // A rounding value outside 1 to 3 leaves the customer's fHasu as the append left it.
    if (rounding >= 1 && rounding <= 3)
        customers.field(fld::fHasu).setAsInteger(rounding);
    customers.field(fld::fCD2).setAsInteger(0);
}

void CodeRegistration::fillPerson()
{
    db::Table& persons = masters_.persons;
    persons.field(fld::fTanCD).setAsString(header_.field(fld::fTanCD).asString().trimmed());
    persons.field(fld::fTMei).setValue(header_.field(fld::fTMei).value());
}

void CodeRegistration::fillGroup()
{
    db::Table& groups = masters_.groups;
    groups.field(fld::fCD).setAsInteger(header_.field(fld::fGrpCD).asInteger());
    groups.field(fld::fMei).setValue(header_.field(fld::fGrpMei).value());
}

} // namespace rova::editor
