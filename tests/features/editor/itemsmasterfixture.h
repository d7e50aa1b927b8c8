#pragma once

#include "support/mainwindowfixture.h"

#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace rova::editor::test {

/// A main window on a temporary installation whose items master holds the items a test adds,
/// with one estimate of the test's lines open in it.
class ItemsMasterTest : public MainWindowTest {
protected:
    /// Adds item `code` to the items master in use.
    void addItem(int code, const QString& name, double price);
    /// A field of item `code`; an invalid value when the item is missing.
    QVariant itemValue(int code, const char* field) const;
    bool itemExists(int code) const;
    /// Every field of every item of the items master in use, by code and field name.
    std::map<QString, QString> itemsMasterFields() const;
    /// Sets a field of item `code`.
    void setItemValue(int code, const char* field, const QVariant& value);

    /// Opens an estimate of `lines` in work item 0 (and of the work items a reference line
    /// names), settled, in a shown main window; its grid shows the code, name, quantity and
    /// unit, with `priceColumns` the unit price and the amount as well.
    EstimateEditor& open(const std::vector<formats::Row>& lines,
        const std::vector<formats::Row>& workItems = {testWorkItem(0)}, bool priceColumns = false);
    /// The items master in use (settings fHikCD).
    int itemsMasterInUse() const;
    /// A field of line `gyoNo` of work item `kouNo` of the open estimate as text (a picture as
    /// bytes); an invalid value when the field is null.
    QVariant lineValue(int kouNo, int gyoNo, const char* field) const;
    /// Makes line `gyoNo` of the shown work item current.
    void goToLine(EstimateEditor& window, int gyoNo) const;

    std::unique_ptr<shell::MainWindow> main;
};

} // namespace rova::editor::test
