#pragma once

#include "features/reports/lists/masterlistdesign.h"
#include "features/reports/lists/masterlistprinter.h"

#include <QString>

#include <memory>

namespace rova::documents {
class DataModule;
}

namespace rova::reports {

class ReportProgress;

/// The master lists of the report menu (`MasterListType`), by the number their menu items
/// carry (`MnList5` … `MnList19`).
enum class MasterListType {
    Persons = 5,
    Remarks = 6,
    ConstructionItems = 7,
    Units = 8,
    Customers = 9,
    CompoundFormulas = 10,
    CalcFormulas = 11,
    ConditionNames = 12,
    ItemKinds = 13,
    PrintHeaders = 14,
    SetItems = 15,
    Suppliers = 16,
    OwnCompanies = 17,
    Classifications = 18,
    Groups = 19,
};

/// Whether `number` names a master list (5 to 19).
bool isMasterListType(int number);
/// The list form that prints `type`; `b4` chooses the landscape form of the customers and
/// the item kinds.
MasterListForm formOfList(MasterListType type, bool b4);

/// One run of a master list as the dialog asks for it.
struct MasterListRequest {
    MasterListType type = MasterListType::Persons;
    bool b4 = false;
    int fromCode = 0;
    int toCode = 0; ///< 0: to the end (9999, 99999 for the set items)
    MasterListJob job;
};

/// The condition label: "[範囲指定：全件" for the whole range (from 0 to `toDefault`), else
/// "[範囲指定：" from " ～ " to, then "  件数：" count "]" (the set items end with "] ").
QString masterListCondition(int fromCode, int toCode, int toDefault, int count, bool setItems);

/// The records the list of `request` prints: its master's rows in the code range (the set
/// items for the set-item list).
int masterListRecordCount(documents::DataModule& dataModule, const MasterListRequest& request);

/// The list form of the request (`SetListRange` and `PrintList`): its design, its master read
/// in key order over the code range through a cursor of its own on the data module's table
/// (so no shared cursor moves), the title, captions and condition, printed on `printer` or
/// previewed. A range without records prints nothing. Throws std::runtime_error with the
/// message when a table or the output fails.
RunResult runMasterList(documents::DataModule& dataModule, const MasterListRequest& request,
    std::unique_ptr<print::PageSink> printer, ReportProgress* progress = nullptr);

} // namespace rova::reports
