#pragma once

#include "features/export/text/estimateexportchoices.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace rova::controls {
class ChoiceGroup;
}

namespace rova::exports {

class ExportListPage;

/// The form the text export dialogs share: the file kinds rKind (the first `kindCount` of
/// tab text, CSV, web page and workbook), the cover box with 出力する (CbHyousi), the pages 件名
/// and 明細 with their source and output lists, 項目追加 and 項目削除 under them, and the
/// buttons 出力 (BtnOk), ｷｬﾝｾﾙ and ﾒｰﾙ送信... (BtnMail), whose clicks go to `outputClicked` and
/// `mailClicked`.
class TextExportDialog : public QDialog {
public:
    /// The choices as the dialog holds them.
    EstimateExportChoices choices() const;

protected:
    /// `stripDetailLabels`: labels added to the detail output list lose their spaces.
    TextExportDialog(const char* objectName, const QString& caption, int kindCount,
        bool stripDetailLabels, QWidget* parent);

    virtual void outputClicked() = 0;
    virtual void mailClicked() = 0;

    /// Shows `choices`; a kind the dialog does not offer shows as tab text.
    void showChoices(const EstimateExportChoices& choices);
    void setSourceItems(const QList<ExportItem>& header, const QList<ExportItem>& details);
    /// The file to write for the chosen kind: the save dialog on the kind's filter, giving a
    /// name without extension the kind's; empty when cancelled.
    QString askFileName();

    controls::ChoiceGroup& kindGroup() const { return *kind_; }
    QPushButton& outputButton() const { return *ok_; }
    QPushButton& mailButton() const { return *mail_; }
    QVBoxLayout& buttonColumn() const { return *buttonColumn_; }

private:
    void buildForm(bool stripDetailLabels);
    QWidget* makeKindGroup();
    QWidget* makeCoverGroup();
    ExportListPage& openPage() const;
    void updateDeleteButton();

    int kindCount_;
    controls::ChoiceGroup* kind_ = nullptr;
    QCheckBox* cover_ = nullptr;
    QTabWidget* pages_ = nullptr;
    ExportListPage* headerPage_ = nullptr;
    ExportListPage* detailPage_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* mail_ = nullptr;
    QPushButton* delete_ = nullptr;
    QVBoxLayout* buttonColumn_ = nullptr;
};

} // namespace rova::exports
