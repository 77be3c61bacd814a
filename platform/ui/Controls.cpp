/*
 * Implements the form controls whose behaviour goes beyond the plain Qt widgets: case conversion
 * while typing, a masked date field, a combo box that reports when its list closes, a radio group
 * driven by item index, a panel that paints its caption and a flat tool button. ComboBox leaves
 * the close-up decision to CloseUpWatch, which merges two possible triggers into one signal.
 */
#include "platform/ui/Controls.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QPainter>
#include <QRadioButton>
#include <QAbstractItemView>

KW_NS_BEGIN
namespace ui {

Edit::Edit(QWidget* parent) : QLineEdit(parent)
{
    // textEdited reports typing but not setText, so the setText in applyCase does not call it
    // again.
    connect(this, &QLineEdit::textEdited, this, [this] { applyCase(); });
}

void Edit::setCharCase(CharCase charCase)
{
    charCase_ = charCase;
    applyCase();
}

void Edit::applyCase()
{
    if (charCase_ == CharCase::Normal)
        return;
    const QString cased = charCase_ == CharCase::Upper ? text().toUpper() : text().toLower();
    if (cased == text())
        return;
    // setText moves the cursor to the end, which would disturb typing in the middle of the text.
    const int cursor = cursorPosition();
    setText(cased);
    setCursorPosition(cursor);
}

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
}

QDate DateEdit::date() const { return QDate::fromString(text(), QStringLiteral("dd/MM/yyyy")); }

void DateEdit::setDate(const QDate& date) { setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString()); }

// An empty masked field still returns its two slashes, so these are removed before the test.
bool DateEdit::isBlank() const { return text().remove(u'/').trimmed().isEmpty(); }

CloseUpWatch::CloseUpWatch(QComboBox* combo) : QObject(combo), combo_(combo)
{
    connect(combo, &QComboBox::activated, this, &CloseUpWatch::notify);
}

void CloseUpWatch::closeList(const std::function<void()>& hideList)
{
    // A hidden combo closes its list too (its form hides or closes): that is no close-up.
    const QWidget* list = combo_->view() ? combo_->view()->window() : nullptr;
    // Must be worked out before hideList runs, since the list is no longer visible afterwards.
    const bool byUser = !pending_ && list && list->isVisible() && combo_->isVisible();
    hideList();
    if (!byUser)
        return;
    pending_ = true;
    // Queued so that an activated signal following the hiding can come first, with the choice
    // already made. Whichever call arrives first clears pending_ and emits; the other does
    // nothing.
    QMetaObject::invokeMethod(this, &CloseUpWatch::notify, Qt::QueuedConnection);
}

void CloseUpWatch::notify()
{
    if (!pending_)
        return;
    pending_ = false;
    emit closeUp();
}

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent), closeUpWatch_(new CloseUpWatch(this))
{
    connect(closeUpWatch_, &CloseUpWatch::closeUp, this, &ComboBox::closeUp);
}

void ComboBox::hidePopup()
{
    // Names the base class version explicitly, as calling the override would recurse.
    closeUpWatch_->closeList([this] { QComboBox::hidePopup(); });
}

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this))
{
    new QGridLayout(this);
    // idClicked comes from clicks, not from setChecked, so setItemIndex does not emit clicked.
    connect(group_, &QButtonGroup::idClicked, this, [this] { emit clicked(); });
}

void RadioGroup::setItems(const QStringList& items, int columns)
{
    for (auto* button : group_->buttons()) {
        group_->removeButton(button);
        delete button;
    }
    items_ = items;
    auto* grid = static_cast<QGridLayout*>(layout());
    // Rounds up, and the grid fills column by column: 5 items in 2 columns need 3 rows, and item 3
    // opens the second column.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / qMax(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // The item's index is its button id, so checkedId() gives the index directly, or -1 when
        // nothing is checked.
        group_->addButton(button, i);
        // Left-aligned at its own size: a click anywhere on the button lands on its circle or text.
        grid->addWidget(button, i % qMax(1, rows), i / qMax(1, rows), Qt::AlignLeft);
    }
}

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (auto* button = group_->button(index)) {
        button->setChecked(true);
    } else if (auto* checked = group_->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
        // an index without a button clears the choice.
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

Panel::Panel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
}

void Panel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const QString caption = property("kwCaption").toString();
    if (caption.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, caption);
}

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Clicking the button leaves the focus in the control being edited.
    setFocusPolicy(Qt::NoFocus);
}

} // namespace ui
KW_NS_END
