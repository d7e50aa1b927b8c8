#include "model/settingsdefaults.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace rova::model {

void SettingsDefaults::fillEmpty(SettingsRow& row)
{
    static const std::pair<QString, QString> defaults[] = {
        {u"fZSyori"_s, u"1"_s},
        {u"fZHasu"_s, u"1"_s},
        {u"fTaniMd"_s, u"2"_s},
        {u"fSuHa"_s, u"1"_s},
        {u"fKinHa"_s, u"1"_s},
        {u"fGSyori"_s, u"1"_s},
        {u"fSuSyo"_s, u"3"_s},
        {u"fTanSyo"_s, u"1"_s},
        {u"fKouRen"_s, u"0"_s},
        {u"fYusen"_s, u"1"_s},
    };
    for (const auto& [field, value] : defaults)
        if (row.isEmpty(field))
            row.set(field, value);
    if (row.isEmpty(u"fWa"_s))
        row.set(u"fWa"_s, 0);
}

} // namespace rova::model
