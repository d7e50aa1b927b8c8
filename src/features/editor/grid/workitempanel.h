#pragma once

#include <QString>

namespace rova::editor {

/// What the header panel of the detail page shows for the shown work item (labels LKouNo,
/// LKouName, LTitle1, LKin, LGen, LSKin, LTKin, LGyo and the detail header line LMHead, LPNo).
struct WorkItemPanel {
    int kouNo = 0;
    QString name;
    QString title;
    QString amount;
    QString cost;
    QString taxIncluded;
    QString listPrice;
    int lineCount = 0;
    QString detailHeader;
    QString printHeaderNo;
    bool printHeaderNoVisible = true;
};

} // namespace rova::editor
