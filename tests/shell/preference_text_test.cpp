#include "shell/PreferenceText.h"

#include "tests/shell/TestApplication.h"

#include <QCheckBox>
#include <QFrame>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kw;

namespace {

// A container with one box directly in it and one inside a panel.
struct Screen {
    QWidget container;
    QCheckBox* cbDireto = new QCheckBox(&container);
    QFrame* panel = new QFrame(&container);
    QCheckBox* cbNoPainel = new QCheckBox(panel);
    Screen()
    {
        cbDireto->setObjectName("cbDireto");
        cbNoPainel->setObjectName("cbNoPainel");
    }
};

TEST(PreferenceText, StoresEveryBoxAtAnyDepthInTheStoredFormat)
{
    ensureTestApplication();
    Screen screen;
    screen.cbDireto->setChecked(true);
    const QByteArray text = preferenceText(checkBoxStates(screen.container));
    EXPECT_EQ(text.toStdString(), "[cbDireto]\r\nChecked=True\r\n\r\n[cbNoPainel]\r\nChecked=False\r\n\r\n");
}

TEST(PreferenceText, RoundTripAndMissingSectionKeepsTheBox)
{
    ensureTestApplication();
    Screen saved;
    saved.cbNoPainel->setChecked(true);
    const QByteArray text = preferenceText(checkBoxStates(saved.container));

    Screen restored;
    restored.cbDireto->setChecked(true);
    applyPreferenceText(text, restored.container);
    EXPECT_FALSE(restored.cbDireto->isChecked());
    EXPECT_TRUE(restored.cbNoPainel->isChecked());

    Screen untouched;
    untouched.cbDireto->setChecked(true);
    applyPreferenceText("[cbNoPainel]\r\nChecked=True\r\n", untouched.container);  // no section for cbDireto
    EXPECT_TRUE(untouched.cbDireto->isChecked());
    EXPECT_TRUE(untouched.cbNoPainel->isChecked());
}

TEST(PreferenceText, ReadsOnlyBooleanWordsOfTheRightSection)
{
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
