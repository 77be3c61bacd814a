#include "host/WidgetActions.h"

#include "host/input/UserInput.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace host {

void focusWidget(QWidget* widget)
{
    QWidget* window = widget->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    widget->setFocus(Qt::OtherFocusReason);
}

QString setWidgetText(QWidget* widget, const QString& text)
{
    focusWidget(widget);
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable()) widget = combo->lineEdit();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) widget = spin->findChild<QLineEdit*>();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (edit->isReadOnly()) return QStringLiteral("the edit is read-only");
        edit->selectAll();
        edit->insert(text);  // as typed: textEdited and textChanged
        return {};
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        if (memo->isReadOnly()) return QStringLiteral("the memo is read-only");
        memo->selectAll();
        memo->insertPlainText(text);
        return {};
    }
    if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        if (rich->isReadOnly()) return QStringLiteral("the memo is read-only");
        rich->selectAll();
        rich->insertPlainText(text);
        return {};
    }
    return QStringLiteral("no text to set in %1").arg(QString::fromLatin1(widget->metaObject()->className()));
}

QString clickWidget(QWidget* widget)
{
    if (!widget->isEnabled()) return QStringLiteral("it is disabled");
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->click();
        return {};
    }
    const QPointF middle(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(middle);
    QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
    return {};
}

QString sendKey(QWidget* widget, const QString& key)
{
    const QKeySequence sequence = QKeySequence::fromString(key, QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) return QStringLiteral("unknown key \"%1\"").arg(key);
    const QKeyCombination combination = sequence[0];
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    QString text;
    if (key.size() == 1) text = key;
    else if (combination.key() == Qt::Key_Return || combination.key() == Qt::Key_Enter) text = QStringLiteral("\r");
    else if (combination.key() == Qt::Key_Space) text = QStringLiteral(" ");
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) text.clear();
    focusWidget(widget);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
    QKeyEvent press(QEvent::KeyPress, combination.key(), modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, combination.key(), modifiers, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    return {};
}

QString chooseItem(QWidget* widget, const QString& item)
{
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (!combo) return QStringLiteral("not a combo box");
    const int index = combo->findText(item);
    if (index < 0) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        return QStringLiteral("no item \"%1\"; items: %2").arg(item, items.join(QStringLiteral(" | ")));
    }
    // Picked in the opened drop-down list as a user picks it: the pick commits the item, then the
    // list's closing is the ERP's OnCloseUp.
    QString error = userinput::pickComboItem(combo, item, userinput::PickBy::Keys);
    userinput::settle();
    return error;
}

QString propertyText(QWidget* widget, const QString& property, bool* exists)
{
    const QVariant value = widget->property(property.toLatin1().constData());
    *exists = value.isValid();
    if (!value.isValid()) return {};
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

} // namespace host
