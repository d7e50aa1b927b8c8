#pragma once

#include "controls/numerictext.h"

#include <QColor>
#include <QLineEdit>
#include <array>

class QMenu;
class QAction;

namespace rova::controls {

/// Options of NumberEdit (set bits 0 to 3).
enum NumberEditOption {
    eoMinusOnly = 0x1, ///< a lone "-" stays the value when the focus leaves
    eoArrowUp = 0x2, ///< Up may move the focus back
    eoArrowDown = 0x4, ///< Down may move the focus on
    eoAutoWidthSize = 0x8, ///< a designer aid; does nothing while the program runs
};
Q_DECLARE_FLAGS(NumberEditOptions, NumberEditOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(NumberEditOptions)

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TVertAlignment { taTopJustify, taBottomJustify, taVCenter };
enum class TBorderStyle { bsNone, bsSingle };

/// The system's numeric entry control for amounts, prices, quantities and
/// rates. It keeps the number as a plain text value (digits, an optional
/// leading minus, one point), shows it formatted (grouping, fixed decimals,
/// marks before and after), lets the user only append at the end or remove
/// the last character, refuses input beyond its digit limits or its visible
/// width, keeps one level of undo and brings its own popup menu. The whole
/// value is either selected or not.
///
/// It derives from QLineEdit so that code reading or writing the line
/// edit's text sees the plain value (QLineEdit::setText filters like
/// SetText); everything else (painting, keys, mouse, menu) is its own.
class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);

    /// The plain value.
    QString Text() const { return GetText(); }
    /// Sets the value (filtered and normalised); no undo, no OnChange.
    virtual void SetText(const QString& text);
    virtual QString GetText() const;

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TVertAlignment VertAlignment() const { return vertAlignment_; }
    void SetVertAlignment(TVertAlignment value);
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool value) { autoSelect_ = value; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool value);
    int TopMargin() const { return margins_.top; }
    void SetTopMargin(int value);
    int BottomMargin() const { return margins_.bottom; }
    void SetBottomMargin(int value);
    int LeftMargin() const { return margins_.left; }
    void SetLeftMargin(int value);
    int RightMargin() const { return margins_.right; }
    void SetRightMargin(int value);
    int IntegerLength() const { return integerLength_; }
    void SetIntegerLength(int value);
    int DecimalLength() const { return decimalLength_; }
    void SetDecimalLength(int value);
    bool IntegerFixed() const { return integerFixed_; }
    void SetIntegerFixed(bool value);
    bool DecimalFixed() const { return decimalFixed_; }
    void SetDecimalFixed(bool value);
    bool Comma() const { return comma_; }
    void SetComma(bool value);
    bool Minus() const { return minus_; }
    void SetMinus(bool value);
    QString LeftMark() const { return leftMark_; }
    void SetLeftMark(const QString& value);
    QString RightMark() const { return rightMark_; }
    void SetRightMark(const QString& value);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool value) { setReadOnly(value); }
    bool ErrorBeep() const { return errorBeep_; }
    void SetErrorBeep(bool value) { errorBeep_ = value; }
    bool ImageCopy() const { return imageCopy_; }
    void SetImageCopy(bool value) { imageCopy_ = value; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value) { hideSelection_ = value; }
    bool EnterFocusMove() const { return enterFocusMove_; }
    void SetEnterFocusMove(bool value) { enterFocusMove_ = value; }
    bool ArrowFocusMove() const { return arrowFocusMove_; }
    void SetArrowFocusMove(bool value) { arrowFocusMove_ = value; }
    NumberEditOptions Options() const { return options_; }
    void SetOptions(NumberEditOptions value) { options_ = value; }
    /// Background; the palette's base colour unless set.
    QColor Color() const;
    void SetColor(const QColor& value);
    /// Text colour while disabled; the palette's disabled text unless set.
    QColor DisabledColor() const;
    void SetDisabledColor(const QColor& value);

    /// Empties the value (undo keeps the old one); no OnChange.
    void Clear();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void SelectAll();
    void Deselect();
    void Undo();
    bool Selected() const { return selLength_ > 0; }
    bool UndoAvailable() const { return undoAvailable_; }

    /// The text shown for a value: the formatted number between the marks.
    virtual QString DisplayImage(const QString& value) const;
    virtual QString FormatNumber(const QString& value) const;
    /// Reduces pasted or assigned text to a value within the limits.
    virtual QString FilterNumericInput(const QString& text) const;
    virtual QString StripLeadingZeros(const QString& text) const;

    /// Where the parts are drawn, in widget coordinates.
    QRect LeftMarkRect() const;
    QRect TextRect() const;
    QRect RightMarkRect() const;
    QPoint CaretPosition() const;
    /// Width available for the image, and the drawn width of a text (+1; 0 when empty).
    int UsableWidth() const;
    int TextWidth(const QString& text) const;

    /// The own popup menu and the enabling of its items before it opens.
    QMenu& OwnPopupMenu() const { return *menu_; }
    void updateMenuItems();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    /// After every change made by the user (typing, cut, paste, undo, delete).
    void OnChange();
    /// A character typed (or committed by the input method) before the control
    /// handles it; a handler may replace it, or set it to QChar() to drop it.
    void OnKeyPress(QChar& key);
    void OnEnter();
    void OnExit();

protected:
    using NumberParts = controls::NumberParts;

    virtual void PlaceCaret();
    virtual void AdjustHeight();
    virtual void DeleteLastChar();
    virtual void InsertDigit(QChar key);
    virtual void InsertPoint();
    virtual void ToggleMinus();
    virtual bool FitsClientWidth(const QString& value) const;
    virtual int DisplayImageWidth(const QString& value) const;
    virtual int TypedTextWidth() const;
    virtual int TemplateWidth() const;
    virtual QString TemplateText() const;
    virtual void SwapUndo();
    virtual void SaveUndo();
    static NumberParts SplitNumber(const QString& value);
    static QString JoinNumber(const NumberParts& parts);
    static QString InsertCommas(const QString& digits);

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Margins {
        int top = 2, bottom = 2, left = 2, right = 2;
    };
    struct Layout {
        int leftMark, number, rightMark; // left edges in client coordinates
        int leftWidth, numberWidth, rightWidth;
        int top;
    };
    enum MenuItem { MiUndo, MiCut, MiCopy, MiPaste, MiDelete, MiSelectAll, MenuItemCount };

    bool handleKeyDown(QKeyEvent& event);
    void handleCharacter(QChar key);
    void refuse();
    void takeValue(const QString& value);
    void changeByUser(const QString& value);
    void rebuildImage();
    void refilter();
    void relayout();
    void setMargin(int& margin, int value);
    template <class T> void setFormatting(T& field, const T& value);
    void measureFont();
    void windowTextChanged(const QString& text);
    void buildPopupMenu();
    void runMenuItem(MenuItem item);
    int frameWidth() const;
    QRect clientRect() const;
    Layout layout() const;
    bool numberShown() const;

    QString value_;
    QString image_;
    QString undoText_;
    bool undoAvailable_ = false;
    int selLength_ = 0;
    int textHeight_ = 0;
    int caretWidth_ = 1;
    bool syncingWindowText_ = false;

    TAlignment alignment_ = TAlignment::taRightJustify;
    TVertAlignment vertAlignment_ = TVertAlignment::taVCenter;
    bool autoSelect_ = true;
    bool autoSize_ = true;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
    bool ctl3D_ = true;
    Margins margins_;
    int integerLength_ = 9;
    int decimalLength_ = 3;
    bool integerFixed_ = false;
    bool decimalFixed_ = false;
    bool comma_ = true;
    bool minus_ = true;
    QString leftMark_;
    QString rightMark_;
    bool errorBeep_ = true;
    bool imageCopy_ = false;
    bool hideSelection_ = true;
    bool enterFocusMove_ = false;
    bool arrowFocusMove_ = false;
    NumberEditOptions options_ = NumberEditOptions(eoArrowUp | eoArrowDown);
    QColor color_;
    QColor disabledColor_;

    QMenu* menu_ = nullptr;
    std::array<QAction*, MenuItemCount> menuItems_{};
};

} // namespace rova::controls
