#pragma once
// The plain controls the screens use, where Qt's own widget needs a little of the ERP's behaviour:
// character case of edits, the masked date edit, the pick-only combo with its close-up signal, the
// radio group with an item index, the panel and the tab sheet.
#include "platform/common/Namespace.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

#include <functional>

class QButtonGroup;

KW_NS_BEGIN
namespace ui {

// The nearest object of class T from `from` upwards: itself, its parent, the parent's parent; null
// when there is none.
template <class T>
T* nearest(const QObject* from)
{
    for (QObject* o = const_cast<QObject*>(from); o; o = o->parent())
        if (auto* t = qobject_cast<T*>(o))
            return t;
    return nullptr;
}

enum class CharCase { Normal, Upper, Lower };

class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);
    CharCase charCase() const { return charCase_; }
    void setCharCase(CharCase charCase);

private:
    void applyCase();
    CharCase charCase_ = CharCase::Normal;
};

// A date typed as DD/MM/AAAA into a mask.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);
    // The date typed, or an invalid date when the text is blank or not a date.
    QDate date() const;
    void setDate(const QDate& date);
    bool isBlank() const;
};

// The close-up of a combo's drop-down list as the ERP reports it: only when the user closed an
// open list (a pick, Escape, a click elsewhere), never when the combo merely hides with its form,
// and after the picked item is committed, so a handler reads the new item. The combo's
// hidePopup() hides its list through closeList(); a pick reaches the combo's activated signal after
// the list has closed, and the close-up follows it there, otherwise once the closing event is over.
class CloseUpWatch : public QObject {
    Q_OBJECT
public:
    explicit CloseUpWatch(QComboBox* combo);
    void closeList(const std::function<void()>& hideList);
signals:
    void closeUp();

private:
    void notify();
    QComboBox* combo_;
    bool pending_ = false;
};

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);
    void hidePopup() override;
signals:
    // The user closed the drop-down list (after a pick or not).
    void closeUp();

private:
    CloseUpWatch* closeUpWatch_;
};

// A framed group of radio buttons made from a list of item texts; ItemIndex -1 = none chosen.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);
    void setItems(const QStringList& items, int columns = 1);
    QStringList items() const { return items_; }
    int itemIndex() const;
    void setItemIndex(int index);
signals:
    void clicked();

private:
    QStringList items_;
    QButtonGroup* group_ = nullptr;
};

// A panel shows its caption centred, as the ERP's status panels do.
class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);
};

} // namespace ui
KW_NS_END
