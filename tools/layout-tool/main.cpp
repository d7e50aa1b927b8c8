// layout-tool: turns the readable description of a report layout (JSON, see
// layoutdescription.h) into the .rp5 file the program prints with.
//
//     layout-tool <description.json> <layout.rp5>

#include "formats/reportlayoutencoder.h"
#include "layoutdescription.h"
#include "platform/os/savefile.h"

#include <QFile>

#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: layout-tool <description.json> <layout.rp5>\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    QFile file(input);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    try {
        const auto layout = rova::layouttool::parseLayoutDescription(file.readAll());
        QString error;
        if (!rova::os::SaveFile::writeFile(
                output, rova::formats::encodeReportLayout(layout), &error))
            throw std::runtime_error(error.toStdString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
