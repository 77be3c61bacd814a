/*
 * Keeps a table from class name to FormClass record, which createForm and the design loader search
 * by name. A class must be registered before it can be created, and registering a name again
 * replaces the earlier record. The table holds bare pointers, so a record has to outlive its
 * registration.
 */
#include "platform/ui/FormClass.h"

#include "platform/ui/FormLoadError.h"

#include <QHash>

KW_NS_BEGIN
namespace ui {

namespace {

QHash<QString, const FormClass*>& classes()
{
    static QHash<QString, const FormClass*> table;
    return table;
}

} // namespace

// Name and event must both match, since one handler name may serve events with different
// arguments; the scan relies on the closing null name.
const BoundHandler* FormClass::handler(const QString& handlerName, const QString& event) const
{
    for (const BoundHandler* h = handlers; h->name; ++h)
        if (handlerName == QLatin1String(h->name) && event == QLatin1String(h->event))
            return h;
    return nullptr;
}

void registerFormClass(const FormClass& formClass)
{
    classes().insert(QString::fromLatin1(formClass.name), &formClass);
}

void registerFormClasses(const std::vector<const FormClass*>& list)
{
    for (const FormClass* formClass : list)
        registerFormClass(*formClass);
}

const FormClass* findFormClass(const QString& name)
{
    return classes().value(name);
}

std::vector<const FormClass*> registeredFormClasses()
{
    std::vector<const FormClass*> list(classes().cbegin(), classes().cend());
    // Hash order is unspecified; sorting keeps embeddedFile's first match repeatable.
    std::sort(list.begin(), list.end(), [](const FormClass* a, const FormClass* b) { return qstrcmp(a->name, b->name) < 0; });
    return list;
}

Form* createForm(const QString& className, QWidget* owner)
{
    const FormClass* formClass = findFormClass(className);
    if (!formClass)
        throw FormLoadError(className, QStringLiteral("no form class of that name"));
    return formClass->create(owner);
}

const FormClass& Form::registered(const FormClass& formClass)
{
    registerFormClass(formClass);
    return formClass;
}

} // namespace ui
KW_NS_END
