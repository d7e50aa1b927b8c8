#pragma once

#include "formats/dosdecoder.h"
#include "formats/estimatereader.h"
#include "formats/estimatewriteoptions.h"
#include "formats/estimatewriter.h"
#include "formats/generationlayout.h"

#include <QString>

#include <memory>

namespace rova::formats {

class WorkTableStore;

/// The layout of the estimate files a name's extension (any case) selects for reading:
/// ".qi6", ".qi5", ".qi4", none for ".qv4" (DOS files have a layout of their own) and for the
/// sibling products' ".qt2", ".qt1" and ".ql1" (written only), and the layout of generations 1
/// to 3 for every other name.
const GenerationLayout* readLayoutFor(const QString& fileName);

/// The reader of the file family a name's extension selects (see readLayoutFor; ".qv4" is read
/// with `dos` for its work-item totals) over `tables`. A sibling product's file is no estimate
/// file for the program: its reader gives result 1 ("not an estimate file").
std::unique_ptr<EstimateReader> readerFor(
    WorkTableStore& tables, const QString& fileName, const DosReadSettings& dos = {});

/// The writer a name's extension (any case) selects over `tables` with `options`, or none when
/// no writer has that extension: ".qi6", ".qi5", ".qi4", ".qi3", ".qia", ".rov", ".qt2",
/// ".qt1", ".ql1". DOS files are never written.
std::unique_ptr<EstimateWriter> writerFor(
    WorkTableStore& tables, const QString& fileName, const EstimateWriteOptions& options);

} // namespace rova::formats
