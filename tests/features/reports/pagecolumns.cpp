#include "pagecolumns.h"

namespace rova::reports::test {

std::map<int, QStringList> textColumns(const print::RecordedPage& page, int leftMargin)
{
    using Kind = print::CanvasOperation::Kind;
    std::map<int, QStringList> columns;
    for (const print::CanvasOperation& op : page.operations) {
        if ((op.kind != Kind::Text && op.kind != Kind::TextInRect) || op.text.trimmed().isEmpty())
            continue;
        const int x = (op.kind == Kind::Text ? op.from.x() : op.rect.left) - leftMargin;
        columns[x] << op.text;
    }
    return columns;
}

} // namespace rova::reports::test
