/*
 * Connects plain widgets to fields of the settings row. Each bind call appends a binding in bind
 * order. load() shows each field, or the binding's shown default when the field is empty, then
 * records what the control actually displays. store() writes a field only when the control's text
 * differs from that record, or when a radio group was clicked. Call load() before store();
 * otherwise every non-empty control counts as changed.
 */
#include "features/settings/settingsfieldbinder.h"

#include "controls/choicegroup.h"

#include <QComboBox>
#include <QLineEdit>

namespace rova::settings {

void SettingsFieldBinder::bindEdit(QLineEdit* edit, const QString& field, Kind kind)
{
    bindings_.append({edit, field, kind, {}, {}});
}

void SettingsFieldBinder::bindChoice(
    controls::ChoiceGroup* group, const QString& field, const QString& shownWhenEmpty)
{
    bindings_.append({group, field, Kind::Text, shownWhenEmpty, {}});
}

void SettingsFieldBinder::bindCombo(
    QComboBox* combo, const QString& field, const QString& shownWhenEmpty)
{
    bindings_.append({combo, field, Kind::Text, shownWhenEmpty, {}});
}

void SettingsFieldBinder::load(const model::SettingsRow& row)
{
    for (Binding& binding : bindings_) {
        // Number fields are formatted with 15 significant digits, so 1234.5 shows as "1234.5". An
        // empty field yields an empty string, which falls back to shownWhenEmpty; line edits are
        // bound with an empty one.
        const QString stored = row.isEmpty(binding.field) ? QString()
            : binding.kind == Kind::Number ? QString::number(row.number(binding.field), 'g', 15)
                                           : row.text(binding.field);
        show(binding, stored.isEmpty() ? binding.shownWhenEmpty : stored);
        // Read back from the control rather than taken from the text just set. If a combo's
        // findText fails, index -1 leaves its text empty, and an untouched combo then stores
        // nothing.
        binding.shown = currentText(binding);
    }
}

void SettingsFieldBinder::store(model::SettingsRow& row) const
{
    for (const Binding& binding : bindings_) {
        const QString text = currentText(binding);
        // The click check covers a user who re-chooses the code already shown, which leaves the
        // text equal to the recorded one.
        if (text != binding.shown || chosenByUser(binding))
            row.set(binding.field, toValue(binding, text));
    }
}

QWidget* SettingsFieldBinder::widgetFor(const QString& field) const
{
    for (const Binding& binding : bindings_)
        if (binding.field == field)
            return binding.widget;
    return nullptr;
}

bool SettingsFieldBinder::chosenByUser(const Binding& binding)
{
    const auto* group = qobject_cast<const controls::ChoiceGroup*>(binding.widget);
    return group && group->chosenByUser();
}

QString SettingsFieldBinder::currentText(const Binding& binding)
{
    if (auto* group = qobject_cast<controls::ChoiceGroup*>(binding.widget))
        return group->code();
    if (auto* combo = qobject_cast<QComboBox*>(binding.widget))
        return combo->currentText();
    // Edits are trimmed, so trailing spaces alone never count as a change.
    return static_cast<QLineEdit*>(binding.widget)->text().trimmed();
}

void SettingsFieldBinder::show(const Binding& binding, const QString& text)
{
    if (auto* group = qobject_cast<controls::ChoiceGroup*>(binding.widget))
        group->setCode(text);
    else if (auto* combo = qobject_cast<QComboBox*>(binding.widget))
        combo->setCurrentIndex(combo->findText(text));
    else
        static_cast<QLineEdit*>(binding.widget)->setText(text);
}

QVariant SettingsFieldBinder::toValue(const Binding& binding, const QString& text)
{
    // An empty control yields a null value, which empties the field. Integer text goes through
    // toInt, which gives 0 for text that is not a number.
    if (text.isEmpty())
        return {};
    switch (binding.kind) {
    case Kind::Integer:
        return text.toInt();
    case Kind::Number:
        break; // as typed: the settings check names a refused figure with every digit
    case Kind::Text:
        break;
    }
    return text;
}

} // namespace rova::settings
