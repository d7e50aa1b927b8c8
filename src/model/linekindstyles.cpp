/*
 * Keeps the detail grid's colour and bold flag for each of the nine line kinds and moves them
 * between that list and a settings record. fromRow and store reach the record only through the
 * field names that textField, backgroundField and boldField build from the kind number.
 */
#include "model/linekindstyles.h"
#include "model/schema/fieldnames.h"

#include "model/storedcolor.h"

using namespace Qt::StringLiterals;

namespace rova::model {

QList<LineKindStyle> LineKindStyles::defaults()
{
    // Kinds 9 and 10 have no entry, and each caption starts with its kind number.
    static const std::pair<int, QString> entries[] = {
        {1, u"1 複合単価"_s},
        {2, u"2 計算式"_s},
        {3, u"3 自動計算式"_s},
        {4, u"4 消費税"_s},
        {5, u"5 小計"_s},
        {6, u"6 注釈"_s},
        {7, u"7 単価文字"_s},
        {8, u"8 工事項目名"_s},
        {11, u"11 入金"_s},
    };
    QList<LineKindStyle> styles;
    for (const auto& [kind, caption] : entries)
        styles.append({kind, caption, StoredColor::clWindowText, StoredColor::clWindow, false});
    return styles;
}

QList<LineKindStyle> LineKindStyles::fromRow(const SettingsRow& row)
{
    QList<LineKindStyle> styles = defaults();
    // A field left empty keeps the entry's default, so a white text colour that store wrote empty
    // comes back as window text.
    for (LineKindStyle& style : styles) {
        if (!row.isEmpty(textField(style.kind)))
            style.text = row.integer(textField(style.kind));
        if (!row.isEmpty(boldField(style.kind)))
            style.bold = row.boolean(boldField(style.kind));
        if (!row.isEmpty(backgroundField(style.kind)))
            style.background = row.integer(backgroundField(style.kind));
    }
    return styles;
}

void LineKindStyles::store(const QList<LineKindStyle>& styles, SettingsRow& row)
{
    for (const LineKindStyle& style : styles) {
        row.set(textField(style.kind),
            style.text == StoredColor::clWhite ? QVariant() : QVariant(style.text));
        row.set(backgroundField(style.kind), style.background);
        row.set(boldField(style.kind), style.bold);
    }
}

QString LineKindStyles::textField(int kind)
{
    // The prefix is followed by the kind in decimal: kind 11 gives fMCol followed by "11".
    return fld::fMCol + QString::number(kind);
}

QString LineKindStyles::backgroundField(int kind)
{
    return fld::fMBCol + QString::number(kind);
}

QString LineKindStyles::boldField(int kind)
{
    return fld::fMBold + QString::number(kind);
}

} // namespace rova::model
