#pragma once
// The numeric edit's rules without the widget: the key filter, text to number and the texts shown
// focused and unfocused. The widget (TNumEdit) applies them to its native edit.
#include "platform/common/Namespace.h"

#include <QChar>
#include <QLocale>
#include <QString>

KW_NS_BEGIN
namespace ui {

// Control characters the filter lets through (besides digits, ",", "-", ".").
inline constexpr char16_t kCtrlC = 3, kBackspace = 8, kCtrlV = 22, kCtrlX = 24;

struct NumEditText {
    QString text;
    int cursor = 0;       // caret position (0-based)
    int selStart = 0;     // selection start (0-based)
    int selLength = 0;
    bool allSelected() const { return !text.isEmpty() && selStart == 0 && selLength == text.size(); }
};

struct NumKeyOutcome {
    bool beep = false;
    // The key left for the native edit's own processing (null = consumed or dropped).
    QChar key;
};

// Steps 2 to 5 of the key filter, applied to state. The caller then types the key left (if any).
NumKeyOutcome filterNumEditKey(NumEditText& state, QChar key, int decimals, const QLocale& locale);

// What the native edit does with a typed character or Backspace (the clipboard keys excepted).
void typeKey(NumEditText& state, QChar key);

// The number a text stands for: digits and the first decimal separator only; a leading "-" negates.
double numEditTextToValue(const QString& text, const QLocale& locale);

// Fixed notation with the decimals, without (focused) or with (unfocused) thousands separators.
QString numEditFocusedText(double value, int decimals, const QLocale& locale);
QString numEditDisplayText(double value, int decimals, bool showSeparator, const QLocale& locale);

// Both bounds 0 accept every value; otherwise min <= value <= max.
bool numEditInRange(double value, double minValue, double maxValue);

} // namespace ui
KW_NS_END
