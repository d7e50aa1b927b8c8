#pragma once

#include "model/settingsrow.h"

#include <QList>
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace rova::controls {
class ChoiceGroup;
}

namespace rova::settings {

/// Binds plain widgets to fields of the settings row the way data-aware
/// controls behave: loading shows the field (or a shown default when it is
/// empty), storing writes only the fields whose control the user changed (or,
/// for a radio group, clicked), so an untouched control never turns its shown
/// default into a stored value.
class SettingsFieldBinder {
public:
    enum class Kind { Text, Integer, Number };

    /// A line edit on a text, integer or floating field.
    void bindEdit(QLineEdit* edit, const QString& field, Kind kind);
    /// A radio group on a coded text field; `shownWhenEmpty` is the code shown
    /// for an empty field.
    void bindChoice(
        controls::ChoiceGroup* group, const QString& field, const QString& shownWhenEmpty);
    /// A list of codes (items = codes) on a coded text field.
    void bindCombo(QComboBox* combo, const QString& field, const QString& shownWhenEmpty);

    void load(const model::SettingsRow& row);
    /// Writes the changed controls into `row`.
    void store(model::SettingsRow& row) const;

    /// The control bound to `field`, or null.
    QWidget* widgetFor(const QString& field) const;

private:
    struct Binding {
        QWidget* widget = nullptr;
        QString field;
        Kind kind = Kind::Text;
        QString shownWhenEmpty;
        QString shown; ///< what the control showed after loading
    };

    static bool chosenByUser(const Binding& binding);
    static QString currentText(const Binding& binding);
    static void show(const Binding& binding, const QString& text);
    static QVariant toValue(const Binding& binding, const QString& text);

    QList<Binding> bindings_;
};

} // namespace rova::settings
