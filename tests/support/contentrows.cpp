#include "support/contentrows.h"

#include "formats/estimatecontent.h"

namespace rova::formats::test {

Row lineWith(int kouNo, int gyoNo, const QString& code)
{
    Row line = newLineRow();
    line.set("fKouNo", qint64(kouNo));
    line.set("fGyoNo", qint64(gyoNo));
    line.set("fHinCD", code);
    return line;
}

} // namespace rova::formats::test
