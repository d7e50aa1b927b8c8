#pragma once

#include "features/reports/form/reportprogress.h"

#include <QDialog>

#include <functional>

class QLabel;

namespace rova::reports {

/// `TFrmPMsg2` (印刷中...): the small window a run shows while it produces pages: the page
/// being produced, the title and the printer, and a cancel button. It blocks input to every
/// other window while it is shown, and takes its own input whenever the run polls it: its
/// cancel button, Enter or Space cancel the run through the handler its caller registered
/// (the report form's cancel). Its close box only hides it.
class PrintProgressWindow : public QDialog, public ReportProgress {
    Q_OBJECT
public:
    /// The window for a preview ("ﾌﾟﾚﾋﾞｭｰ準備中...") or a print ("印刷中...") on
    /// `printerName`.
    PrintProgressWindow(bool preview, const QString& printerName, QWidget* owner = nullptr);

    /// The title line (`LName`), empty at first.
    void setTitle(const QString& title);
    /// Cancels as the cancel button does.
    void cancelRun();

    // ReportProgress.
    void showPage(int pageNumber) override;
    void poll() override;
    void finish() override;
    /// Registers what the cancel button stops.
    void setCancelHandler(std::function<void()> cancel) override { cancel_ = std::move(cancel); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QLabel* pageText_ = nullptr;
    QLabel* title_ = nullptr;
    std::function<void()> cancel_;
};

} // namespace rova::reports
