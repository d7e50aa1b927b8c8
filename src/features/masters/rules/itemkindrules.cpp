/*
 * Installs a text handler on the kinds cursor's fFTanCD field that clears the field on blank text
 * or stores an integer found as fCD in the formulas cursor, and removes the handler in the
 * destructor.
 */
#include "features/masters/rules/itemkindrules.h"

#include "model/schema/fieldnames.h"
#include "platform/db/abort.h"
#include "platform/db/table.h"
#include "platform/text/numberparse.h"
#include "platform/ui/messages.h"

namespace rova::masters {

ItemKindRules::ItemKindRules(db::Table& kinds, db::Table& formulas)
    : kinds_(kinds)
    , formulas_(formulas)
{
    kinds_.field(fld::fFTanCD).events().onSetText
        = [this](db::Field& field, const QString& text) { setFormulaText(field, text); };
}

ItemKindRules::~ItemKindRules()
{
    if (db::Field* formula = kinds_.findField(QString::fromLatin1(fld::fFTanCD)))
        formula->events().onSetText = nullptr;
}

void ItemKindRules::setFormulaText(db::Field& field, const QString& text)
{
    if (text.trimmed().isEmpty()) {
        field.clear();
        return;
    }
    // Trimmed text is parsed: " 12 " stores 12 if formula 12 exists; "1a", an unknown number or a
    // closed formulas cursor gives the warning and Abort, leaving the field as it was.
    const std::optional<int> number = text::TryStrToInt(text.trimmed());
    if (!number || !formulas_.active()
        || !formulas_.locate(QString::fromLatin1(fld::fCD), {*number})) {
        ui::Messages::warning(QStringLiteral("\r\n複合単価式が設定されていません"));
        throw db::Abort();
    }
    field.setAsInteger(*number);
}

} // namespace rova::masters
