#pragma once

#include "model/itemcodes.h"

#include <QDialog>
#include <QList>

#include <optional>

class QBoxLayout;
class QLayout;
class QLineEdit;

namespace rova::masters {

/// The code-range dialog `TFrmHani2` ("範囲指定"): a first and a last item code, checked
/// against the classification the items manager shows (0 = all classifications). OK closes it
/// only when both codes lie in that classification's codes and the last is not below the
/// first; each refusal beeps, says why and puts the focus on the code concerned. The edits take
/// digits, Backspace, Enter and Escape only. The code-change and field-clearing dialogs are
/// built on it: they add their controls below the codes and act once the range passed.
class CodeRangeDialog : public QDialog {
    Q_OBJECT
public:
    CodeRangeDialog(int classification, QWidget* owner = nullptr);

    /// Fills the two edits.
    void preset(int first, int last);
    /// The range of a dialog closed with OK.
    model::ItemCodeRange range() const { return range_; }

    /// Shows the dialog; the range on OK, nothing on Cancel.
    static std::optional<model::ItemCodeRange> ask(int classification, QWidget* owner,
        std::optional<model::ItemCodeRange> presetRange = std::nullopt);

    /// The first and last code the code-change and field-clearing dialogs start with: the
    /// smallest and largest selected code, the last cut back to the end of the first one's
    /// classification when the selection spans classifications.
    static model::ItemCodeRange presetFromSelection(const QList<int>& codes);

protected:
    /// A dialog named `name` with the title `caption`.
    CodeRangeDialog(int classification, QWidget* owner, const char* name, const QString& caption);

    /// The column between the code edits and the buttons, for the controls of a derived dialog;
    /// it calls fitSize() once they are in.
    QBoxLayout& body() const { return *body_; }
    void fitSize();
    QLineEdit& firstEdit() const { return *first_; }
    QLineEdit& lastEdit() const { return *last_; }
    /// Once the range passed its check: the range dialog closes with OK.
    virtual void rangeAccepted(model::ItemCodeRange range);

private:
    void confirm();
    bool refuseOutside(int code, QLineEdit* edit, const char* which);

    int classification_;
    QLineEdit* first_;
    QLineEdit* last_;
    QBoxLayout* body_;
    model::ItemCodeRange range_;
};

} // namespace rova::masters
