#pragma once

#include <QString>

namespace rova::controls {
class ProgramPrinter;
}

namespace rova::ui {
class StatusPanels;
}

namespace rova::editor {

class CodeGuideAccess;
class EstimateEditor;
class MaterialGuideAccess;

/// What an estimate editor window needs of the frame it lives in: the frame's status panels,
/// the state of the frame's commands it follows (by component name: SpDEdit, SpTree, SpAuto,
/// MnAutoG), bringing the frame's commands up to date after a change their rules ask about,
/// the file commands of its own menu, and the question whether it may close. The frame
/// implements it; the editor never reaches the frame otherwise.
class EditorHost {
public:
    /// The file commands of the editor's own menus that the frame carries out: ﾌｧｲﾙ's
    /// items and 見積書を複製 (Duplicate).
    enum class FileCommand {
        New,
        Open,
        OpenList,
        Save,
        SaveAs,
        Convert,
        ExtractReports,
        Print,
        PrinterSetup,
        ExcelExport,
        LineImport,
        TextExport,
        Mail,
        PurchaseOrderExport,
        MaterialTotalsExport,
        Duplicate,
        Exit
    };

    virtual ~EditorHost() = default;

    /// The frame's status panels (input guides in 0 and 1, failures in 0).
    virtual ui::StatusPanels& statusPanels() = 0;

    /// Whether the frame's command `name` is checked; false when there is none.
    virtual bool isCommandChecked(const QString& name) const = 0;
    virtual void setCommandChecked(const QString& name, bool checked) = 0;
    /// Runs the frame's command `name` as a click on it does (a checkable one switches first);
    /// nothing when it is disabled.
    virtual void triggerCommand(const QString& name) = 0;
    /// Asks the frame's command rules again (the shown work item or the editing state changed).
    virtual void refreshCommands() = 0;

    /// Runs a file command of `editor`'s menu (Print after the editor's totals check passed,
    /// Convert after its work-item check).
    virtual void runFileCommand(FileCommand command, EstimateEditor& editor) = 0;
    /// 明細ﾍｯﾀﾞ選択: the detail print headers as a chooser for the work item `editor`
    /// shows; true when one was chosen (or 自動).
    virtual bool chooseDetailHeader(EstimateEditor& editor) = 0;
    /// 請求繰越処理: the next month's invoice made of `editor`'s invoice in a new window;
    /// `choice` is the entry of the carry-over options (CarryOverInvoice).
    virtual void carryOverInvoice(EstimateEditor& editor, int choice) = 0;
    /// The rows of `rowsKey` (a copy of `editor`'s estimate) as a new untitled estimate in a
    /// window of its own.
    virtual void openRowsAsNewEstimate(EstimateEditor& editor, const QString& rowsKey) = 0;
    /// 条件名変更: the condition-name master as a chooser for `editor`'s header; its OK leaves
    /// the six condition names in the header, in edit state. True when one was chosen.
    virtual bool chooseConditionNames(EstimateEditor& /*editor*/) { return false; }
    /// `editor` is about to close: the frame asks to save a changed estimate and, for the last
    /// editor, resets itself. Refusing ends with the silent abort (Cancel, a failed save).
    virtual void editorClosing(EstimateEditor& editor) = 0;
    /// Whether `editor` is the frame's current window, the one in front that takes the keys.
    virtual bool isFrontWindow(const EstimateEditor& editor) const = 0;

    /// 明細表示設定: the column-layout dialog over the columns `editor` shows in layout
    /// `layoutNo` (a user pattern named `patternName`); its OK gives the window the layout.
    virtual void editShownColumns(
        EstimateEditor& editor, int layoutNo, const QString& patternName) = 0;

    /// The frame's code guide (FrmGid) and material guide (FrmGid2); null while the frame
    /// has none.
    virtual CodeGuideAccess* codeGuide() { return nullptr; }
    virtual MaterialGuideAccess* materialGuide() { return nullptr; }

    /// The program's printer with its print dialog; null while the frame has none.
    virtual controls::ProgramPrinter* programPrinter() { return nullptr; }

    /// ﾃﾞﾌｫﾙﾄにする of the labour-factor choice: `slot` (0 to 5) becomes the default
    /// labour-factor slot of new lines and the frame shows it.
    virtual void labourFactorSlotChosen(int /*slot*/) { }
};

} // namespace rova::editor
