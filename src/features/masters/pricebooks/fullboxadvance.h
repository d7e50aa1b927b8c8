#pragma once

class QLineEdit;

namespace rova::masters {

/// Makes `box` hand the focus to the next control once typing has filled it to its maximum
/// length (the key boxes of the price-book imports).
void AdvanceWhenFull(QLineEdit& box);

} // namespace rova::masters
