/*
 * Builds a detail row for tests by filling the work item, line number and item code of a fresh
 * line row.
 */
#include "contentrows.h"

#include "estimate_files/estimatecontent.h"

namespace rova::estimate_files::test {

Row lineWith(int kouNo, int gyoNo, const QString& code)
{
    Row line = newLineRow();
    line.set("fKouNo", qint64(kouNo));
    line.set("fGyoNo", qint64(gyoNo));
    line.set("fHinCD", code);
    return line;
}

} // namespace rova::estimate_files::test
