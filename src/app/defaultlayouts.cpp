/*
 * Supplies the built-in report layouts from Qt resources and copies any missing ones into a
 * folder. bytes() looks up a report kind in a fixed table and reads the matching resource.
 * install() walks the schema's list of default layouts and writes each absent file with those
 * bytes.
 */
#include "app/defaultlayouts.h"

#include "model/schema/seedrows.h"
#include "platform/os/savefile.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace rova::app {

namespace {

// Pairs a one-character report kind with the resource path of its layout.
struct CompiledLayout {
    char reportKind;
    const char* resource;
};

constexpr CompiledLayout kCompiledLayouts[] = {
    {'1', ":/layouts/estimate.rp5"},
    {'2', ":/layouts/materialtotals.rp5"},
    {'3', ":/layouts/costdetails.rp5"},
    {'4', ":/layouts/itemsmaster.rp5"},
    {'5', ":/layouts/purchaseorder.rp5"},
    {'6', ":/layouts/titlelist.rp5"},
};

} // namespace

QByteArray DefaultLayouts::bytes(char reportKind)
{
    for (const CompiledLayout& layout : kCompiledLayouts) {
        if (layout.reportKind != reportKind)
            continue;
        QFile file(QString::fromLatin1(layout.resource));
        // A listed kind whose resource cannot be opened throws; only a kind missing from the table
        // yields empty bytes.
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("default layout missing: " + std::string(layout.resource));
        return file.readAll();
    }
    return {};
}

QStringList DefaultLayouts::install(const QString& folder)
{
    QStringList written;
    for (const auto& layout : model::schema::defaultReportLayouts()) {
        const QString path = folder + QString::fromUtf8(layout.baseName) + QStringLiteral(".rp5");
        // An existing file is kept as it is, not overwritten.
        if (QFileInfo::exists(path))
            continue;
        QString error;
        if (!os::SaveFile::writeFile(path, bytes(layout.reportKind), &error))
            throw std::runtime_error(QStringLiteral("ﾚﾎﾟｰﾄﾌｧｲﾙを作成できません。\r\n%1\r\n%2")
                                         .arg(path, error)
                                         .toStdString());
        // Only files written in this call are returned, so a second run on the same folder returns
        // an empty list.
        written << path;
    }
    return written;
}

} // namespace rova::app
