#pragma once
// The stored form of check-box preferences: an ini text with one section per check box, named
// after the box's component name, holding the key "Checked" = "True" or "False"; lines end with
// CR LF and the text is kept in the ANSI code page. Read in memory: no file is involved.
#include "platform/common/Namespace.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QWidget;

KW_NS_BEGIN

// Every check box inside the container, at any depth, as (component name, checked).
std::vector<std::pair<QString, bool>> checkBoxStates(const QWidget& container);

QByteArray preferenceText(const std::vector<std::pair<QString, bool>>& states);

// The "Checked" value of a section: nothing when the section or key is missing or the value is
// no Boolean word ("True"/"False", any case, or a number).
std::optional<bool> checkedInPreferenceText(const QByteArray& text, const QString& section);

// Sets every check box in the container from the text; boxes without a readable value stay.
void applyPreferenceText(const QByteArray& text, QWidget& container);

KW_NS_END
