/*
 * Implements a numeric entry widget that stores a plain value string, formats it into a display
 * image and paints it itself instead of QLineEdit. Every value change goes through takeValue,
 * which rebuilds the image, echoes the value into the inherited line-edit text under a guard flag,
 * and moves the caret. User edits go through changeByUser, which saves one undo level first and
 * emits OnChange after; SetText and the property setters do neither. Keys, input-method commits
 * and the popup menu all end in a few editing methods that only append at the end, toggle the
 * sign, or remove the last character.
 */
#include "numberedit.h"

#include "platform/ui/beep.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/guarded.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace rova::controls {

namespace {

// Size given by the constructor's resize and reported by sizeHint; the height is also the hinted
// height while AutoSize is off.
constexpr int defaultWidth = 121;
constexpr int defaultHeight = 20;

// Accepts only ASCII '0' to '9', unlike QChar::isDigit, which also accepts decimal digits of other
// scripts.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

NumberEdit::NumberEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setAcceptDrops(false);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    resize(defaultWidth, defaultHeight);
    // The font is measured before AdjustHeight so the fixed height uses the real text height, and
    // the menu is built before updateMenuItems can touch its actions.
    measureFont();
    AdjustHeight();
    buildPopupMenu();
    // Text written through the inherited QLineEdit API arrives here and is routed through SetText,
    // so it is filtered like any assigned value; the handler is wrapped by ui::guard.
    connect(this, &QLineEdit::textChanged, this,
        ui::guard([this](const QString& text) { windowTextChanged(text); }));
}

// ---- value --------------------------------------------------------------

QString NumberEdit::GetText() const
{
    return value_;
}

void NumberEdit::SetText(const QString& text)
{
    // The comparison is with the raw text before filtering, so an unfiltered text equal to the
    // value still returns early, while any other text is filtered and stored.
    if (text == value_)
        return;
    // Filtering runs before stripping so the stripped result is what gets stored; no undo is saved
    // and OnChange is not emitted.
    takeValue(StripLeadingZeros(FilterNumericInput(text)));
}

// Code that sets the line edit's own text assigns the value.
void NumberEdit::windowTextChanged(const QString& text)
{
    // While takeValue writes the line edit's text this flag is set, so the echoed textChanged does
    // not loop back into SetText.
    if (!syncingWindowText_)
        SetText(text);
}

// The one path that stores a value; it stores the value as given, so callers filter first.
void NumberEdit::takeValue(const QString& value)
{
    value_ = value;
    rebuildImage();
    // The flag brackets only the base setText and is cleared right after, so later external
    // setText calls are filtered again.
    syncingWindowText_ = true;
    QLineEdit::setText(value_);
    syncingWindowText_ = false;
    PlaceCaret();
}

// A change made by the user: undo keeps the old value, OnChange follows.
void NumberEdit::changeByUser(const QString& value)
{
    // Undo is saved before the value changes so Undo can bring back the previous value.
    SaveUndo();
    takeValue(value);
    emit OnChange();
}

void NumberEdit::rebuildImage()
{
    // image_ is the displayed text; SelectAll takes its length as the selection length and
    // CopyToClipboard copies it when ImageCopy is set.
    image_ = DisplayImage(value_);
    update();
}

void NumberEdit::refilter()
{
    // Refilters against new digit or minus limits; SetText is bypassed, so no undo is saved, no
    // OnChange follows and leading zeros are not stripped again.
    value_ = FilterNumericInput(value_);
    takeValue(value_);
}

void NumberEdit::SaveUndo()
{
    // Only one level: each save overwrites the previous undo text.
    undoText_ = value_;
    undoAvailable_ = true;
}

void NumberEdit::SwapUndo()
{
    // Swapping rather than copying lets a second Undo bring back the value the first one replaced.
    std::swap(undoText_, value_);
    undoAvailable_ = true;
}

// ---- number text ----------------------------------------------------------

NumberEdit::NumberParts NumberEdit::SplitNumber(const QString& value)
{
    return controls::SplitNumber(value);
}

QString NumberEdit::JoinNumber(const NumberParts& parts)
{
    return controls::JoinNumber(parts);
}

QString NumberEdit::InsertCommas(const QString& digits)
{
    QString result = digits;
    // Inserts a comma every three digits counted from the right, stopping before position 0;
    // "1234567" gets commas at 4 and then 1, giving "1,234,567", and "123" gets none. Only the
    // integer digits are passed, never the sign.
    for (qsizetype at = result.size() - 3; at > 0; at -= 3)
        result.insert(at, u',');
    return result;
}

QString NumberEdit::FilterNumericInput(const QString& text) const
{
    return controls::FilterNumericInput(text, {integerLength_, decimalLength_, minus_});
}

QString NumberEdit::StripLeadingZeros(const QString& text) const
{
    return controls::StripLeadingZeros(text);
}

QString NumberEdit::FormatNumber(const QString& value) const
{
    NumberParts parts = SplitNumber(value);
    if (comma_)
        parts.integer = InsertCommas(parts.integer);
    if (decimalFixed_) {
        // The third argument truncates as well as pads; with decimal length 3, "5" becomes "500"
        // and "12345" becomes "123".
        parts.decimals = parts.decimals.leftJustified(decimalLength_, u'0', true);
        // The point is forced only when decimals exist to show, so decimal length 0 shows no
        // trailing point.
        if (decimalLength_ > 0)
            parts.point = QStringLiteral(".");
    }
    // With either part fixed, an empty integer part shows as "0", so ".5" shows "0.5"; with
    // neither fixed it stays empty.
    if (parts.integer.isEmpty() && (integerFixed_ || decimalFixed_))
        parts.integer = QStringLiteral("0");
    return JoinNumber(parts);
}

QString NumberEdit::DisplayImage(const QString& value) const
{
    const QString number = FormatNumber(value);
    // An empty formatted number shows no marks either.
    return number.isEmpty() ? number : leftMark_ + number + rightMark_;
}

// Builds the widest text for the current limits; layout reserves its width so the marks stay put
// while digits are typed. Without IntegerFixed the integer part is the value's own.
QString NumberEdit::TemplateText() const
{
    NumberParts parts = SplitNumber(value_);
    if (integerFixed_ && minus_)
        parts.sign = QStringLiteral("-");
    if (integerFixed_)
        parts.integer = QString(integerLength_, u'0');
    else if (parts.integer.isEmpty() && decimalFixed_)
        parts.integer = QStringLiteral("0");
    if (decimalFixed_) {
        parts.point = QStringLiteral(".");
        parts.decimals = QString(decimalLength_, u'0');
    }
    // With IntegerFixed, length 9 and Comma, the integer part "000000000" becomes "000,000,000".
    if (comma_)
        parts.integer = InsertCommas(parts.integer);
    return JoinNumber(parts);
}

// ---- measuring and layout ---------------------------------------------------

int NumberEdit::TextWidth(const QString& text) const
{
    // Empty text measures 0, so an absent mark adds no width to the layout.
    return text.isEmpty() ? 0 : fontMetrics().horizontalAdvance(text) + 1;
}

int NumberEdit::DisplayImageWidth(const QString& value) const
{
    return TextWidth(DisplayImage(value));
}

bool NumberEdit::FitsClientWidth(const QString& value) const
{
    // Each insert that lengthens the value asks this and refuses input whose display image would
    // not fit.
    return UsableWidth() >= DisplayImageWidth(value);
}

int NumberEdit::TemplateWidth() const
{
    return TextWidth(TemplateText());
}

int NumberEdit::TypedTextWidth() const
{
    // Measures the value as typed, without the padding zeros of fixed decimals, so the caret
    // follows the last character entered; a point with nothing after it is not counted.
    NumberParts parts = SplitNumber(value_);
    if (parts.integer.isEmpty() && (integerFixed_ || decimalFixed_))
        parts.integer = QStringLiteral("0");
    if (comma_)
        parts.integer = InsertCommas(parts.integer);
    if (parts.decimals.isEmpty())
        parts.point.clear();
    return TextWidth(JoinNumber(parts));
}

int NumberEdit::frameWidth() const
{
    if (borderStyle_ == TBorderStyle::bsNone)
        return 0;
    // A 3D single border takes 2 pixels per side, a flat one 1; bsNone takes none.
    return ctl3D_ ? 2 : 1;
}

QRect NumberEdit::clientRect() const
{
    const int frame = frameWidth();
    return rect().adjusted(frame, frame, -frame, -frame);
}

int NumberEdit::UsableWidth() const
{
    // A further allowance (2 for a 3D single border, else 1) is taken off each side, beyond the
    // frame clientRect already removed.
    const int border = borderStyle_ == TBorderStyle::bsSingle && ctl3D_ ? 2 : 1;
    return clientRect().width() - margins_.left - margins_.right - 2 * border;
}

bool NumberEdit::numberShown() const
{
    return !FormatNumber(value_).isEmpty();
}

NumberEdit::Layout NumberEdit::layout() const
{
    // Marks are given space whenever there is a value or a fixed part, while paintEvent draws them
    // only when the formatted number is non-empty.
    const bool marks = !value_.isEmpty() || integerFixed_ || decimalFixed_;
    const int L = marks ? TextWidth(leftMark_) : 0;
    const int R = marks ? TextWidth(rightMark_) : 0;
    const int N = TextWidth(FormatNumber(value_));
    const int T = TemplateWidth();
    const int W = clientRect().width();
    const int H = textHeight_;
    const int clientHeight = clientRect().height();
    Layout l{0, 0, 0, L, N, R, 0};
    switch (alignment_) {
    case TAlignment::taLeftJustify:
        l.leftMark = margins_.left;
        // The number is right-aligned inside the template: its right edge stays at leftMark + L +
        // T, so it grows leftward. With left margin 2, L 10, T 60 and N 20: leftMark 2, number 52,
        // rightMark 72.
        l.number = margins_.left + L + T - N;
        l.rightMark = margins_.left + L + T;
        break;
    case TAlignment::taRightJustify:
        // The right mark ends at the right margin and the number just before it; the left mark
        // sits a template width further left.
        l.number = W - R - margins_.right - 1 - N;
        l.leftMark = W - R - margins_.right - T - L - 1;
        l.rightMark = W - R - margins_.right - 1;
        break;
    case TAlignment::taCenter: {
        // C is the centre between the margins and S half the template and mark widths; with W 121,
        // margins 2, T 60 and no marks: C 60, S 30, leftMark 30, rightMark 90.
        const int C = margins_.left + (W - margins_.left - margins_.right) / 2;
        const int S = (T + L + R) / 2;
        l.leftMark = C - S;
        l.number = C - S + L + T - N;
        l.rightMark = C + S - R;
        break;
    }
    }
    switch (vertAlignment_) {
    case TVertAlignment::taTopJustify:
        l.top = margins_.top;
        break;
    case TVertAlignment::taBottomJustify:
        // Bottom alignment keeps the bottom margin below the text line.
        l.top = clientHeight - H - margins_.bottom;
        break;
    case TVertAlignment::taVCenter:
        l.top = margins_.top + (clientHeight - H - margins_.top - margins_.bottom) / 2;
        break;
    }
    return l;
}

QRect NumberEdit::LeftMarkRect() const
{
    const Layout l = layout();
    // Layout is in client coordinates; translating by the client rect's top-left gives widget
    // coordinates.
    return QRect(l.leftMark, l.top, l.leftWidth, textHeight_).translated(clientRect().topLeft());
}

QRect NumberEdit::TextRect() const
{
    const Layout l = layout();
    return QRect(l.number, l.top, l.numberWidth, textHeight_).translated(clientRect().topLeft());
}

QRect NumberEdit::RightMarkRect() const
{
    const Layout l = layout();
    return QRect(l.rightMark, l.top, l.rightWidth, textHeight_).translated(clientRect().topLeft());
}

QPoint NumberEdit::CaretPosition() const
{
    const QRect text = TextRect();
    // One pixel is taken back from the typed width, which TextWidth padded by one.
    return QPoint(text.left() + TypedTextWidth() - 1, text.top());
}

void NumberEdit::measureFont()
{
    textHeight_ = fontMetrics().height();
    // A bold font gets a 2-pixel caret.
    caretWidth_ = font().bold() ? 2 : 1;
}

void NumberEdit::AdjustHeight()
{
    if (!autoSize_)
        return;
    // Text height plus vertical margins plus both frames; text 16, margins 2 and a 3D frame give
    // 16 + 4 + 4 = 24.
    setFixedHeight(textHeight_ + margins_.top + margins_.bottom + 2 * frameWidth());
}

void NumberEdit::relayout()
{
    AdjustHeight();
    update();
    PlaceCaret();
}

void NumberEdit::PlaceCaret()
{
    // Without focus no caret is drawn; updateMicroFocus makes the input method ask
    // inputMethodQuery for the new cursor rectangle.
    if (!hasFocus())
        return;
    update();
    updateMicroFocus();
}

QSize NumberEdit::sizeHint() const
{
    const int height = autoSize_ ? textHeight_ + margins_.top + margins_.bottom + 2 * frameWidth()
                                 : defaultHeight;
    return QSize(defaultWidth, height);
}

QSize NumberEdit::minimumSizeHint() const
{
    // The minimum width leaves room only for frames and horizontal margins.
    return QSize(2 * frameWidth() + margins_.left + margins_.right, sizeHint().height());
}

QVariant NumberEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImCursorRectangle:
        // The same rectangle that paintEvent fills as the caret.
        return QRect(CaretPosition(), QSize(caretWidth_, textHeight_));
    case Qt::ImFont:
        return font();
    default:
        return QLineEdit::inputMethodQuery(query);
    }
}

// ---- properties -------------------------------------------------------------

void NumberEdit::SetAlignment(TAlignment value)
{
    alignment_ = value;
    relayout();
}

void NumberEdit::SetVertAlignment(TVertAlignment value)
{
    vertAlignment_ = value;
    relayout();
}

void NumberEdit::SetAutoSize(bool value)
{
    autoSize_ = value;
    // Turning AutoSize off lifts the fixed height AdjustHeight set; turning it on lets relayout
    // fix it again.
    if (!autoSize_) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    relayout();
}

void NumberEdit::SetBorderStyle(TBorderStyle value)
{
    borderStyle_ = value;
    relayout();
}

void NumberEdit::SetCtl3D(bool value)
{
    ctl3D_ = value;
    relayout();
}

void NumberEdit::setMargin(int& margin, int value)
{
    // A negative margin is ignored and leaves the layout unchanged.
    if (value < 0)
        return;
    margin = value;
    relayout();
}

void NumberEdit::SetTopMargin(int value)
{
    setMargin(margins_.top, value);
}

void NumberEdit::SetBottomMargin(int value)
{
    setMargin(margins_.bottom, value);
}

void NumberEdit::SetLeftMargin(int value)
{
    setMargin(margins_.left, value);
}

void NumberEdit::SetRightMargin(int value)
{
    setMargin(margins_.right, value);
}

void NumberEdit::SetIntegerLength(int value)
{
    // A negative length is ignored; otherwise the current value is refiltered to the new limit
    // without OnChange.
    if (value < 0)
        return;
    integerLength_ = value;
    refilter();
}

void NumberEdit::SetDecimalLength(int value)
{
    if (value < 0)
        return;
    decimalLength_ = value;
    refilter();
}

void NumberEdit::SetMinus(bool value)
{
    minus_ = value;
    refilter();
}

// Formatting properties only change how the value is shown, so the value itself is not refiltered.
template <class T> void NumberEdit::setFormatting(T& field, const T& value)
{
    field = value;
    rebuildImage();
    PlaceCaret();
}

void NumberEdit::SetIntegerFixed(bool value)
{
    setFormatting(integerFixed_, value);
}

void NumberEdit::SetDecimalFixed(bool value)
{
    setFormatting(decimalFixed_, value);
}

void NumberEdit::SetComma(bool value)
{
    setFormatting(comma_, value);
}

void NumberEdit::SetLeftMark(const QString& value)
{
    setFormatting(leftMark_, value);
}

void NumberEdit::SetRightMark(const QString& value)
{
    setFormatting(rightMark_, value);
}

QColor NumberEdit::Color() const
{
    // An invalid colour counts as unset, so SetColor(QColor()) brings back the palette default.
    return color_.isValid() ? color_ : palette().color(QPalette::Active, QPalette::Base);
}

void NumberEdit::SetColor(const QColor& value)
{
    color_ = value;
    update();
}

QColor NumberEdit::DisabledColor() const
{
    return disabledColor_.isValid() ? disabledColor_
                                    : palette().color(QPalette::Disabled, QPalette::Text);
}

void NumberEdit::SetDisabledColor(const QColor& value)
{
    disabledColor_ = value;
    update();
}

// ---- editing ----------------------------------------------------------------

void NumberEdit::refuse()
{
    if (errorBeep_)
        ui::Beep::sound();
}

void NumberEdit::InsertDigit(QChar key)
{
    // Read-only swallows the key without a beep.
    if (ReadOnly())
        return;
    // A selection always covers the whole value, so typing replaces it.
    if (Selected())
        Clear();
    const NumberParts parts = SplitNumber(value_);
    // Once a point is typed and decimals are allowed, the decimal count is checked, otherwise the
    // integer count; with lengths 9 and 3, "12.345" refuses another digit while "12" takes more
    // integer digits up to nine.
    const bool full = decimalLength_ > 0 && !parts.point.isEmpty()
        ? parts.decimals.size() >= decimalLength_
        : parts.integer.size() >= integerLength_;
    // Leading zeros are stripped before the width check, so the fit is judged on what would be
    // stored.
    const QString candidate = StripLeadingZeros(value_ + key);
    if (full || !FitsClientWidth(candidate))
        return refuse();
    changeByUser(candidate);
}

void NumberEdit::InsertPoint()
{
    if (ReadOnly())
        return;
    // Refused when decimals are not allowed or the value already has a point.
    if (decimalLength_ == 0 || value_.contains(u'.'))
        return refuse();
    if (Selected())
        Clear();
    const QString candidate = value_ + u'.';
    if (!FitsClientWidth(candidate))
        return refuse();
    changeByUser(StripLeadingZeros(candidate));
}

void NumberEdit::ToggleMinus()
{
    if (ReadOnly())
        return;
    // The sign is toggled at the front even though other edits only touch the end.
    if (!minus_)
        return refuse();
    if (Selected())
        Clear();
    // Removing the sign always fits, so only adding it is width-checked.
    if (value_.startsWith(u'-'))
        return changeByUser(value_.mid(1));
    const QString candidate = u'-' + value_;
    if (!FitsClientWidth(candidate))
        return refuse();
    changeByUser(candidate);
}

void NumberEdit::DeleteLastChar()
{
    // An empty value has nothing to delete; this returns without a beep.
    if (ReadOnly() || value_.isEmpty())
        return;
    // With a selection, Backspace or Delete empties the whole value.
    if (Selected()) {
        Clear();
        emit OnChange();
        return;
    }
    // A point left at the end goes too, so "1.5" becomes "1" in one step.
    QString shorter = value_.chopped(1);
    if (shorter.endsWith(u'.'))
        shorter.chop(1);
    changeByUser(shorter);
}

void NumberEdit::Clear()
{
    SaveUndo();
    // Emptying the value also drops the selection.
    selLength_ = 0;
    takeValue(QString());
}

void NumberEdit::SelectAll()
{
    // Selected only tests that this is non-zero.
    selLength_ = static_cast<int>(image_.size());
    update();
}

void NumberEdit::Deselect()
{
    selLength_ = 0;
    update();
}

void NumberEdit::CopyToClipboard()
{
    // ImageCopy copies the formatted image with grouping and marks instead of the plain value.
    if (Selected())
        ui::Clipboard::setText(imageCopy_ ? image_ : value_);
}

void NumberEdit::CutToClipboard()
{
    if (!Selected())
        return;
    CopyToClipboard();
    Clear();
    emit OnChange();
}

void NumberEdit::PasteFromClipboard()
{
    if (!ui::Clipboard::hasText())
        return;
    const QString pasted = ui::Clipboard::text();
    SaveUndo();
    // Over a selection the pasted text replaces the value; otherwise it is appended, and the
    // result is filtered as a whole. No width check is made here, unlike typing.
    const QString text = Selected() ? pasted : value_ + pasted;
    selLength_ = 0;
    takeValue(StripLeadingZeros(FilterNumericInput(text)));
    emit OnChange();
}

void NumberEdit::Undo()
{
    if (!undoAvailable_)
        return;
    // The swapped-in value goes through takeValue to rebuild the image and sync the line edit, and
    // is then selected.
    SwapUndo();
    takeValue(value_);
    SelectAll();
    emit OnChange();
}

// ---- keys -------------------------------------------------------------------

void NumberEdit::keyPressEvent(QKeyEvent* event)
{
    ui::guarded([&] {
        // Control keys are tried first and the rest is taken as characters; ignored events pass to
        // the parent widget.
        if (handleKeyDown(*event))
            return;
        const int key = event->key();
        // The keypad modifier is masked so keypad keys act like the main row.
        const auto mods = event->modifiers() & ~Qt::KeypadModifier;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Without EnterFocusMove, Enter is ignored so it propagates to the parent widget.
            if (!enterFocusMove_)
                return event->ignore();
            return handleCharacter(u'\r');
        }
        if (key == Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab
            || event->text().isEmpty() || (mods & Qt::AltModifier))
            return event->ignore();
        // Control with a non-letter key is passed on; Control with a letter not handled in
        // handleKeyDown beeps unless read-only.
        if ((mods & Qt::ControlModifier) && !(key >= Qt::Key_A && key <= Qt::Key_Z))
            return event->ignore();
        if (mods & Qt::ControlModifier)
            return ReadOnly() ? void() : refuse();
        // Each character of the key's text is handled on its own.
        for (QChar c : event->text())
            handleCharacter(c);
    });
}

// The keys the control handles as keys, by exact modifier state; true when
// the key was one of them.
bool NumberEdit::handleKeyDown(QKeyEvent& event)
{
    const int key = event.key();
    const auto mods = event.modifiers() & ~Qt::KeypadModifier;
    // Modifiers are compared exactly, so Ctrl+Shift+C is not copy.
    const bool ctrl = mods == Qt::ControlModifier;
    // Shift+Left or Shift+Right selects all, since the selection is all or nothing.
    if ((mods == Qt::ShiftModifier && (key == Qt::Key_Left || key == Qt::Key_Right))
        || (ctrl && key == Qt::Key_A)) {
        SelectAll();
        return true;
    }
    if (ctrl && key == Qt::Key_C) {
        CopyToClipboard();
        return true;
    }
    if (mods == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        // Movement keys only deselect; the caret stays at the end.
        case Qt::Key_Left:
        case Qt::Key_Right:
            Deselect();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            Deselect();
            const bool down = key == Qt::Key_Down;
            // Focus moves only with ArrowFocusMove on and the matching option bit set; the key is
            // consumed either way.
            if (arrowFocusMove_ && options_.testFlag(down ? eoArrowDown : eoArrowUp))
                focusNextPrevChild(down);
            return true;
        }
        default:
            break;
        }
    }
    const bool editKey = (ctrl && (key == Qt::Key_V || key == Qt::Key_X))
        || (mods == Qt::NoModifier && (key == Qt::Key_Backspace || key == Qt::Key_Delete));
    if (!editKey)
        return false;
    // Read-only consumes edit keys with no action so they reach no other handler.
    if (ReadOnly())
        return true;
    if (key == Qt::Key_V)
        PasteFromClipboard();
    else if (key == Qt::Key_X)
        CutToClipboard();
    else
        DeleteLastChar();
    return true;
}

void NumberEdit::handleCharacter(QChar key)
{
    // Handlers may change key in place, since the signal takes a reference; a null character
    // afterwards is dropped.
    emit OnKeyPress(key);
    if (key.isNull() || ReadOnly())
        return;
    if (key == u'\r') {
        if (enterFocusMove_)
            focusNextPrevChild(true);
        else
            refuse();
    } else if (key == u'-') {
        ToggleMinus();
    } else if (key == u'.') {
        InsertPoint();
    } else if (isAsciiDigit(key)) {
        InsertDigit(key);
    } else {
        refuse();
    }
}

void NumberEdit::inputMethodEvent(QInputMethodEvent* event)
{
    ui::guarded([&] {
        // Each committed character is mapped by HalfWidthNumberCharacter and then handled like a
        // typed key; preedit text is ignored.
        for (QChar c : event->commitString())
            handleCharacter(HalfWidthNumberCharacter(c));
    });
    // The event is accepted whatever the characters did.
    event->accept();
}

// ---- focus and mouse ----------------------------------------------------------

namespace {
// Focus that only moves to a popup or to another application is not a leave.
bool leavesOrEnters(const QFocusEvent& event)
{
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}
} // namespace

void NumberEdit::focusInEvent(QFocusEvent* event)
{
    // QWidget's handler is called rather than QLineEdit's, so the line edit's own focus behaviour
    // does not run.
    QWidget::focusInEvent(event);
    ui::guarded([&] {
        // Focus coming back from a popup or another window only redraws the caret; it neither
        // selects nor emits OnEnter.
        if (!leavesOrEnters(*event))
            return PlaceCaret();
        if (autoSelect_)
            SelectAll();
        PlaceCaret();
        emit OnEnter();
    });
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    ui::guarded([&] {
        update();
        if (!leavesOrEnters(*event))
            return;
        // A lone minus is dropped on leaving unless eoMinusOnly keeps it; no undo or OnChange goes
        // with this.
        if (value_ == QStringLiteral("-") && !options_.testFlag(eoMinusOnly))
            takeValue(QString());
        if (hideSelection_)
            Deselect();
        emit OnExit();
    });
}

void NumberEdit::mousePressEvent(QMouseEvent* event)
{
    // Only the left button is handled; other presses never reach QLineEdit.
    if (event->button() != Qt::LeftButton)
        return;
    ui::guarded([&] {
        // Clicking focuses and deselects; the mouse never places the caret.
        setFocus(Qt::MouseFocusReason);
        Deselect();
    });
}

void NumberEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QRect number = TextRect();
    const int x = event->position().toPoint().x();
    // Dragging with the left button over the number's horizontal span selects the whole value.
    if (x >= number.left() && x <= number.right())
        SelectAll();
}

// Left empty so QLineEdit's release handling does not run.
void NumberEdit::mouseReleaseEvent(QMouseEvent*)
{
}

void NumberEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SelectAll();
}

// ---- popup menu -----------------------------------------------------------------

void NumberEdit::buildPopupMenu()
{
    // The widget is the menu's QObject parent and so owns it.
    menu_ = new QMenu(this);
    const auto item = [this](MenuItem id, const QString& text) {
        QAction* action = menu_->addAction(text);
        connect(action, &QAction::triggered, this, ui::guard([this, id] { runMenuItem(id); }));
        // Indexed by MenuItem so updateMenuItems can reach each action.
        menuItems_[id] = action;
    };
    item(MiUndo, QStringLiteral("元に戻す(&U)"));
    menu_->addSeparator();
    item(MiCut, QStringLiteral("切り取り(&T)"));
    item(MiCopy, QStringLiteral("コピー(&C)"));
    item(MiPaste, QStringLiteral("貼り付け(&P)"));
    item(MiDelete, QStringLiteral("削除(&D)"));
    menu_->addSeparator();
    item(MiSelectAll, QStringLiteral("すべて選択(&A)"));
}

void NumberEdit::updateMenuItems()
{
    // PopupFocusReason keeps focusInEvent from selecting or emitting OnEnter as the menu opens.
    setFocus(Qt::PopupFocusReason);
    const bool editable = !ReadOnly();
    menuItems_[MiUndo]->setEnabled(undoAvailable_ && editable);
    menuItems_[MiCut]->setEnabled(Selected() && editable);
    menuItems_[MiDelete]->setEnabled(Selected() && editable);
    menuItems_[MiCopy]->setEnabled(Selected());
    menuItems_[MiPaste]->setEnabled(ui::Clipboard::hasText() && editable);
    // Select All is offered only when there is a value and it is not already selected.
    menuItems_[MiSelectAll]->setEnabled(!Selected() && !value_.isEmpty());
}

void NumberEdit::runMenuItem(MenuItem item)
{
    switch (item) {
    case MiUndo:
        return Undo();
    case MiCut:
        return CutToClipboard();
    case MiCopy:
        return CopyToClipboard();
    case MiPaste:
        return PasteFromClipboard();
    case MiDelete:
        // Emptying through the menu is a change by the user like any other.
        Clear();
        emit OnChange();
        return;
    case MiSelectAll:
        return SelectAll();
    case MenuItemCount:
        return;
    }
}

void NumberEdit::contextMenuEvent(QContextMenuEvent* event)
{
    ui::guarded([&] {
        updateMenuItems();
        // exec blocks until the menu closes; a chosen action runs runMenuItem through its
        // triggered connection.
        menu_->exec(event->globalPos());
    });
}

// ---- painting and size --------------------------------------------------------------

void NumberEdit::resizeEvent(QResizeEvent* event)
{
    // QWidget's handler is used, skipping QLineEdit's; positions are recomputed on the next paint.
    QWidget::resizeEvent(event);
    update();
    PlaceCaret();
}

void NumberEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // A font change remeasures text height and caret width, then refits the automatic height.
    if (event->type() == QEvent::FontChange) {
        measureFont();
        relayout();
    } else if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) {
        update();
    }
}

void NumberEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The whole widget is filled first and the border drawn over its edges.
    painter.fillRect(rect(), Color());
    if (borderStyle_ == TBorderStyle::bsSingle) {
        if (ctl3D_)
            qDrawWinPanel(&painter, rect(), palette(), true);
        else
            qDrawPlainRect(&painter, rect(), palette().color(QPalette::WindowText));
    }
    // No highlight is shown while disabled.
    const bool selected = Selected() && isEnabled();
    const QColor background = selected ? palette().color(QPalette::Highlight) : Color();
    QColor foreground
        = selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text);
    if (!isEnabled())
        foreground = DisabledColor();

    const QRect text = TextRect();
    const bool marks = numberShown();
    // Without a shown number or without a mark, that rect falls back to the number's, so the
    // highlight spans only what is drawn.
    const QRect left = marks && !leftMark_.isEmpty() ? LeftMarkRect() : text;
    const QRect right = marks && !rightMark_.isEmpty() ? RightMarkRect() : text;
    // Clipping to the client rect keeps overflowing text off the border.
    painter.setClipRect(clientRect());
    painter.fillRect(
        QRect(QPoint(left.left(), text.top()), QPoint(right.right(), text.bottom())), background);
    painter.setPen(foreground);
    painter.setFont(font());
    const int baseline = text.top() + fontMetrics().ascent();
    if (marks && !leftMark_.isEmpty())
        painter.drawText(left.left(), baseline, leftMark_);
    painter.drawText(text.left(), baseline, FormatNumber(value_));
    if (marks && !rightMark_.isEmpty())
        painter.drawText(right.left(), baseline, rightMark_);
    // The caret is a filled rectangle in the text colour, drawn only while focused and enabled.
    if (hasFocus() && isEnabled())
        painter.fillRect(QRect(CaretPosition(), QSize(caretWidth_, textHeight_)),
            palette().color(QPalette::Text));
}

} // namespace rova::controls
