#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;

namespace rova::editor {

/// A range of line numbers of one work item, first to last.
struct LineRange {
    int first = 0;
    int last = 0;
};

/// The row-range dialog 範囲入力 (TFrmHani1): a first (`Edit1`) and a last line (`Edit2`) of
/// the shown work item. OK refuses a number below 1 ("行に 0 は指定できません。"), a text
/// that is no whole number (the conversion message), a number above the highest line it was
/// given and a last line before the first; the dialog then stays open.
class RowRangeDialog : public QDialog {
    Q_OBJECT
public:
    /// What the caller gives the dialog: the highest line number allowed, the texts the
    /// boxes start with and, when not empty, the title before them (`Label1`).
    struct Request {
        int highestLine = 0;
        QString first;
        QString last;
        QString title;
    };

    explicit RowRangeDialog(const Request& request, QWidget* owner = nullptr);

    /// Shows the dialog modally; the range after OK, nullopt after ｷｬﾝｾﾙ.
    static std::optional<LineRange> askRange(const Request& request, QWidget* owner = nullptr);

    /// 範囲変更 of the dialogs that work on a range: `range` becomes the one the dialog gives,
    /// starting from it; false (and `range` as it was) after ｷｬﾝｾﾙ.
    static bool changeRange(LineRange& range, int highestLine, QWidget* owner);

    /// SetRangeLimit: the highest line number OK accepts.
    void SetRangeLimit(int highestLine) { highestLine_ = highestLine; }
    /// The range OK accepted.
    LineRange range() const { return range_; }

private:
    /// OK: the checks, then the dialog closes with the range.
    void confirm();
    std::optional<LineRange> checkedRange() const;

    int highestLine_ = 0;
    QLabel* title_ = nullptr; ///< Label1
    QLineEdit* first_ = nullptr; ///< Edit1
    QLineEdit* last_ = nullptr; ///< Edit2
    LineRange range_;
};

} // namespace rova::editor
