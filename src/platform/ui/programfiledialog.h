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

private:
    /// Qt sizes the list's columns for English texts: they grow to their Japanese ones, and
    /// the dialog by as much (returned), so that it shows what it would in English.
    int fitColumns(const FilterTypeNames& typeNames);
};

} // namespace rova::ui
