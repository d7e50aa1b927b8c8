#pragma once

#include <QString>

namespace rova::documents {

class DataModule;

/// The rows of a new estimate (新規作成) under its key: the header with the defaults of the
/// settings record, the condition names and today's date, the top work item, and the work
/// folder's default column layouts as layouts 1 and 2. Settings the header cannot take (a tax
/// rate or labour price out of its range) are refused before anything is written.
class NewEstimateRows {
public:
    NewEstimateRows(DataModule& dataModule, const QString& key);

    void create();

private:
    void appendHeader();
    void loadDefaultGridLayouts();

    DataModule& dataModule_;
    QString key_;
};

} // namespace rova::documents
