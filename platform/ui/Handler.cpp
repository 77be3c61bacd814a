/*
 * Wraps slots and plain callables in one call form, the args array of Qt's meta-call, so the
 * caller treats both alike. eventParameters describes by type name what that array holds from
 * args[1] on, and must agree with EventArgs in FormClass.h.
 */
#include "platform/ui/Handler.h"

#include <QHash>
#include <QMetaMethod>
#include <QObject>

KW_NS_BEGIN
namespace ui {

Handler Handler::slot(QObject* target, int methodIndex)
{
    // The QPointer turns null when the target is destroyed, so a saved handler called afterwards
    // does nothing instead of reaching a dead object.
    QPointer<QObject> guard(target);
    const QString name = QString::fromLatin1(target->metaObject()->method(methodIndex).name());
    return Handler(name, [guard, methodIndex](void** args) {
        if (guard)
            QMetaObject::metacall(guard.data(), QMetaObject::InvokeMetaMethod, methodIndex, args);
    });
}

Handler Handler::fromFunction(QString name, std::function<void(QObject* sender)> fn)
{
    // args[1] is the address of a QObject*, hence the cast to QObject**; later arguments are
    // ignored.
    return Handler(std::move(name), [fn = std::move(fn)](void** args) { fn(*static_cast<QObject**>(args[1])); });
}

QStringList eventParameters(const QString& event)
{
    static const QHash<QString, QStringList> withArguments = {
        {QStringLiteral("OnCloseQuery"), {QStringLiteral("QObject*"), QStringLiteral("bool&")}},
        {QStringLiteral("OnClose"), {QStringLiteral("QObject*"), QStringLiteral("int&")}},
        {QStringLiteral("OnKeyPress"), {QStringLiteral("QObject*"), QStringLiteral("QChar&")}},
        {QStringLiteral("OnKeyDown"), {QStringLiteral("QObject*"), QStringLiteral("int&"), QStringLiteral("Qt::KeyboardModifiers")}},
        {QStringLiteral("OnKeyUp"), {QStringLiteral("QObject*"), QStringLiteral("int&"), QStringLiteral("Qt::KeyboardModifiers")}},
        {QStringLiteral("OnDataChange"), {QStringLiteral("QObject*"), QStringLiteral("QObject*")}},
    };
    // An event absent from the table, even a misspelt one, yields the sender alone.
    return withArguments.value(event, {QStringLiteral("QObject*")});
}

} // namespace ui
KW_NS_END
