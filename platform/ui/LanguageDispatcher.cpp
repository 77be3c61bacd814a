/*
 * Stores the active language, signals changes to the callbacks bound to it and keeps one shared
 * pointer to the main dispatcher.
 */
#include "platform/ui/LanguageDispatcher.h"

#include <QPointer>

KW_NS_BEGIN
namespace ui {

namespace {
// The QPointer clears itself when the dispatcher is destroyed, so main() then returns null instead
// of a dangling pointer.
QPointer<LanguageDispatcher>& mainDispatcher()
{
    static QPointer<LanguageDispatcher> dispatcher;
    return dispatcher;
}
} // namespace

void LanguageDispatcher::setActiveLanguage(int language)
{
    // Setting the language already active emits nothing.
    if (language == active_)
        return;
    active_ = language;
    emit languageChanged(language);
}

QMetaObject::Connection LanguageDispatcher::onChange(QObject* context, std::function<void(int)> onChange)
{
    return connect(this, &LanguageDispatcher::languageChanged, context, std::move(onChange));
}

LanguageDispatcher* LanguageDispatcher::main() { return mainDispatcher().data(); }
void LanguageDispatcher::setMain(LanguageDispatcher* dispatcher) { mainDispatcher() = dispatcher; }

} // namespace ui
KW_NS_END
