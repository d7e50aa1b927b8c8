#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace rova::masters {

/// The price-book unit table TaniTbl.db of the work folder, read once: unit codes 1 to 99 and
/// the unit each stands for. A work folder without the table (the system does not create it)
/// has no units.
class PriceUnits {
public:
    explicit PriceUnits(const QString& workFolder);

    /// The unit of the code text `code` (blanks around it allowed): the table's unit, empty
    /// when the table has no such code; nothing when the text is no whole number.
    std::optional<QString> unitOf(const QString& code) const;

private:
    QHash<int, QString> units_;
};

} // namespace rova::masters
