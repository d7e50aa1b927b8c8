#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

/// The settings and conversion-table files of the price-book imports, hinload_KB.dat (建設物価)
/// and hinload_SK.dat (積算資料) in the items-master folder: CR LF lines, CP932. Line 1: three
/// choice indexes and the join text in double quotes; then one line of comma text per row of
/// the conversion table (8 cells for 建設物価, 9 for 積算資料).
namespace rova::formats {

inline constexpr char kKBSettingsFile[] = "hinload_KB.dat";
inline constexpr char kSKSettingsFile[] = "hinload_SK.dat";
inline constexpr int kKBTableCells = 8;
inline constexpr int kSKTableCells = 9;

struct PriceBookSettings {
    /// 建設物価: the file kind (0 CSV, 1 fixed-length); 積算資料: the name conversion (0 always,
    /// 1 when too long, 2 never).
    int firstChoice = 0;
    int updateNames = 0; ///< 0 する, 1 しない
    int joinChoice = 0; ///< 0 underscore, 1 the join text
    QString joinText;
    QList<QStringList> rows; ///< the conversion table, each row of the file's cell count

    bool operator==(const PriceBookSettings&) const = default;
};

/// Reads a settings file over `settings`: line 1 when it holds exactly four items (an index out
/// of range leaves its choice), the rows from line 2 on, each cut or padded to `cells` cells.
/// A file without rows leaves the table as it was.
void ReadPriceBookSettings(const QByteArray& bytes, PriceBookSettings& settings, int cells);
QByteArray WritePriceBookSettings(const PriceBookSettings& settings);

} // namespace rova::formats
