#pragma once

#include <QDialog>

namespace rova::editor {

/// The paste option 貼り付けｵﾌﾟｼｮﾝ (TFrmPst), asked when the cursor stands on the last line:
/// 行末に貼り付ける (OK) or 選択行の前に貼り付ける (any other close). It beeps when it opens.
class PasteOptionDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasteOptionDialog(QWidget* owner = nullptr);

    /// Shows the dialog modally; true to paste after the last line, false to paste before
    /// the selected line.
    static bool pasteAtEnd(QWidget* owner = nullptr);
};

} // namespace rova::editor
