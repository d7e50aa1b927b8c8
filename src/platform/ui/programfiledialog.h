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

    /// Which extension a save dialog gives a name typed without one.
    enum class SavedExtension {
        /// The chosen filter entry's (`suffix` under an entry for every file); choosing another
        /// entry gives a typed name that entry's extension, as Qt's dialog does.
        OfChosenType,
        /// Always `suffix`: the entries only show files, and choosing another leaves the typed
        /// name as it is.
        Fixed,
    };

    /// Makes the dialog one that saves: a name typed without extension gets the extension
    /// `rule` says, and an existing file is replaced only after the user agreed.
    void prepareSaving(
        const QString& suffix = {}, SavedExtension rule = SavedExtension::OfChosenType);
    /// The file the user chose, with the extension a save dialog gives it.
    QString chosenFile();

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// Qt sizes the list's columns for English texts: they grow to their Japanese ones.
    void fitColumns(const FilterTypeNames& typeNames);
    /// The dialog opens wide enough for its detail list to show every column whole (Qt keeps
    /// the columns' and the side bar's widths from the last time).
    void showAllColumns();
    /// A save dialog's default extension follows the chosen filter entry (OfChosenType).
    void followChosenFilter();
    /// Choosing a filter entry leaves the name typed as it was (Fixed).
    void keepNameWhenTypeChanges();

    QString suffix_;
    SavedExtension rule_ = SavedExtension::OfChosenType;
};

} // namespace rova::ui
