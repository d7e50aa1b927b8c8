#pragma once

#include "features/export/text/estimateexportchoices.h"
#include "features/export/text/estimateexportvalues.h"
#include "features/export/text/mailchoicedialog.h"
#include "features/export/text/textexportdialog.h"

#include <functional>
#include <optional>

namespace rova::documents {
class DataModule;
}

namespace rova::exports {

/// What the estimate text export takes from the editor window it was opened from.
struct EstimateExportSource {
    QString key; ///< the estimate's key in the work tables
    QString subject; ///< the estimate number `fMisNo2`, the subject of a mail
    CoverTexts coverTexts; ///< what the cover page shows for the cover fields
    QList<ExportItem> lineFields; ///< the editor's line fields and their titles, in order
    QList<ExportItem> gridColumns; ///< the editor's grid columns and their titles, in order
    /// The estimate's own file for a mail of the estimate, saved first when it changed;
    /// nothing when the save was cancelled or failed.
    std::function<std::optional<QString>()> savedEstimateFile;
};

/// Who opened the dialog: the editor's 見積書ﾃｷｽﾄ出力 (the choices are loaded and saved) or
/// its send command (nothing is loaded or saved).
enum class ExportMailMode { Export = 0, SendCommand = 1 };

/// `TFrmExp` (見積書ﾃｷｽﾄ出力設定): the header items (page 件名) and detail items (page 明細) of
/// the export in output order, the file kind and whether the cover goes out, kept in
/// ExpMei50.dat in the work folder. 出力 asks for the file (the kind's extension given to a name
/// without one inside the save dialog) and writes it; ﾒｰﾙ送信... mails the export as body text
/// or as attachment. A cancelled name keeps the dialog open; a failure shows its message.
class EstimateExportDialog : public TextExportDialog {
public:
    EstimateExportDialog(documents::DataModule& dataModule, EstimateExportSource source,
        ExportMailMode mode, QWidget* parent = nullptr);
    ~EstimateExportDialog() override;

    /// ExportToFile: the file name, then the writer of the kind; false when cancelled.
    bool exportToFile();
    /// BtnMailClick with the choice made: the mail of the export (or, from the send command
    /// with the attachment, of `estimateFile`). The dialog closes with OK once the mail
    /// program opened (true).
    bool sendMail(MailChoice choice, const QString& estimateFile = {});
    /// The dress of the send command's body text: caption ﾒｰﾙ送信設定, ﾒｰﾙ送信... in place of
    /// 出力, no web page or workbook kind.
    void dressForMailBody();

private:
    void outputClicked() override;
    void mailClicked() override;
    void loadSettings();
    void saveSettings() const;
    QString workFolder() const;

    documents::DataModule& module_;
    EstimateExportSource source_;
    ExportMailMode mode_;
    QString writtenFile_;
};

/// The editor's 見積書ﾃｷｽﾄ出力(&E)...: the dialog, modal, for the estimate of `source`.
void showEstimateExportDialog(
    documents::DataModule& dataModule, const EstimateExportSource& source, QWidget* owner);

/// The editor's 送信(&D)...: the choice between body text and attachment (attachment first);
/// the attachment is the estimate's own file (saved first when it changed, after the
/// confirmation), the body text the export of the dialog dressed for mail.
void sendEstimateByMail(
    documents::DataModule& dataModule, const EstimateExportSource& source, QWidget* owner);

} // namespace rova::exports
