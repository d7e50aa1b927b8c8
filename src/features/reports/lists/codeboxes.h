#pragma once

class QLineEdit;

namespace rova::reports {

/// The code range of a list print dialog's two boxes (empty: 0). A range the other way round,
/// or a box holding anything but digits (pasted text), is refused with the range message
/// "行範囲指定の誤り"; false then.
bool readCodeRange(const QLineEdit& from, const QLineEdit& to, int& fromCode, int& toCode);

} // namespace rova::reports
