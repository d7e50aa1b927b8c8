#pragma once

#include <QString>

namespace rova::documents {
class DataModule;
}

namespace rova::editor {

/// One list of the code guide (its GuideType 0 to 9): the master's table component in the
/// data module, the fields its panels show (the code, the name and, for customers, a second
/// name), the keyword that tells from the caption that the list is loaded, and the caption.
struct CodeGuideSource {
    int type;
    const char* component; ///< data module table component (TblTis, ...)
    const char* code;
    const char* name;
    const char* secondName; ///< null: the panels show one name line
    const char* keyword;
    const char* caption;

    /// "select <code>, <name>[, <second name>] from <table file>".
    QString selectStatement(const documents::DataModule& dbm) const;
    /// The master's table file (Q8TIS.DB, ...).
    QString tableFile(const documents::DataModule& dbm) const;
};

/// The guide's lists by type.
enum CodeGuideType : int {
    CustomerGuide = 0,
    PersonGuide = 1,
    RemarkGuide = 2,
    ConstructionItemGuide = 3,
    UnitGuide = 4,
    ItemKindGuide = 5,
    CompanyGuide = 6,
    SupplierGuide = 7,
    DetailRemarkGuide = 8,
    GroupGuide = 9,
};

/// The list of `type`; null for a type outside 0 to 9.
const CodeGuideSource* FindCodeGuideSource(int type);

} // namespace rova::editor
