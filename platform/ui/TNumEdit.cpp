/*
 * Keeps the number as the line edit's own text and parses it whenever the value is asked for. A
 * key press is copied with caret and selection into a NumEditText, filtered and typed there, then
 * written back. Without focus the control paints a formatted text of its own and leaves the stored
 * one alone. Losing the focus checks the range and either emits exited() or asks for the focus
 * back.
 */
#include "platform/ui/TNumEdit.h"

#include "platform/ui/NumEditKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>

KW_NS_BEGIN
namespace ui {

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValue(0);
}

double TNumEdit::value() const
{
    // A text equal to the object name counts as no number; otherwise "Edit1" would be read as 1.
    if (!objectName().isEmpty() && text() == objectName())
        return 0;
    return numEditTextToValue(text(), locale());
}

void TNumEdit::setValue(double value)
{
    // The text is the only store, so the value is rounded to the decimals: 1.239 with 2 decimals
    // reads back as 1.24.
    setText(numEditFocusedText(value, decimals_, locale()));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    // Read before the decimals change and then formatted anew. Digits dropped by fewer decimals do
    // not return when the number is raised again.
    const double current = value();
    decimals_ = decimals;
    setValue(current);
}

void TNumEdit::setShowSeparator(bool on)
{
    showSeparator_ = on;
    update();
}

QString TNumEdit::displayText() const
{
    return numEditDisplayText(value(), decimals_, showSeparator_, locale());
}

void TNumEdit::beep()
{
    QApplication::beep();
    emit beeped();
}

bool TNumEdit::checkRange()
{
    if (numEditInRange(value(), minValue_, maxValue_))
        return true;
    // A connected outOfRange() slot takes the place of the beep.
    if (receivers(SIGNAL(outOfRange())) > 0)
        emit outOfRange();
    else
        beep();
    selectAll();
    return false;
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool control = event->modifiers() & Qt::ControlModifier;
    QChar key = typed.size() == 1 ? typed.at(0) : QChar();
    if (event->key() == Qt::Key_Backspace)
        key = QChar(kBackspace);
    // Ctrl+C arrives as character 3 and goes on to the filter, while Ctrl with a printable
    // character goes to the base class.
    if (key.isNull() || (control && key.unicode() >= 32)) {
        QLineEdit::keyPressEvent(event);  // navigation, Delete and shortcuts
        return;
    }
    // Without a selection Qt reports its start as -1, so the caret position is used.
    NumEditText state{text(), cursorPosition(), hasSelectedText() ? selectionStart() : cursorPosition(),
                      static_cast<int>(selectedText().size())};
    const NumKeyOutcome outcome = filterNumEditKey(state, key, decimals_, locale());
    if (outcome.beep)
        beep();
    // The base class works on the real text here, and changes the filter made to the copy are
    // dropped.
    if (outcome.key == QChar(kCtrlC) || outcome.key == QChar(kCtrlV) || outcome.key == QChar(kCtrlX)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    typeKey(state, outcome.key);
    // Written back even when no key is left, since the filter may have changed the sign or moved
    // the caret. setText() clears the selection and moves the caret, so both are set again
    // afterwards.
    setText(state.text);
    if (state.selLength > 0)
        setSelection(state.selStart, state.selLength);
    else
        setCursorPosition(state.cursor);
    event->accept();
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    setText(numEditFocusedText(value(), decimals_, locale()));
    QLineEdit::focusInEvent(event);
    selectAll();
    emit entered();
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    if (!checkRange()) {
        // The focus stays here: it is given back once the focus change has finished.
        QTimer::singleShot(0, this, [this] {
            setFocus();
            selectAll();
        });
        QLineEdit::focusOutEvent(event);
        return;
    }
    QLineEdit::focusOutEvent(event);
    update();
    emit exited();
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    const bool wasFocused = hasFocus();
    QLineEdit::mousePressEvent(event);
    if (!wasFocused && event->button() == Qt::LeftButton)
        selectAll();
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    area = area.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, int(alignment()), displayText());
}

} // namespace ui
KW_NS_END
