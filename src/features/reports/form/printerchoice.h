#pragma once

#include <QPageSize>
#include <QString>

#include <functional>

class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QWidget;

namespace rova::controls {
class ProgramPrinter;
}

namespace rova::reports {

/// The box "ﾌﾟﾘﾝﾀ" (named `boxName`) of the list print dialogs: "ﾌﾟﾘﾝﾀ名" with the printer's
/// name `LPrtName`, "用紙ｻｲｽﾞ" with its papers `cPName`, filled from `printer`, whose paper
/// follows the choice.
struct PrinterBox {
    QGroupBox* box = nullptr;
    QLabel* name = nullptr;
    QComboBox* papers = nullptr;
};
PrinterBox makePrinterBox(
    QWidget& dialog, const char* boxName, controls::ProgramPrinter& printer);

/// `FillPaperList` of the print dialogs: `printerName` shows the program's printer, `papers`
/// its papers with the one it uses now selected (none when it is not among them).
void fillPaperList(
    QLabel& printerName, QComboBox& papers, const controls::ProgramPrinter& printer);

/// `cPNameChange`: a paper chosen in `papers` (filled by fillPaperList) becomes the paper of
/// the program's printer.
void followPaperChoice(QComboBox& papers, controls::ProgramPrinter& printer);

/// The paper chosen in a combo filled by fillPaperList; invalid when none is.
QPageSize chosenPaper(const QComboBox& papers, const QString& printer);

/// ﾌﾟﾘﾝﾀの設定 of the print dialogs: `dialog` hides, the program's printer goes back to every
/// page and one copy, the printer dialog runs and, when it is left with OK, `chosen` runs (the
/// paper list filled again); the dialog shows again. True on OK.
bool setUpPrinter(QDialog& dialog, controls::ProgramPrinter& printer,
    const std::function<void()>& chosen = {});

} // namespace rova::reports
