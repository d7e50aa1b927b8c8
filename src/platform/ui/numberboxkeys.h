#pragma once

class QKeyEvent;

namespace rova::ui {

/// The keys every number box lets through whatever characters it takes: Tab and Shift+Tab, which
/// move the focus to the next or the previous control, and Ctrl+A, which selects the box's
/// text. A key filter that drops the characters its box does not take lets these pass first:
/// the control characters they carry ("\t", "\x01") type nothing.
bool isFocusMoveOrSelectAll(const QKeyEvent& event);

} // namespace rova::ui
