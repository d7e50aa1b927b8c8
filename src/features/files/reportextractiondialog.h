#pragma once

#include "formats/embeddedreportfiles.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace rova::files {

/// The dialog "レポートファイル展開": lists the report layout files embedded in an estimate
/// file and writes the checked ones into a folder, or each under a name the user picks. Names
/// that cannot be used safely and objects cut short by the file's end are reported, never
/// written.
class ReportExtractionDialog : public QDialog {
    Q_OBJECT
public:
    /// `estimateFile`: the estimate's file (fPass; empty when never saved); `reportFolder`:
    /// the proposed destination (INI value RepDir).
    ReportExtractionDialog(
        const QString& estimateFile, const QString& reportFolder, QWidget* parent = nullptr);

private:
    void buildForm();
    void list(const QString& estimateFile);
    void updateButtons();
    void browse();
    /// Extracts the checked objects; `targetFor` chooses each target or leaves it out.
    void extract(const formats::EmbeddedReportFiles::TargetChooser& targetFor);
    QString intoFolder(int index, const formats::EmbeddedObject& report) const;
    QString askedName(const formats::EmbeddedObject& report);
    bool isChecked(int index) const;

    formats::EmbeddedReportFiles files_;
    QLineEdit* folder_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* extract_ = nullptr;
    QPushButton* saveAs_ = nullptr;
};

} // namespace rova::files
