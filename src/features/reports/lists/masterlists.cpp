// The twelve list forms: which master each reads, its range and its captions.

#include "features/reports/lists/masterlists.h"

#include "documents/datamodule.h"
#include "features/reports/form/reportprogress.h"
#include "features/reports/lists/masterlistsources.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"

namespace rova::reports {

namespace {

/// The last code of a range given without one: every code of a list's master (of the set
/// items' for their list).
constexpr int kListTo = 9999;
constexpr int kSetItemsTo = 99999;

/// A list of `TFrmQrTnt2`: its master, key and name fields, title and name column.
struct TwoFieldList {
    MasterListType type;
    // A pointer to the data module's accessor for the master's table; rowsOf calls it on the
    // module it is given.
    db::Table& (documents::DataModule::*table)() const;
    const char* keyField;
    const char* nameField;
    const char* title;
    const char* nameColumn;
};

// The six types that formOfList maps to TwoFields. Their rows print only the key and the name
// field, and their title and name column replace the captions LPr111 and LPr113.
constexpr TwoFieldList kTwoFieldLists[] = {
    {MasterListType::Persons, &documents::DataModule::TblTnt, fld::fTanCD, fld::fTMei,
        "担当者マスターリスト", "担当者名"},
    {MasterListType::Remarks, &documents::DataModule::TblBco, fld::fBikCD, fld::fBikou,
        "備考マスターリスト", "備考"},
    {MasterListType::ConstructionItems, &documents::DataModule::TblKom, fld::fCD, fld::fMei,
        "工事項目マスターリスト", "工事項目名"},
    {MasterListType::Units, &documents::DataModule::TblTan, fld::fCode, fld::fMei,
        "単位マスターリスト", "単位"},
    {MasterListType::Suppliers, &documents::DataModule::TblHat, fld::fCD, fld::fMei,
        "発注先マスターリスト", "発注先名"},
    {MasterListType::Groups, &documents::DataModule::TblGrp, fld::fCD, fld::fMei,
        "グループ名マスターリスト", "グループ名"},
};

// Returns null for any other type; runMasterList also uses the null to skip the two-field
// captions.
const TwoFieldList* twoFieldList(MasterListType type)
{
    for (const TwoFieldList& list : kTwoFieldLists)
        if (list.type == type)
            return &list;
    return nullptr;
}

/// The master and range key of the other forms.
struct FormTable {
    db::Table& (documents::DataModule::*table)() const;
    const char* keyField;
};

// In rowsOf the set items return before reaching this, and the six two-field types take their
// table from kTwoFieldLists, so the fallback at the end serves the classifications.
FormTable tableOf(MasterListForm form)
{
    using M = documents::DataModule;
    switch (form) {
    case MasterListForm::Customers:
    case MasterListForm::CustomersB4:
        return {&M::TblTis, fld::fTeiCD};
    case MasterListForm::CompoundFormulas:
        return {&M::TblFuk, fld::fCD};
    case MasterListForm::CalcFormulas:
        return {&M::TblKis, fld::fCD1};
    case MasterListForm::ConditionNames:
        return {&M::TblJMe, fld::fCD};
    case MasterListForm::ItemKinds:
    case MasterListForm::ItemKindsB4:
        return {&M::TblHsy, fld::fCD};
    case MasterListForm::PrintHeaders:
        return {&M::TblPrh, fld::fCD};
    case MasterListForm::OwnCompanies:
        return {&M::TblSya, fld::fCD};
    case MasterListForm::Classifications:
    case MasterListForm::TwoFields:
    case MasterListForm::SetItems:
        break;
    }
    return {&M::TblHme, fld::fCD};
}

/// The list's rows and the count its condition shows.
struct ListRows {
    std::unique_ptr<MasterListRows> rows;
    int count = 0;
};

// For the set items, the count is the set-flagged items in the range, not the rows printed (a
// header row plus one row per member). For every other form it is the number of records in the
// range.
ListRows rowsOf(documents::DataModule& module, const MasterListRequest& request, MasterListForm form,
    int toCode)
{
    if (form == MasterListForm::SetItems) {
        auto sets = std::make_unique<SetItemRows>(module, request.fromCode, toCode);
        const int count = sets->setItemCount();
        return {std::move(sets), count};
    }
    const TwoFieldList* two = twoFieldList(request.type);
    const FormTable table = two ? FormTable{two->table, two->keyField} : tableOf(form);
    // The key and name fields are passed only for two-field lists; the other fillers name their
    // fields themselves.
    auto rows = std::make_unique<MasterTableRows>((module.*table.table)(), table.keyField,
        request.fromCode, toCode,
        rowFillerOf(form, module, two ? two->keyField : nullptr, two ? two->nameField : nullptr));
    const int count = rows->count();
    return {std::move(rows), count};
}

/// The last code of the request's range (its default for none given).
int lastCodeOf(const MasterListRequest& request, MasterListForm form)
{
    // Code 0 means to the end: a person list from 100 with no last code runs to 9999, and a
    // set-item list runs to 99999.
    if (request.toCode != 0)
        return request.toCode;
    return form == MasterListForm::SetItems ? kSetItemsTo : kListTo;
}

} // namespace

bool isMasterListType(int number)
{
    // This relies on the enum's numbers running without gaps from Persons (5) to Groups (19).
    return number >= int(MasterListType::Persons) && number <= int(MasterListType::Groups);
}

MasterListForm formOfList(MasterListType type, bool b4)
{
    // Only the customers and the item kinds have a B4 form; the six two-field types fall into the
    // default.
    switch (type) {
    case MasterListType::Customers:
        return b4 ? MasterListForm::CustomersB4 : MasterListForm::Customers;
    case MasterListType::CompoundFormulas:
        return MasterListForm::CompoundFormulas;
    case MasterListType::CalcFormulas:
        return MasterListForm::CalcFormulas;
    case MasterListType::ConditionNames:
        return MasterListForm::ConditionNames;
    case MasterListType::ItemKinds:
        return b4 ? MasterListForm::ItemKindsB4 : MasterListForm::ItemKinds;
    case MasterListType::PrintHeaders:
        return MasterListForm::PrintHeaders;
    case MasterListType::SetItems:
        return MasterListForm::SetItems;
    case MasterListType::OwnCompanies:
        return MasterListForm::OwnCompanies;
    case MasterListType::Classifications:
        return MasterListForm::Classifications;
    default:
        return MasterListForm::TwoFields;
    }
}

QString masterListCondition(int fromCode, int toCode, int toDefault, int count, bool setItems)
{
    // The range counts as whole only from 0 to the default end. From 0 to 9999 with 12 records and
    // a default of 9999 gives "[範囲指定：全件  件数：12]"; from 10 to 50 with 3 records gives "[範囲指定：10 ～
    // 50  件数：3]".
    QString text = fromCode != 0 || toCode != toDefault
        ? QStringLiteral("[範囲指定：%1 ～ %2").arg(fromCode).arg(toCode)
        : QStringLiteral("[範囲指定：全件");
    text += QStringLiteral("  件数：%1]").arg(count);
    if (setItems)
        text += u' ';
    return text;
}

int masterListRecordCount(documents::DataModule& module, const MasterListRequest& request)
{
    const MasterListForm form = formOfList(request.type, request.b4);
    // The count is taken over the same cursors and range as a run, so it matches the count the
    // run's condition shows.
    return rowsOf(module, request, form, lastCodeOf(request, form)).count;
}

RunResult runMasterList(documents::DataModule& module, const MasterListRequest& request,
    std::unique_ptr<print::PageSink> printer, ReportProgress* progress)
{
    const MasterListForm form = formOfList(request.type, request.b4);
    const bool setItems = form == MasterListForm::SetItems;
    const int toDefault = setItems ? kSetItemsTo : kListTo;
    // The resolved last code is passed to the condition, so a request with toCode 0 reads as the
    // whole range.
    const int toCode = lastCodeOf(request, form);
    const ListRows list = rowsOf(module, request, form, toCode);
    const MasterListDesign design = masterListDesign(form);
    // The printer holds a reference to the rows owned by list, which is declared first and so
    // outlives it.
    MasterListPrinter printerForm(design, *list.rows);
    if (const TwoFieldList* two = twoFieldList(request.type)) {
        // setCaption's result is ignored; a design without these labels keeps its own captions.
        printerForm.setCaption(QStringLiteral("LPr111"), QString::fromUtf8(two->title));
        printerForm.setCaption(QStringLiteral("LPr113"), QString::fromUtf8(two->nameColumn));
    }
    printerForm.setCaption(design.conditionLabel,
        masterListCondition(request.fromCode, toCode, toDefault, list.count, setItems));
    printerForm.setProgress(progress);
    // Its lambda reaches printerForm by reference. Because cancel is declared after printerForm,
    // it is destroyed first.
    const ProgressCancel cancel(progress, [&printerForm] { printerForm.cancel(); });
    return printerForm.PrintList(request.job, std::move(printer));
}

} // namespace rova::reports
