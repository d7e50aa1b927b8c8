#pragma once

#include "namefilter.h"

#include <QFileDialog>

namespace rova::ui {

class FilterTypeNames;

/// Qt's own file dialog, whose every text is Japanese. It takes the program's filters in either
/// form (dialogNameFilter); its list names our files by them (`typeNames`, which must outlive
/// the dialog), writes sizes and times the Japanese way and has columns wide enough for them.
class ProgramFileDialog : public QFileDialog {
    Q_OBJECT
public:
    ProgramFileDialog(QWidget* parent, const QString& caption, const QString& start,
        FilterTypeNames& typeNames, const DialogNameFilter& filter = {});

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// Qt sizes the list's columns for English texts: they grow to their Japanese ones.
    void fitColumns(const FilterTypeNames& typeNames);
    /// The dialog opens wide enough for its detail list to show every column whole (Qt keeps
    /// the columns' and the side bar's widths from the last time).
    void showAllColumns();
};

} // namespace rova::ui
