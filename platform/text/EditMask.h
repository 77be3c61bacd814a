#pragma once
// Edit masks, as fields and edits carry them: "picture;literals;blank".
//   picture  0 digit (required), 9 digit, # digit or sign, L letter (required), l letter,
//            A letter or digit (required), a letter or digit, C any character (required),
//            c any character; > upper case and < lower case for what follows, <> neither;
//            ! and the slots' required marks shape typing only; \x is the literal x; any other
//            character is a literal put into the text.
//   literals "0": the value holds only what the slots take (the literals are shown, never
//            stored); anything else (or no section): the value holds the literals too.
//   blank    the character shown in an empty slot ("_" when the section is missing).
// The same mask formats a stored value for display and reads back what a masked edit shows.
#include "platform/common/Namespace.h"

#include <QString>

#include <vector>

KW_NS_BEGIN
namespace text {

class EditMask {
public:
    // One character of the text the mask shows: a literal, or a slot of that kind.
    struct Position {
        QChar ch;           // the literal, or the slot's kind ('0', '9', '#', 'L', ...)
        bool literal = false;
        char16_t letterCase = 0;  // '>' upper, '<' lower, 0 as typed
    };

    explicit EditMask(const QString& mask);

    bool isEmpty() const { return positions_.empty(); }
    const std::vector<Position>& positions() const { return positions_; }
    bool valueHoldsLiterals() const { return valueHoldsLiterals_; }
    QChar blank() const { return blank_; }

    // The value laid into the mask: the literals put in (skipped in the value when it holds them),
    // each slot filled with the value's next character, the blank when the value is shorter or the
    // character does not fit the slot.
    QString format(const QString& value) const;
    // The value a masked edit stores for the text it shows (one character per position): the
    // filled slots, with the literals when the value holds them; empty when no slot is filled.
    QString valueOf(const QString& shown) const;
    // The same mask in the input-mask language of Qt's line edit.
    QString lineEditMask() const;

    static bool accepts(QChar kind, QChar c);

private:
    std::vector<Position> positions_;
    bool valueHoldsLiterals_ = true;
    QChar blank_ = u'_';
};

// The value formatted by the edit mask (EditMask::format); the value itself when the mask is empty.
QString formatMaskText(const QString& mask, const QString& value);

} // namespace text
KW_NS_END
