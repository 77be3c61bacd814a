/*
 * Checks how a screen's check boxes are turned into preference text and back. Each box becomes a
 * section named after it with a Checked line holding True or False, and applying the text to
 * another screen sets the boxes whose sections it finds. The last test reads single values from
 * hand-made text.
 */
#include "shell/PreferenceText.h"

#include "tests/shell/PreferenceScreen.h"
#include "tests/support/ScreenFixture.h"


#include <gtest/gtest.h>

using namespace kw;

namespace {

TEST(PreferenceText, StoresEveryBoxAtAnyDepthInTheStoredFormat)
{
    kw::testing::ensureApplication();
    PreferenceScreen screen;
    screen.cbTopo->setChecked(true);
    const QByteArray text = preferenceText(checkBoxStates(screen.container));
    EXPECT_EQ(text.toStdString(), "[cbTopo]\r\nChecked=True\r\n\r\n[cbDentro]\r\nChecked=False\r\n\r\n");
}

TEST(PreferenceText, RoundTripAndMissingSectionKeepsTheBox)
{
    kw::testing::ensureApplication();
    PreferenceScreen saved;
    saved.cbDentro->setChecked(true);
    const QByteArray text = preferenceText(checkBoxStates(saved.container));

    PreferenceScreen restored;
    restored.cbTopo->setChecked(true);
    applyPreferenceText(text, restored.container);
    // The saved screen wrote cbTopo as False, so a section that is present overrides the box, even
    // to clear it.
    EXPECT_FALSE(restored.cbTopo->isChecked());
    EXPECT_TRUE(restored.cbDentro->isChecked());

    PreferenceScreen untouched;
    untouched.cbTopo->setChecked(true);
    applyPreferenceText("[cbDentro]\r\nChecked=True\r\n", untouched.container);  // no section for cbTopo
    EXPECT_TRUE(untouched.cbTopo->isChecked());
    EXPECT_TRUE(untouched.cbDentro->isChecked());
}

TEST(PreferenceText, ReadsOnlyBooleanWordsOfTheRightSection)
{
    // Section and key names match whatever their case, blanks around the equals sign are dropped,
    // and bare line feeds work like CRLF: "b" finds [B] and reads "checked = false".
    const QByteArray text = "[a]\r\nOther=1\r\n\r\n[B]\r\nchecked = false\r\n[c]\r\nChecked=talvez\r\n[d]\nChecked=1\n[e]\r\n";
    EXPECT_FALSE(checkedInPreferenceText(text, "a").has_value());  // key missing in its section
    EXPECT_EQ(checkedInPreferenceText(text, "b"), std::optional<bool>(false));
    EXPECT_FALSE(checkedInPreferenceText(text, "c").has_value());  // no Boolean word
    EXPECT_EQ(checkedInPreferenceText(text, "d"), std::optional<bool>(true));
    EXPECT_FALSE(checkedInPreferenceText(text, "e").has_value());
    EXPECT_FALSE(checkedInPreferenceText(text, "zz").has_value());
    EXPECT_FALSE(checkedInPreferenceText(QByteArray(), "a").has_value());
}

} // namespace
