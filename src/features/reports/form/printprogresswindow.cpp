/*
 * The progress dialog of a print or preview run. The run calls showPage for each page, poll to let
 * the dialog take input, and finish to hide it. Cancelling by button, Enter or Space calls the
 * handler given through setCancelHandler. Closing or Escape only hides the window and leaves the
 * run going.
 */
#include "features/reports/form/printprogresswindow.h"

#include "controls/formbuilder.h"
#include "platform/os/printers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::reports {

namespace {

QString pageText(int pageNumber)
{
    return QStringLiteral("現在 %1 ﾍﾟｰｼﾞを処理中です。").arg(pageNumber);
}

} // namespace

PrintProgressWindow::PrintProgressWindow(bool preview, const QString& printerName, QWidget* owner)
    : QDialog(owner)
{
    const controls::FormBuilder form(this, "FrmPMsg2",
        preview ? QStringLiteral("ﾌﾟﾚﾋﾞｭｰ準備中...") : QStringLiteral("印刷中..."));
    // Application modality keeps input away from every other window while the run polls events.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(328, 89);
    pageText_ = form.label("LMsg1", pageText(1));
    title_ = form.label("LName", QString());
    QLabel* printer = form.label("LPrt",
        printerName + QStringLiteral(" （ﾎﾟｰﾄ ") + os::printerPort(printerName)
            + QStringLiteral("）"));
    for (QLabel* line : {pageText_, title_, printer})
        line->setAlignment(Qt::AlignHCenter);
    QPushButton* cancel = form.button("Button1", QStringLiteral("ｷｬﾝｾﾙ"), [this] { cancelRun(); });
    cancel->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(pageText_);
    layout->addWidget(title_);
    layout->addWidget(printer);
    layout->addLayout(form.row({controls::stretch, cancel, controls::stretch}));
}

void PrintProgressWindow::setTitle(const QString& title)
{
    title_->setText(title);
}

void PrintProgressWindow::cancelRun()
{
    if (cancel_)
        cancel_();
    // Lets pending events run at once, so the cancel takes visible effect before control returns
    // to the run.
    QCoreApplication::processEvents();
}

void PrintProgressWindow::showPage(int pageNumber)
{
    pageText_->setText(pageText(pageNumber));
    // Repaints at once, since the run may not return to the event loop between pages.
    pageText_->repaint();
}

void PrintProgressWindow::poll()
{
    QCoreApplication::processEvents();
}

void PrintProgressWindow::finish()
{
    hide();
}

void PrintProgressWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Runs the cancel through ui::guarded and accepts the key, so the dialog's default
        // handling never sees it.
        ui::guarded([this] { cancelRun(); });
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void PrintProgressWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the dialog alive, so the run can still update it and finish.
    hide();
    event->ignore();
}

// Escape lands here: it hides the window and does not call the cancel handler.
void PrintProgressWindow::reject()
{
    hide();
}

} // namespace rova::reports
