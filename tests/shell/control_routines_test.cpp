/*
 * Checks what HabilitaControles does to a screen when it is called with false and then with true.
 * The test puts controls of many kinds on a plain widget, plus an edit and a check box inside a
 * panel, and compares their states after each call. Edits are locked by read-only, other listed
 * kinds by being disabled, and a few are not touched.
 */
#include "shell/U_KORVO.h"

#include "tests/support/ScreenFixture.h"

#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/TNumEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace kw;

namespace {

TEST(HabilitaControles, EditsBecomeReadOnlyTheListedKindsDisabledOthersStay)
{
    kw::testing::ensureApplication();
    QWidget screen;
    // Each control belongs to its Qt parent and goes with it, so nothing is deleted here.
    auto* edit = new ui::Edit(&screen);
    auto* date = new ui::DateEdit(&screen);
    auto* number = new ui::TNumEdit(&screen);
    auto* memo = new QPlainTextEdit(&screen);
    auto* button = new QPushButton(&screen);
    auto* speed = new ui::SpeedButton(&screen);
    auto* check = new QCheckBox(&screen);
    auto* group = new ui::RadioGroup(&screen);
    group->setItems({"A", "B"});
    auto* grid = new grid::GridView(&screen);
    auto* label = new QLabel(&screen);
    auto* combo = new ui::ComboBox(&screen);
    auto* lookup = new ui::LookupCombo(&screen);
    auto* loneRadio = new QRadioButton(&screen);
    auto* panel = new ui::Panel(&screen);
    auto* nestedEdit = new ui::Edit(panel);
    auto* nestedCheck = new QCheckBox(panel);

    HabilitaControles(screen, false);
    for (QLineEdit* e : {static_cast<QLineEdit*>(edit), static_cast<QLineEdit*>(nestedEdit)}) {
        EXPECT_TRUE(e->isReadOnly());
        // Qt reports a control as disabled when its parent is, so for nestedEdit this also shows
        // that the panel was left enabled.
        EXPECT_TRUE(e->isEnabled());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{date, number, memo, button, speed, check, group, lookup, grid, nestedCheck})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    // A plain ComboBox and a radio button outside a RadioGroup stay usable, unlike the LookupCombo
    // and RadioGroup above.
    for (QWidget* w : std::initializer_list<QWidget*>{label, combo, loneRadio, panel})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_FALSE(date->isReadOnly());  // disabled, not read-only

    HabilitaControles(screen, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_FALSE(nestedEdit->isReadOnly());
    for (QWidget* w : std::initializer_list<QWidget*>{date, number, memo, button, speed, check, group, lookup, grid, nestedCheck})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
}

} // namespace
