// The rows the master lists read from their masters.

#include "features/reports/lists/masterlistsources.h"

#include "documents/datamodule.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"

#include <array>
#include <utility>

namespace rova::reports {

namespace {

using Pairs = std::initializer_list<std::pair<const char*, const char*>>;

/// The plain text of each field under its label.
void copyFields(db::Table& record, MasterListRowTexts& texts, Pairs pairs)
{
    // Label names are read as Latin-1. A label already in texts is replaced, since QHash::insert
    // overwrites.
    for (const auto& [label, field] : pairs)
        texts.insert(QString::fromLatin1(label), record.field(field).asString());
}

/// The text of a code 1 to 3 of `names`; empty for any other value.
QString codeText(const db::Table& record, const char* field, const std::array<const char*, 3>& names)
{
    // The value is trimmed before the compare: " 2" gives the second name, while "0", "4" or an
    // empty field give an empty text.
    const QString value = record.field(field).asString().trimmed();
    for (int code = 1; code <= 3; ++code)
        if (value == QString::number(code))
            return QString::fromUtf8(names[std::size_t(code - 1)]);
    return {};
}

QString roundingText(const db::Table& record)
{
    // The rounding code 1 to 3 is read from field fHasu.
    return codeText(record, fld::fHasu, {"四捨五入", "切り捨て", "切り上げ"});
}

/// The name `nameField` of the record whose `keyField` is `code` in `table`; `missing` when
/// the code is empty or names none.
QString lookUp(db::Table& table, const char* keyField, const QString& code, const char* nameField,
    const QString& missing)
{
    // locate moves the cursor of the table passed in, so the fillers look names up through cursors
    // of their own. The code is trimmed both for the empty test and for the search.
    if (code.trimmed().isEmpty() || !table.locate(QString::fromLatin1(keyField), {code.trimmed()}))
        return missing;
    return table.field(nameField).asString();
}

using Filler = MasterTableRows::Filler;

Filler customers()
{
    // Labels are named like their fields. The rounding text goes under fHasuMei, beside the raw
    // code under fHasu.
    return [](db::Table& r, MasterListRowTexts& t) {
        copyFields(r, t,
            {{fld::fTeiCD, fld::fTeiCD}, {fld::fTei1, fld::fTei1}, {fld::fTRitsu, fld::fTRitsu},
                {fld::fHasu, fld::fHasu}, {fld::fTei2, fld::fTei2}});
        t.insert(QStringLiteral("fHasuMei"), roundingText(r));
    };
}

Filler customersB4(documents::DataModule& module)
{
    // The group cursor is opened once, when the filler is made, and shared by every copy of the
    // lambda, so the rows reuse it instead of each opening one.
    std::shared_ptr<db::Table> groups = ownCursorOn(module.TblGrp());
    return [groups](db::Table& r, MasterListRowTexts& t) {
        copyFields(r, t,
            {{"LbCD", fld::fTeiCD}, {"LbMei1", fld::fTei1}, {"LbAdd1", fld::fAdd1},
                {"LbTel1", fld::fTel1}, {"LbTel2", fld::fTel2}, {"LbYubin", fld::fYubin},
                {"LbMei2", fld::fTei2}, {"LbAdd2", fld::fAdd2}, {"LbTRitsu", fld::fTRitsu},
                {"LbPNo", fld::fPNo}});
        t.insert(QStringLiteral("LbHasu"), roundingText(r));
        // Group code 0 counts as none; lookUp then returns a single space, the same as for a code
        // that no group has.
        const QString group = r.field(fld::fCD2).asInteger() == 0
            ? QString()
            : r.field(fld::fCD2).asString();
        t.insert(QStringLiteral("LbGMei"),
            lookUp(*groups, fld::fCD, group, fld::fMei, QStringLiteral(" ")));
    };
}

Filler compoundFormulas()
{
    return [](db::Table& r, MasterListRowTexts& t) {
        copyFields(r, t,
            {{"LbCD", fld::fCD}, {"LbMei", fld::fMei}, {"LbSiki1", fld::fSiki1},
                {"LbMaru1", fld::fMaru1}, {"LbSiki2", fld::fSiki2}, {"LbMaru2", fld::fMaru2}});
    };
}

Filler calcFormulas()
{
    return [](db::Table& r, MasterListRowTexts& t) {
        copyFields(r, t,
            {{"LbCD1", fld::fCD1}, {"LbCD2", fld::fCD2}, {"LbMei", fld::fMei},
                {"LbHSyuS", fld::fHSyuS}, {"LbHSyuE", fld::fHSyuE}, {"LbHinS1", fld::fHinS1},
                {"LbHinE1", fld::fHinE1}, {"LbHinS2", fld::fHinS2}, {"LbHinE2", fld::fHinE2},
                {"LbSiki1", fld::fSiki1}, {"LbMaru1", fld::fMaru1}, {"LbSiki2", fld::fSiki2},
                {"LbMaru2", fld::fMaru2}});
        // The two coded fields print their names for codes 1 to 3 and nothing otherwise.
        t.insert(QStringLiteral("LbSyuTai"),
            codeText(r, fld::fSyuTai, {"1.ｺｰﾄﾞ", "2.材料", "3.経費"}));
        t.insert(QStringLiteral("LbKeiKu"),
            codeText(r, fld::fKeiKu, {"1.再計算しない", "2.再計算する", "3.自動計算"}));
    };
}

Filler conditionNames()
{
    return [](db::Table& r, MasterListRowTexts& t) {
        copyFields(r, t,
            {{"LbCD", fld::fCD}, {"LbMei", fld::fMei}, {"LbMei1", fld::fMei1},
                {"LbMei2", fld::fMei2}, {"LbMei3", fld::fMei3}, {"LbMei4", fld::fMei4},
                {"LbMei5", fld::fMei5}, {"LbMei6", fld::fMei6}});
    };
}

Filler itemKinds(documents::DataModule& module, bool b4)
{
    // The formula cursor is opened once, as in customersB4. The formula name is empty when the
    // code is empty or unknown.
    std::shared_ptr<db::Table> formulas = ownCursorOn(module.TblFuk());
    return [formulas, b4](db::Table& r, MasterListRowTexts& t) {
        copyFields(r, t, {{"LbCD", fld::fCD}, {"LbMei", fld::fMei}, {"LbRi1", fld::fRi1},
                             {"LbRi2", fld::fRi2}});
        const QString formula = r.field(fld::fFTanCD).asString();
        const QString name = lookUp(*formulas, fld::fCD, formula, fld::fMei, QString());
        // The A4 form names its formula labels LbFTanCD and LbSiki1. The B4 form uses LbFTanCD1
        // and LbFMei1 and adds six more fields.
        if (!b4) {
            t.insert(QStringLiteral("LbFTanCD"), formula);
            t.insert(QStringLiteral("LbSiki1"), name);
            return;
        }
        t.insert(QStringLiteral("LbFTanCD1"), formula);
        t.insert(QStringLiteral("LbFMei1"), name);
        copyFields(r, t,
            {{"LbHokyu", fld::fHokyu}, {"LbKakeMei1", fld::fKakeMei1},
                {"LbKakeMei2", fld::fKakeMei2}, {"LbKakeMei3", fld::fKakeMei3},
                {"LbKakeMei4", fld::fKakeMei4}, {"LbKakeMei5", fld::fKakeMei5}});
    };
}

Filler printHeaders()
{
    return [](db::Table& r, MasterListRowTexts& t) {
        copyFields(r, t,
            {{"LbCD", fld::fCD}, {"LbMei", fld::fMei}, {"LbHinM", fld::fHinM},
                {"LbSuM", fld::fSuM}, {"LbTaniM", fld::fTaniM}, {"LbTanM", fld::fTanM},
                {"LbKinM", fld::fKinM}, {"LbBiM", fld::fBiM}, {"LbHBanM", fld::fHBanM},
                {"LbGyoM", fld::fGyoM}, {"LbYMDM", fld::fYMDM}, {"LbImgM", fld::fImgM},
                {"LbHyoM", fld::fHyoM}, {"LbMoji1", fld::fMoji1}, {"LbMoji2", fld::fMoji2}});
    };
}

Filler ownCompanies()
{
    return [](db::Table& r, MasterListRowTexts& t) {
        copyFields(r, t,
            {{fld::fCD, fld::fCD}, {fld::fMei1, fld::fMei1}, {fld::fMei2, fld::fMei2},
                {fld::fMei3, fld::fMei3}, {fld::fAdd1, fld::fAdd1}, {fld::fAdd2, fld::fAdd2},
                {fld::fYubin, fld::fYubin}, {fld::fTel1, fld::fTel1}, {fld::fTel2, fld::fTel2}});
    };
}

Filler classifications()
{
    return [](db::Table& r, MasterListRowTexts& t) {
        // The classification's fHinsyu field prints under LbHsyCD.
        copyFields(r, t, {{"LbCD", fld::fCD}, {"LbHsyCD", fld::fHinsyu}, {"LbMei", fld::fMei}});
    };
}

Filler twoFields(const char* keyField, const char* nameField)
{
    // Only the field-name pointers are captured, not copies of the strings.
    return [keyField, nameField](db::Table& r, MasterListRowTexts& t) {
        t.insert(QStringLiteral("LbCD"), r.field(keyField).asString());
        t.insert(QStringLiteral("LbMei"), r.field(nameField).asString());
    };
}

} // namespace

// Only the session, database and table name are taken from the component, and callers set index
// and range themselves. Because this is a separate table object, moving it leaves the component's
// cursor where it is.
std::unique_ptr<db::Table> ownCursorOn(const db::Table& component)
{
    auto table = std::make_unique<db::Table>(*component.session());
    table->setDatabaseName(component.databaseName());
    table->setTableName(component.tableName());
    table->open();
    return table;
}

MasterTableRows::MasterTableRows(
    const db::Table& component, const char* keyField, int fromCode, int toCode, Filler fill)
    : table_(ownCursorOn(component))
    , fill_(std::move(fill))
{
    // The index is set before the range, so the range bounds the key field: from 10 to 50 keeps
    // the records whose key lies between 10 and 50.
    table_->setIndexFieldNames(QString::fromLatin1(keyField));
    table_->setRange({fromCode}, {toCode});
}

MasterTableRows::~MasterTableRows() = default;

int MasterTableRows::count() const
{
    // The number of records in the range, read from the ranged cursor.
    return table_->recordCount();
}

bool MasterTableRows::atEnd() const
{
    return table_->eof();
}

MasterListRowTexts MasterTableRows::rowTexts()
{
    // A fresh hash is made for each row, so labels the filler does not fill print nothing.
    MasterListRowTexts texts;
    fill_(*table_, texts);
    return texts;
}

void MasterTableRows::advance()
{
    table_->next();
}

SetItemRows::SetItemRows(documents::DataModule& module, int fromCode, int toCode)
    : sets_(ownCursorOn(module.TblSet()))
    , items_(ownCursorOn(module.TblHin()))
{
    // The items cursor first counts the set-flagged items in the code range. The filter and range
    // are then removed, so itemName can find any item, including members outside the range.
    items_->setIndexFieldNames(QString::fromLatin1(fld::fCD));
    items_->setRange({fromCode}, {toCode});
    items_->setFilter([](db::Table& item) { return item.field(fld::fSetFlg).asString() == u"1"; });
    setItems_ = items_->recordCount();
    items_->clearFilter();
    items_->cancelRange();
    // The set records are walked in code order over the same range; several records share one set
    // code, one per member.
    sets_->setIndexFieldNames(QString::fromLatin1(fld::fCD));
    sets_->setRange({fromCode}, {toCode});
}

SetItemRows::~SetItemRows() = default;

bool SetItemRows::atEnd() const
{
    return sets_->eof();
}

bool SetItemRows::setHeaderDue() const
{
    // A header is due when the current record's set code differs from the one that last got a
    // header row.
    return sets_->field(fld::fCD).asString() != lastSetCode_;
}

QString SetItemRows::itemName(const QString& code) const
{
    // Returns a single space when the code is empty or names no item.
    return lookUp(*items_, fld::fCD, code, fld::fMei, QStringLiteral(" "));
}

MasterListRowTexts SetItemRows::rowTexts()
{
    const QString blank = QStringLiteral(" ");
    const QString code = sets_->field(fld::fCD).asString();
    // The header row shows the set's code and its own item name, with the member labels blank. A
    // member row blanks the code and name and shows fGyo, the member code and name, and fBai.
    if (setHeaderDue())
        return {{QStringLiteral("LbCD"), code}, {QStringLiteral("LbMei1"), itemName(code)},
            {QStringLiteral("LbGyo"), blank}, {QStringLiteral("LbHinCD"), blank},
            {QStringLiteral("LbMei2"), blank}, {QStringLiteral("LbBai"), blank}};
    const QString member = sets_->field(fld::fHinCD).asString();
    return {{QStringLiteral("LbCD"), blank}, {QStringLiteral("LbMei1"), blank},
        {QStringLiteral("LbGyo"), sets_->field(fld::fGyo).asString()},
        {QStringLiteral("LbHinCD"), member}, {QStringLiteral("LbMei2"), itemName(member)},
        {QStringLiteral("LbBai"), sets_->field(fld::fBai).asString()}};
}

// A set's header row takes a row of its own before its members; the record moves on only
// after a member row.
void SetItemRows::advance()
{
    // A set 100 with two member records gives three rows. The header row records the code while
    // the cursor stays; each member row then moves the cursor on. The next code, 101, then gets
    // its own header.
    if (setHeaderDue())
        lastSetCode_ = sets_->field(fld::fCD).asString();
    else
        sets_->next();
}

MasterTableRows::Filler rowFillerOf(MasterListForm form, documents::DataModule& module,
    const char* keyField, const char* nameField)
{
    // Each form gets the filler that fills its design's detail labels.
    switch (form) {
    case MasterListForm::TwoFields:
        return twoFields(keyField, nameField);
    case MasterListForm::Customers:
        return customers();
    case MasterListForm::CustomersB4:
        return customersB4(module);
    case MasterListForm::CompoundFormulas:
        return compoundFormulas();
    case MasterListForm::CalcFormulas:
        return calcFormulas();
    case MasterListForm::ConditionNames:
        return conditionNames();
    case MasterListForm::ItemKinds:
        return itemKinds(module, false);
    case MasterListForm::ItemKindsB4:
        return itemKinds(module, true);
    case MasterListForm::PrintHeaders:
        return printHeaders();
    case MasterListForm::OwnCompanies:
        return ownCompanies();
    case MasterListForm::Classifications:
        return classifications();
    case MasterListForm::SetItems:
        // The set items, which rowsOf builds as SetItemRows before reaching here, get an empty
        // filler.
        break;
    }
    return {};
}

} // namespace rova::reports
