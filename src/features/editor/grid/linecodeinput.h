#pragma once

#include <QString>

namespace rova::db {
class Field;
}

namespace rova::editor {

class LineCellContext;
struct LineCellMasters;

/// TblMeifHinCDSetText: what a text typed into the code cell means. Its meaning depends on
/// CodeEntryMode: a work-item number (mode 0) or an item code (modes 1 and 2), where 1 to 90
/// opens a classification in the material guide (a number no classification has is refused
/// with the way to a work-item number), the special codes 91000 to 91004 are special
/// lines and a text with other characters searches the guide by item number. An accepted
/// code is assigned, which runs the code validation that fills the line.
class LineCodeInput {
public:
    LineCodeInput(LineCellContext& context, LineCellMasters& masters);

    void setText(db::Field& field, const QString& text);

private:
    void search(db::Field& field, const QString& text);
    void holdInGuide(int guide);
    void workItemNumber(db::Field& field, int number);
    bool workItemInUse(int number);
    void itemCode(db::Field& field, int code);
    void classification(int code);
    bool classificationExists(int classification);
    bool specialLineAllowed(int code) const;
    void checkClassificationExists(int code);
    void refuse(bool error, const char* text) const;
    void refuse(bool error, const QString& text) const;

    LineCellContext& context_;
    LineCellMasters& masters_;
};

} // namespace rova::editor
