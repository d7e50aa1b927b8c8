#pragma once

#include <QString>

namespace rova::documents {

class EstimateDocument;
struct ReplacementMessages;

/// 上書き保存 and 名前を付けて保存 of a document: the header's dates stamped, pending edits
/// posted, the grid's columns stored as the estimate's layout, the estimate written to the
/// work file beside the target and put in the target's place (EstimateFileReplacement), and
/// after Save As the new name adopted. Read-only targets, names that cannot be an estimate's
/// and files another estimate holds are refused. Every failure is a message and the silent
/// abort, so a close that asked to save stays open; the estimate stays changed unless its
/// file holds the new content. Either way the undo snapshot is given up.
class EstimateSaving {
public:
    explicit EstimateSaving(EstimateDocument& document);

    static QString saveFilter();
    static bool needsSaveAs(const EstimateDocument& document);
    /// The proposal of Save As, with ".qi6".
    static QString proposal(const EstimateDocument& document);

    void save();
    void saveAs(const QString& chosen);

private:
    void stampHeaderDates(bool saveAs);
    void writeAndReplace(const QString& target, const ReplacementMessages& messages);
    QString checkedName(QString chosen) const;
    void adoptFileName(const QString& fileName);

    EstimateDocument& document_;
};

} // namespace rova::documents
