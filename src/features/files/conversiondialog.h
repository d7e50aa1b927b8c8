#pragma once

#include "formats/estimatewriteoptions.h"

#include <QDialog>

class QButtonGroup;

namespace rova::formats {
class WorkTableStore;
}

namespace rova::files {

/// The conversion dialog "見積書変換": writes the estimate of an editor window in an older
/// generation of the own format or in a sibling product's format. The writer follows the
/// extension of the chosen name (any case); a name without extension gets the chosen item's.
class ConversionDialog : public QDialog {
    Q_OBJECT
public:
    /// `key`: the editor window's estimate; `fileName`: its file (fPass), proposed without
    /// folder; `options`: the window's detail grid and the report folder.
    ConversionDialog(formats::WorkTableStore& tables, const QString& key, const QString& fileName,
        const formats::EstimateWriteOptions& options, QWidget* parent = nullptr);

    /// The file written by the last conversion; empty until one succeeded.
    const QString& writtenFile() const { return written_; }

private:
    void convert();

    formats::WorkTableStore& tables_;
    QString key_;
    QString fileName_;
    formats::EstimateWriteOptions options_;
    QButtonGroup* formats_;
    QString written_;
};

} // namespace rova::files
