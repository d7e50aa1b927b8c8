/*
 * Looks for the layout file of each report slot in a folder and reads only its page setup to learn
 * the slot's kind and paper and whether the dpi switch applies. Small helpers map slot indexes to
 * their stored texts, kind characters to the names the dialog shows, and kinds to the header field
 * that keeps the last slot used.
 */
#include "features/reports/estimate/reportslots.h"

#include "features/reports/form/designresolution.h"
#include "formats/reportlayoutreader.h"
#include "formats/reportpaper.h"
#include "model/schema/fieldnames.h"

#include <QDir>
#include <QFileInfo>

namespace rova::reports {

namespace {

/// A slot names a file of the report folder itself: a name with a folder part names none.
bool isBaseName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"."
        && name != u"..";
}

void scanSlot(ReportSlot& slot, const QDir& folder, char dialogKind)
{
    // Every field except the name is reset, so nothing found by an earlier scan survives a missing
    // or unreadable file.
    slot = ReportSlot{slot.name, {}, false, false, 0, {}};
    if (!isBaseName(slot.name))
        return;
    // The first extension whose file exists decides. Later extensions are not tried, even when
    // that file's page setup cannot be read.
    for (const char* extension : {".rp5", ".rp4", ".rp2", ".vrp"}) {
        const QString path = folder.filePath(slot.name + QLatin1String(extension));
        if (!QFileInfo(path).isFile())
            continue;
        slot.extension = QLatin1String(extension);
        slot.found = true;
        formats::ReportLayoutReader reader;
        // An unreadable page setup leaves found true, with kind 0 and an empty paper.
        if (!reader.readPageSetup(path) || !reader.layout().pageSetup)
            return;
        const formats::LayoutPageSetup& page = *reader.layout().pageSetup;
        slot.kind = page.reportKind;
        slot.paper = formats::paperText(page.paperCode, page.customWidth, page.customLength);
        // The switch is offered only for a layout placed at the design resolution whose kind is
        // the dialog's or 0.
        slot.dpiSwitch = placedAtDesignResolution(reader.layout())
            && (page.reportKind == dialogKind || page.reportKind == 0);
        return;
    }
}

} // namespace

void ScanReportFiles(ReportSlots& reportSlots, const QString& folder, char dialogKind)
{
    const QDir dir(folder);
    for (ReportSlot& slot : reportSlots)
        scanSlot(slot, dir, dialogKind);
}

bool printable(const ReportSlot& slot, char dialogKind)
{
    return slot.found && slot.kind == dialogKind;
}

int slotOfText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == u"A")
        return 9;
    bool number = false;
    const int value = trimmed.toInt(&number);
    // For example, " 3 " trims to "3" and selects slot 2, while "0" or "10" select none.
    return number && value >= 1 && value <= 9 ? value - 1 : -1;
}

QString textOfSlot(int slot)
{
    // Slot 9 stores as "A" and the others as their number plus one, the reverse of slotOfText for
    // 0 to 9.
    return slot == 9 ? QStringLiteral("A") : QString::number(slot + 1);
}

QString reportKindName(char kind)
{
    switch (kind) {
    case '1':
        return QStringLiteral("見積書");
    case '2':
        return QStringLiteral("材料集計表");
    case '3':
        return QStringLiteral("原価明細表");
    case '5':
        return QStringLiteral("発注書");
    case '6':
        return QStringLiteral("件名一覧表");
    default:
        return {};
    }
}

const char* lastSlotField(char kind)
{
    switch (kind) {
    case '1':
        return fld::fPPatNo;
    case '2':
        return fld::fZPatNo;
    case '3':
        return fld::fGPatNo;
    default:
        return nullptr;
    }
}

} // namespace rova::reports
