// Feeds arbitrary bytes as a settings file of the items text and price-book dialogs to its
// reader. The first byte chooses the file (see kReaders). Besides crashes, hangs and
// out-of-bounds access it checks that what a read gives is written and read back unchanged,
// the promise the comma text makes to every settings file.
#include "formats/detailcsv.h"
#include "formats/itemexportsettings.h"
#include "formats/itemimportsettings.h"
#include "formats/pricebooksettings.h"
#include "fuzzinput.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace rova::formats;

template <class Settings>
void readWriteRead(const QByteArray& file, void (*read)(const QByteArray&, Settings&),
    QByteArray (*write)(const Settings&))
{
    Settings first;
    read(file, first);
    Settings second;
    read(write(first), second);
    if (!(first == second))
        std::abort(); // the file written does not read back as the settings it holds
}

void itemExport(const QByteArray& file)
{
    readWriteRead<ItemExportSettings>(file, ReadItemExportSettings, WriteItemExportSettings);
}

void itemImport(const QByteArray& file)
{
    ItemImportSettings first;
    ReadItemImportSettings(file, first);
    ItemImportSettings second;
    ReadItemImportSettings(WriteItemImportSettings(first, !first.bytes.isEmpty()), second);
    if (!(first == second))
        std::abort();
}

template <int Cells> void readPriceBook(const QByteArray& file, PriceBookSettings& settings)
{
    ReadPriceBookSettings(file, settings, Cells);
    for (const QStringList& row : settings.rows)
        if (row.size() != Cells)
            std::abort(); // a row of another cell count reached the conversion table
}

void priceBookKB(const QByteArray& file)
{
    readWriteRead<PriceBookSettings>(file, readPriceBook<kKBTableCells>, WritePriceBookSettings);
}

void priceBookSK(const QByteArray& file)
{
    readWriteRead<PriceBookSettings>(file, readPriceBook<kSKTableCells>, WritePriceBookSettings);
}

void detailImport(const QByteArray& file)
{
    readWriteRead<DetailImportSettings>(file, ReadDetailImportSettings, WriteDetailImportSettings);
}

/// The mode byte chooses: hinstrV6.dat, hinload.dat, hinload_KB.dat, hinload_SK.dat,
/// meiload.dat.
using Reader = void (*)(const QByteArray&);
constexpr Reader kReaders[] = {itemExport, itemImport, priceBookKB, priceBookSK, detailImport};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ModeAndFile input = splitMode(data, size);
    kReaders[std::size_t(input.mode) % std::size(kReaders)](input.file);
    return 0;
}
