/*
 * Builds a detail-line row for tests: a fresh newLineRow with its work item number, line number
 * and item code set.
 */
#include "support/contentrows.h"
#include "model/schema/fieldnames.h"

#include "formats/estimatecontent.h"

namespace rova::formats::test {

Row lineWith(int kouNo, int gyoNo, const QString& code)
{
    Row line = newLineRow();
    line.set(fld::fKouNo, qint64(kouNo));
    line.set(fld::fGyoNo, qint64(gyoNo));
    line.set(fld::fHinCD, code);
    return line;
}

} // namespace rova::formats::test
