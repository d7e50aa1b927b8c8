#pragma once

#include <QString>

class QWidget;

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace rova::controls {
class ProgramPrinter;
}

namespace rova::editor {

/// Prints `chart` on the program's printer as a document of one page, the chart laid out
/// again over the whole page of the printer's paper, with the copies of the program's print
/// dialog (which then go back to one). The PDF printer first asks for its file (`owner` owns
/// that question), proposing `title`, which also names the print job. False when nothing was
/// printed; a failing printer has then been reported.
bool printChartPage(
    QChart& chart, controls::ProgramPrinter& printer, QWidget* owner, const QString& title);

} // namespace rova::editor
