/*
 * Checks numeric input on three levels: the key filter and conversion functions on plain data, the
 * TNumEdit widget on its own, and two such edits on a form. The key cases write text, caret and
 * selection as one marked string, which is parsed into a state, run through the filter and typing
 * step, and written back for comparison. The widget tests then confirm that real key events and
 * value changes follow the same rules. The form test covers what a failed range check does to
 * focus and exit events.
 */
#include "platform/ui/NumEditKeys.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormDesign.h"
#include "platform/ui/TNumEdit.h"
#include "tests/support/ScreenFixture.h"

#include <QKeyEvent>

using namespace ::kw::testing;

namespace kw::ui::testing {
namespace {

// A fixed locale, with "," for decimals and "." for thousands, keeps the results independent of
// the machine's settings.
const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);

// A text with the caret shown as "|" and a selection as "[...]" (the caret at its end).
NumEditText parse(const QString& marked)
{
    // The marked text needs either a "[...]" pair or a "|". For "[12,50]" the brackets are at 0
    // and 6, which gives selStart 0, selLength 5, cursor 5 and the text "12,50".
    NumEditText s;
    QString plain = marked;
    const int open = plain.indexOf('[');
    if (open >= 0) {
        const int close = plain.indexOf(']');
        s.selStart = open;
        s.selLength = close - open - 1;
        // The closing bracket goes first, so the index of the opening one still holds.
        plain.remove(close, 1).remove(open, 1);
        // One less than the bracket's index, because removing "[" shifts the text left.
        s.cursor = close - 1;
    } else {
        s.cursor = plain.indexOf('|');
        plain.remove(s.cursor, 1);
        s.selStart = s.cursor;
    }
    s.text = plain;
    return s;
}

QString mark(const NumEditText& s)
{
    QString t = s.text;
    // The inverse of parse. "]" is inserted before "[" so that selStart is still right for the
    // second insert.
    return s.selLength > 0 ? t.insert(s.selStart + s.selLength, ']').insert(s.selStart, '[') : t.insert(s.cursor, '|');
}

struct KeyCase {
    const char* before;
    // May also be a control character, such as kBackspace or kCtrlC.
    char16_t key;
    int decimals;
    const char* after;
    bool beep;
};

// Readable case names in the test list: the text before, the key and the decimals.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << '"' << c.before << "\" + key " << static_cast<unsigned>(c.key) << ", " << c.decimals << " decimals";
}

class NumEditKeyFilter : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NumEditKeyFilter, TypesWhatTheRulesAllow)
{
    const KeyCase& c = GetParam();
    NumEditText state = parse(c.before);
    // The filter does more than accept or reject: it can edit the state itself, for example to
    // drop a decimal, and hands back the key that is left to type. typeKey must therefore follow
    // with outcome.key, not with the original key.
    const NumKeyOutcome outcome = filterNumEditKey(state, QChar(c.key), c.decimals, kBrazil);
    typeKey(state, outcome.key);
    EXPECT_EQ(mark(state), c.after);
    EXPECT_EQ(outcome.beep, c.beep);
}

// Tracing "1|2345" with "," and 2 decimals: the caret is at 1, so the text is cut after 1 + 2 = 3
// characters to "123", and the comma typed at the caret gives "1,|23". Ctrl+C passes without a
// beep and leaves the text alone.
INSTANTIATE_TEST_SUITE_P(Cases, NumEditKeyFilter, ::testing::Values(
    KeyCase{"12|", u'.', 2, "12,|", false},            // "." is the locale's separator
    KeyCase{"12|", u',', 2, "12,|", false},
    KeyCase{"12,50|", u'7', 2, "12,50|", true},        // full decimals, caret at the end
    KeyCase{"12,50|", kBackspace, 2, "12,5|", false},
    KeyCase{"12,|50", u'3', 2, "12,3|5", false},       // the last decimal makes room
    KeyCase{"1,2|34", kBackspace, 3, "1,|3", false},   // last decimal removed, then the one before the caret
    KeyCase{"1|2,50", u'-', 2, "-1|2,50", false},
    KeyCase{"-1|2,50", u'-', 2, "1|2,50", false},
    KeyCase{"0,0|0", u'-', 2, "0,0|0", false},         // zero keeps no sign
    KeyCase{"[12,50]", u'-', 2, "-|", false},          // all selected: the key replaces the text
    KeyCase{"|-12,50", u'5', 2, "|-12,50", true},      // nothing in front of the minus sign
    KeyCase{"12|", u'a', 2, "12|", true},
    KeyCase{"12|", u' ', 2, "12|", true},
    KeyCase{"12|", u',', 0, "12|", true},              // no decimals, no separator
    KeyCase{"1|2,50", u',', 2, "12,|50", false},       // jumps behind the existing separator
    KeyCase{"1|2345", u',', 2, "1,|23", false},        // cut after caret + decimals, then typed
    KeyCase{"[12,50]", u'7', 2, "7|", false},
    KeyCase{"12|", kCtrlC, 2, "12|", false}));

TEST(NumEditValue, TextToNumberKeepsDigitsAndTheFirstSeparator)
{
    // In "1.234,5" the dot is dropped as grouping; in "12,3,4" the second comma is dropped,
    // leaving 12,34. The "-0" case can't tell a negative zero from zero, because the comparison
    // treats them as equal.
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"1.234,5", 1234.5}, {"-0", 0}, {"-12,50", -12.5}, {"12,3,4", 12.34}, {"", 0}, {"R$ 7", 7}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(numEditTextToValue(c.text, kBrazil), c.value) << c.text;
}

TEST(NumEditValue, ShowsSeparatorsOnlyWithoutTheFocus)
{
    EXPECT_EQ(numEditDisplayText(1234567.891, 2, true, kBrazil), "1.234.567,89");
    EXPECT_EQ(numEditDisplayText(1234567.891, 2, false, kBrazil), "1234567,89");
    // The text for editing has no grouping, like the display text with its third argument false.
    // Both round 1234567.891 to two decimals.
    EXPECT_EQ(numEditFocusedText(1234567.891, 2, kBrazil), "1234567,89");
}

TEST(NumEditValue, RangeCheckPassesWithBothBoundsZero)
{
    // Both bounds at zero mean that there is no range, so even -5 passes.
    EXPECT_TRUE(numEditInRange(-5, 0, 0));
    EXPECT_FALSE(numEditInRange(10, 10, 0));  // min 10, max 0 fails every value
    EXPECT_FALSE(numEditInRange(0, 10, 0));
    // The bounds belong to the range: 10 passes with a minimum of 10.
    EXPECT_TRUE(numEditInRange(10, 10, 20));
    EXPECT_FALSE(numEditInRange(20.01, 10, 20));
}

TEST(NumEditWidget, ValueDecimalsAndOutOfRange)
{
    // Qt needs an application object before the first widget is constructed.
    ensureApplication();
    TNumEdit edit;
    edit.setLocale(kBrazil);
    edit.setValue(1234.5);
    EXPECT_EQ(edit.text(), "1234,50");
    // The edit has no focus here, so the displayed text is grouped while text() stays plain.
    EXPECT_EQ(edit.displayText(), "1.234,50");
    edit.setDecimals(0);
    // The text follows the new number of decimals at once, and 1234.5 rounds up.
    EXPECT_EQ(edit.text(), "1235");

    int outOfRange = 0;
    QObject::connect(&edit, &TNumEdit::outOfRange, [&] { ++outOfRange; });
    edit.setMinValue(10);
    edit.setValue(5);
    EXPECT_FALSE(edit.checkRange());
    // The count covers the whole sequence, so neither setter may raise the signal on top of the
    // one from checkRange.
    EXPECT_EQ(outOfRange, 1);
}

TEST(NumEditWidget, TypedKeysGoThroughTheFilter)
{
    ensureApplication();
    TNumEdit edit;
    edit.setLocale(kBrazil);
    edit.setText("12");
    edit.setCursorPosition(2);
    int beeps = 0;
    QObject::connect(&edit, &TNumEdit::beeped, [&] { ++beeps; });
    // From "12" the keys give "12,", "12,5" and "12,50". Then "9" beeps because both decimals are
    // taken, and "x" beeps because it is no digit.
    for (const char* key : {".", "5", "0", "9", "x"}) {
        // The key code is 0, so the edit has just the event's text to go by. Sending the event
        // directly also spares showing and focusing the widget.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(&edit, &press);
    }
    EXPECT_EQ(edit.text(), "12,50");
    EXPECT_EQ(beeps, 2);
    EXPECT_DOUBLE_EQ(edit.value(), 12.5);
}

} // namespace
} // namespace kw::ui::testing

namespace kw::ui::testing {
namespace {

class TT_Num : public Form {
    Q_OBJECT
public:
    explicit TT_Num(QWidget* owner = nullptr) : Form(owner, "TT_Num")
    {
        edLimite = component<TNumEdit>("edLimite");
        edOutro = component<TNumEdit>("edOutro");
    }
    TNumEdit* edLimite;
    TNumEdit* edOutro;
    // Both slots write to one list, so it also shows the order of the events.
    QStringList calls;
public slots:
    void edLimiteExit() { calls << "Exit"; }
    void edLimiteOutOfRange() { calls << "OutOfRange"; }
};

// Leaving the edit with a value out of range keeps the focus there and its exit event silent.
TEST(NumEditOnAForm, AFailedRangeCheckKeepsTheFocusAndSkipsTheExit)
{
    ensureApplication();
    // The range 10 to 20 is on edLimite alone, so leaving edOutro is not restricted. The event
    // names must match the slots above.
    registerDesignText("TT_Num", R"(
form: TT_Num
components:
  - {name: edLimite, class: NumEdit, left: 10, top: 10, width: 100, height: 22, decimals: 2, minValue: 10, maxValue: 20,
     events: {OnExit: edLimiteExit, OnOutOfRange: edLimiteOutOfRange}}
  - {name: edOutro, class: NumEdit, left: 10, top: 40, width: 100, height: 22, alignment: left}
)");
    ui::FormPtr<TT_Num> form(Form::create<TT_Num>());
    // The mask drops the vertical alignment flags, which share the same value.
    EXPECT_EQ(form->edOutro->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(form->edLimite->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);  // the default
    activate(form.get());
    form->edLimite->setValue(5);
    form->focusControl(form->edLimite);
    form->focusControl(form->edOutro);
    // Lets posted events run first, so the focus is checked after things have settled.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form->edLimite);
    EXPECT_EQ(form->calls, QStringList({"OutOfRange"}));

    // The focus is still in edLimite, so with a valid value the same move now counts as leaving
    // it. The list is not cleared: "Exit" is added, with no second "OutOfRange".
    form->edLimite->setValue(12);
    form->focusControl(form->edOutro);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form->edOutro);
    EXPECT_EQ(form->calls, QStringList({"OutOfRange", "Exit"}));
}

} // namespace
} // namespace kw::ui::testing

#include "NumEditTest.moc"
