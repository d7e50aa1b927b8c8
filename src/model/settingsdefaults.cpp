/*
 * Fills each still-empty choice field of a settings row with its fixed default so readers of the
 * record find a value, leaving fields that already hold one untouched.
 */
#include "model/settingsdefaults.h"
#include "model/schema/fieldnames.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace rova::model {

void SettingsDefaults::fillEmpty(SettingsRow& row)
{
    static const std::pair<QString, QString> defaults[] = {
        {fld::fZSyori, u"1"_s},
        {fld::fZHasu, u"1"_s},
        {fld::fTaniMd, u"2"_s},
        {fld::fSuHa, u"1"_s},
        {fld::fKinHa, u"1"_s},
        {fld::fGSyori, u"1"_s},
        {fld::fSuSyo, u"3"_s},
        {fld::fTanSyo, u"1"_s},
        {fld::fKouRen, u"2"_s},
        {fld::fYusen, u"1"_s},
    };
    // Only empty fields change, so a value the user chose is kept even when it equals the default.
    for (const auto& [field, value] : defaults)
        if (row.isEmpty(field))
            row.set(field, value);
    // fWa gets the integer 0, not a text, so set stores an int that counts as non-empty.
    if (row.isEmpty(fld::fWa))
        row.set(fld::fWa, 0);
}

} // namespace rova::model
