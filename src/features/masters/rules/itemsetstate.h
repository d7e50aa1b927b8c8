#pragma once

#include <QString>

namespace rova::masters {

/// An item's code and set flag (fSetFlg: empty, "1" set item, "2" child of a set), taken when
/// it entered edit state or was about to be deleted, and after its post.
struct ItemSetState {
    int code = 0;
    QString setFlag;

    bool isSetItem() const { return setFlag == QLatin1String("1"); }
    bool isChild() const { return setFlag == QLatin1String("2"); }
};

} // namespace rova::masters
