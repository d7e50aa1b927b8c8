/*
 * Sets up the compound unit price formulas dialog, with two buttons above the grid that set the
 * constants L and M. These constants are kept in the settings table and shown in the legend. A
 * button asks for a value in a loop until the answer is empty or is stored. Storing edits the
 * settings record, sets the field and posts it; a conversion error cancels the edit, shows the
 * message and asks again. After each stored value the letter's legend entry shows it.
 */
#include "features/masters/formulas/compoundformuladialog.h"

#include "controls/formbuilder.h"
#include "controls/recordgrid.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/databaseerror.h"
#include "platform/db/table.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QPushButton>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;
using controls::MasterColumn;
using ui::ImeMode;

std::vector<MasterColumn> columns()
{
    const QString rounding = u"単価 四捨五入桁 入力（整数値は「0」/ 未入力の時は初期設定に従う）"_s;
    // Every column except the name opens with the input method closed.
    return {
        {fld::fCD, 45, u"複合単価式 ｺｰﾄﾞ番号（数字４桁以内 重複はできません。）"_s,
            ImeMode::Closed},
        {fld::fMei, 150, u"複合単価計算式名称 入力（全角１０文字以内）"_s, ImeMode::Hiragana},
        {fld::fSiki1, 260, u"複合単価計算式 入力（半角５０文字以内）"_s, ImeMode::Closed},
        {fld::fSiki2, 260, u"複合原価計算式 入力（半角５０文字以内）"_s, ImeMode::Closed},
        {fld::fMaru1, 50, rounding, ImeMode::Closed},
        {fld::fMaru2, 50, u"原価 四捨五入桁 入力（整数値は「0」/ 未入力の時は初期設定に従う）"_s,
            ImeMode::Closed},
    };
}

std::vector<LegendEntry> legendEntries()
{
    return {{u"A"_s, u"単価"_s}, {u"B"_s, u"原価"_s}, {u"V"_s, u"定価"_s}, {u"C"_s, u"歩掛１"_s},
        {u"D"_s, u"歩掛２"_s}, {u"Q"_s, u"歩掛３"_s}, {u"R"_s, u"歩掛４"_s}, {u"S"_s, u"歩掛５"_s},
        {u"T"_s, u"選択歩掛"_s}, {u"E"_s, u"労務単価 Ａ"_s}, {u"F"_s, u"労務単価 Ｂ"_s},
        {u"G"_s, u"労務単価 Ｃ"_s}, {u"H"_s, u"労務単価 Ｄ"_s}, {u"I"_s, u"労務単価 Ｅ"_s},
        {u"J"_s, u"雑材率１"_s}, {u"K"_s, u"雑材率２"_s}, {u"L"_s, u"定数＝ "_s},
        {u"M"_s, u"定数＝ "_s}, {u"U"_s, u"補給率"_s}};
}

} // namespace

CompoundFormulaDialog::CompoundFormulaDialog(
    db::Session& masters, db::Table& settings, QWidget* owner)
    : FormulaDialog(masters, model::schema::kCompoundFormulasTable, "FrmFuk1",
        u"複合単価計算式設定"_s, columns(), FormulaKind::Compound, legendEntries(), owner)
    , settings_(settings)
{
    addConstantButton(fld::fFLSu1, u"定数 Ｌ"_s, u"L"_s);
    addConstantButton(fld::fFMSu1, u"定数 Ｍ"_s, u"M"_s);
    // The stretch after both buttons pushes them to the left.
    aboveGrid().addStretch();
}

void CompoundFormulaDialog::addConstantButton(
    const char* field, const QString& caption, const QString& letter)
{
    const QString name = QString::fromLatin1(field);
    // The settings field is named by its button's caption where a value is refused.
    settings_.field(name).setDisplayLabel(caption);
    QPushButton* button = controls::FormBuilder(this).button(
        field, caption, [this, name, caption, letter] { askConstant(name, caption, letter); });
    // NoFocus keeps the grid focused when a button is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    aboveGrid().addWidget(button);
    // Shows the stored value at start; a null field leaves the legend's text unchanged.
    showConstant(name, letter);
}

// The button's own name is the settings field it sets.
void CompoundFormulaDialog::askConstant(
    const QString& field, const QString& caption, const QString& letter)
{
    // Loops until an empty answer or a stored value; only a conversion error asks again, and other
    // exceptions leave the loop.
    for (;;) {
        const QString answer = ui::CommonDialogs::inputBox(
            caption + u"の入力"_s, caption + u"の値を入力してください"_s, QString());
        if (answer.isEmpty())
            break;
        try {
            storeConstant(field, letter, answer);
            break;
        } catch (const db::ConversionError& error) {
            ui::Messages::error(u"\r\n"_s + error.message());
        }
    }
    grid().setFocus();
}

void CompoundFormulaDialog::storeConstant(
    const QString& field, const QString& letter, const QString& answer)
{
    // The record is put into edit before the field is set. Any exception cancels the edit, so the
    // settings table is not left editing, and is then rethrown.
    settings_.edit();
    try {
        settings_.field(field).setAsString(answer.trimmed());
    } catch (...) {
        settings_.cancel();
        throw;
    }
    settings_.post();
    // After the post the legend shows the new value.
    showConstant(field, letter);
}

void CompoundFormulaDialog::showConstant(const QString& field, const QString& letter)
{
    const db::Field& constant = settings_.field(field);
    // Up to 15 significant digits are shown without trailing zeros: 1.5 shows as "1.5" and 2.0 as
    // "2".
    if (!constant.isNull())
        legend().setMeaning(letter, u"定数＝ "_s + QString::number(constant.asFloat(), 'g', 15));
}

} // namespace rova::masters
