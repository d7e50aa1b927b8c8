#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace rova::controls {
class FormBuilder;
}

namespace rova::masters {

/// One row of a master the filter dialog picks a code from.
struct FilterMasterRow {
    int code = 0;
    QStringList cells; ///< the list's columns, the code first
    QString name; ///< what the name label shows
};

/// What one code group of the filter dialog shows and says.
struct FilterCodeGroup {
    const char* editName; ///< eTeiCD, eTanCD, eSyaCD
    const char* labelName;
    const char* listName;
    QStringList titles; ///< the list's column titles
    QString codeName; ///< "提出先ｺｰﾄﾞ " … in the not-found message
    int maxDigits; ///< 0: no key filter (any text may be typed)
    std::vector<FilterMasterRow> rows;
};

/// A code edit, its name label and a read-only list of a master: picking a row fills edit and
/// label; a code typed is looked up when the edit is left (an unknown one beeps, says so and
/// keeps the focus).
class FilterCodePicker : public QObject {
    Q_OBJECT
public:
    FilterCodePicker(const controls::FormBuilder& form, FilterCodeGroup group);

    QLineEdit* edit() const { return edit_; }
    QLabel* label() const { return label_; }
    QTableWidget* list() const { return list_; }

    /// Shows `code` (0: edit and label empty).
    void setCode(int code);
    /// The code of the edit, 0 when empty. Call `check` first.
    int code() const;
    /// Looks the edit's code up: true when empty or found (the list goes to its row); else
    /// beeps, shows the message and clears the label.
    bool check();

private:
    void fillList();
    void showRow(int row);
    void rowClicked(int row);
    int rowOf(const QString& text) const;

    FilterCodeGroup group_;
    QLineEdit* edit_;
    QLabel* label_;
    QTableWidget* list_;
    bool showing_ = false;
};

} // namespace rova::masters
