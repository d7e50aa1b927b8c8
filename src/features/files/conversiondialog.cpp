/*
 * Dialog that converts the current estimate to another file format. Its radio group holds one
 * button per kTargets entry, with the button id equal to the entry's index, and the first is
 * checked. OK runs convert, which proposes a name from the current file, asks where to save,
 * checks the extension, writes the key's estimate with the matching writer, and on success records
 * written_ and closes. Any failure leaves the dialog open.
 */
#include "features/files/conversiondialog.h"

#include "controls/formbuilder.h"
#include "formats/estimatefileformats.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/messages.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rova::files {

namespace {

/// The target formats in the order of the radio group.
struct TargetFormat {
    const char* radioText;
    const char* filter;
    const char* extension;
};

const TargetFormat kTargets[] = {
    {"ロヴァ V5 (*.qi5)", "ロヴァV5 (*.qi5)", ".qi5"},
    {"ロヴァ V4 (*.qi4)", "ロヴァV4 (*.qi4)", ".qi4"},
    {"ロヴァ V3 (*.qi3)", "ロヴァV3 (*.qi3)", ".qi3"},
    {"ノルヴィ V2 (*.qt2)", "ノルヴィV2 (*.qt2)", ".qt2"},
    {"ノルヴィ (*.qt1)", "ノルヴィ (*.qt1)", ".qt1"},
    {"ペルカ (*.ql1)", "ペルカ (*.ql1)", ".ql1"},
};

/// True when `fileName` has the extension of one of the dialog's formats.
bool isTarget(const QString& fileName)
{
    for (const TargetFormat& target : kTargets) {
        if (fileName.endsWith(QLatin1String(target.extension), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

// fileName_ keeps only the file's name without its folder, so the first proposal is a bare name.
ConversionDialog::ConversionDialog(formats::WorkTableStore& tables, const QString& key,
    const QString& fileName, const formats::EstimateWriteOptions& options, QWidget* parent)
    : QDialog(parent)
    , tables_(tables)
    , key_(key)
    , fileName_(QFileInfo(fileName).fileName())
    , options_(options)
    , formats_(new QButtonGroup(this))
{
    const controls::FormBuilder form(this, "TFrmCvt1", QStringLiteral("見積書変換"));
    auto* group = form.make<QGroupBox>("RgFile1", QStringLiteral("見積書の種類"));
    auto* groupLayout = new QVBoxLayout(group);
    for (int item = 0; item < int(std::size(kTargets)); ++item) {
        auto* radio = new QRadioButton(QString::fromUtf8(kTargets[item].radioText), group);
        radio->setObjectName(QStringLiteral("RgFile1_%1").arg(item));
        formats_->addButton(radio, item);
        groupLayout->addWidget(radio);
    }
    // Checking the first button keeps checkedId at a valid index into kTargets.
    formats_->button(0)->setChecked(true);
    const auto buttons = form.okCancel("Button1", "Button2", [this] { convert(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    setFixedSize(sizeHint());
}

void ConversionDialog::convert()
{
    const TargetFormat& target = kTargets[formats_->checkedId()];
    const QString extension = QString::fromLatin1(target.extension);
    const QFileInfo current(fileName_);
    // "est.v2.qi4" with the first format chosen proposes "est.v2.qi5"; after a failed try
    // fileName_ holds the chosen path, so the next proposal stays in that folder.
    const QString proposed = current.path() == QLatin1String(".")
        ? current.completeBaseName() + extension
        : QFileInfo(current.dir(), current.completeBaseName() + extension).filePath();
    const QString chosen = ui::CommonDialogs::saveFileName(
        this, windowTitle(), proposed, QString::fromUtf8(target.filter));
    if (chosen.isEmpty())
        return;
    fileName_ = chosen;
    const std::unique_ptr<formats::EstimateWriter> writer
        = isTarget(fileName_) ? formats::writerFor(tables_, fileName_, options_) : nullptr;
    if (!writer) {
        ui::Messages::warning(
            QStringLiteral("%1 は変換できるﾌｧｲﾙの種類ではありません").arg(fileName_));
        return;
    }
    // A failed write shows the writer's error text and leaves written_ unchanged.
    if (!writer->write(fileName_, key_)) {
        ui::Messages::error(writer->errorString());
        return;
    }
    written_ = fileName_;
    accept();
}

} // namespace rova::files
