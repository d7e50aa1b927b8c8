#pragma once

#include <QList>
#include <QString>

namespace rova::exports {

/// The file kinds of the estimate text export (`rKind`), in the order of its choices.
enum class EstimateExportKind { Tab = 0, Csv = 1, Html = 2, Fields = 3 };
inline constexpr int kEstimateExportKinds = 4;

/// One row of an output list: the title the web page and the workbook write, and the field
/// whose value goes out (the key by which the writers find it). A row without a field is an
/// empty row; an output list with no item keeps one.
struct ExportItem {
    QString label;
    QString field;
    bool operator==(const ExportItem&) const = default;
};

/// A label and a field name as the item tables of the export dialogs hold them.
struct ExportItemName {
    const char* label;
    const char* field;
};
/// The export items of such a table, in its order.
QList<ExportItem> exportItemsOf(const ExportItemName* names, int count);

/// What the estimate text export writes (ExpMei50.dat): the kind, whether the cover (header
/// items) goes out, and the two output lists in output order, as the dialog holds them.
struct EstimateExportChoices {
    EstimateExportKind kind = EstimateExportKind::Tab;
    bool cover = true;
    QList<ExportItem> headerItems;
    QList<ExportItem> detailItems;
    bool operator==(const EstimateExportChoices&) const = default;
};

/// True when the first row of an output list has a label: the header part is written (with
/// the cover on), the header block saved.
bool firstRowHasLabel(const QList<ExportItem>& items);

/// The 39 header items of the page 件名 in their order: label and header field.
const QList<ExportItem>& headerSourceItems();

/// The detail fields never offered on the page 明細.
bool isHiddenDetailField(const QString& field);
/// The editor's grid columns left out of the start of the detail output list.
bool isHiddenGridColumn(const QString& field);

/// The extension (".txt", ".csv", ".htm", ".xlsx") a name without one gets for `kind`.
QString extensionOf(EstimateExportKind kind);

/// The choices a first start gives: every header item, the detail items of `gridColumns`
/// (the editor's grid columns with the labels of its line fields) less the hidden ones.
EstimateExportChoices startChoices(const QList<ExportItem>& gridColumns);

} // namespace rova::exports
