#pragma once

#include "features/export/text/textexportdialog.h"
#include "features/export/totals/totalsexportdata.h"
#include "features/export/totals/totalsexportsettings.h"

#include <functional>

namespace rova::documents {
class DataModule;
}

namespace rova::exports {

/// `TFrmExp2` (発注書ﾃｷｽﾄ出力) and `TFrmExp3` (材料集計表ﾃｷｽﾄ出力): the text export dialog's form
/// over the material totals grid of the editor. The purchase order offers tab text, CSV and
/// the web page, starts with empty output lists, keeps its choices in ExpHat30.dat in the
/// per-user folder and closes after 出力; the material totals offer the workbook too, start
/// with every item, keep ExpZai50.dat in the work folder and stay open for another output.
/// ﾒｰﾙ送信... mails either as body text or as the written file attached; the dialog closes
/// once the mail program opened.
class TotalsExportDialog : public TextExportDialog {
public:
    /// `userFolder`: the per-user folder of the program (ExpHat30.dat).
    TotalsExportDialog(documents::DataModule& dataModule, TotalsExportSource source,
        TotalsExport which, const QString& userFolder, QWidget* parent = nullptr);

    /// The file name, then the writer of the kind, then the choices saved; false when the
    /// name was cancelled.
    bool exportToFile();

private:
    void outputClicked() override;
    void mailClicked() override;
    void sendBody();
    void sendAttachment();
    void runWriter(const std::function<void()>& writer) const;
    void loadSettings();
    void saveSettings() const;

    documents::DataModule& module_;
    TotalsExportSource source_;
    TotalsExport which_;
    QString settingsPath_;
    QString writtenFile_;
};

/// The editor's 発注書ﾃｷｽﾄ出力(&H)... and 材料集計表ﾃｷｽﾄ出力(&Z)...: the dialog, modal.
void showTotalsExportDialog(documents::DataModule& dataModule, const TotalsExportSource& source,
    TotalsExport which, const QString& userFolder, QWidget* owner);

} // namespace rova::exports
