#pragma once

#include <QDialog>
#include <QHash>

#include <functional>

class QLineEdit;

namespace rova::documents {
class EstimateDocument;
}

namespace rova::editor {

/// The item registration 品登録 (TFrmHen1): registers the item data of one line of the shown
/// work item under an item code of the items master in use, overwriting an existing item
/// only when the user agrees. It opens on the editor's current line; choosing another line
/// number moves the editor's current line there. Every refusal beeps, warns and leaves the
/// dialog open on the box to correct.
class ItemRegistrationDialog : public QDialog {
    Q_OBJECT
public:
    /// `document`: the estimate whose line table stands on the shown work item;
    /// `itemsChanged`: runs after an item was written (the material guide lists it anew).
    ItemRegistrationDialog(documents::EstimateDocument& document,
        std::function<void()> itemsChanged, QWidget* owner = nullptr);

    /// Shows the dialog modally on the current line; true when an item was registered.
    static bool registerLine(documents::EstimateDocument& document,
        std::function<void()> itemsChanged, QWidget* owner = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QLineEdit* greyBox(const char* name, int decimals = -1);
    /// ShowLineForRegistration: the boxes show the editor's current line.
    void ShowLineForRegistration();
    void showKind(int kind);
    /// eGyoNoExit: another line number moves the editor's current line there.
    void lineNumberLeft();
    /// Button1Click.
    void registerItem();
    /// The line count of the shown work item.
    int lineCount() const;
    int currentLineNo() const;
    bool goToLine(int gyoNo);
    /// The current line carries an item code (not a reference or a special line).
    bool currentLineHasItem() const;
    bool classificationExists(int classification) const;
    void refuseLineNumber();
    void refuseLineKind();
    /// Writes the current line into item `code` and closes with OK; an existing item is
    /// overwritten only when the user agrees (else the dialog stays open).
    void writeItem(int code);

    documents::EstimateDocument& document_;
    std::function<void()> itemsChanged_;
    QLineEdit* lineNo_ = nullptr; ///< eGyoNo
    QLineEdit* code_ = nullptr; ///< eHinCD
    QHash<QString, QLineEdit*> boxes_;
    bool checkingExit_ = false;
};

} // namespace rova::editor
