#include "shell/LibraryApplication.h"

#include "platform/ui/Form.h"

#include <QPointer>
#include <QWidget>

KW_NS_BEGIN

namespace {

QPointer<QWidget>& applicationObject()
{
    static QPointer<QWidget> application;
    return application;
}

} // namespace

QWidget* Application()
{
    QPointer<QWidget>& application = applicationObject();
    if (!application) {
        application = new QWidget(nullptr, Qt::Window);
        application->setObjectName(QStringLiteral("Application"));
        // Never shown; closing it or any of its windows must not end the host's event loop.
        application->setAttribute(Qt::WA_QuitOnClose, false);
        application->setAttribute(Qt::WA_DontShowOnScreen, true);
    }
    return application;
}

void adoptLibraryWindow(QWidget* window)
{
    if (!window || window->parentWidget()) return;
    const bool visible = window->isVisible();
    window->setParent(Application(), window->windowFlags() | Qt::Window);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    if (visible) window->show();
}

void freeLibraryScreens(const QList<QObject*>& except)
{
    const QPointer<QWidget>& application = applicationObject();
    if (!application) return;
    QList<QPointer<QWidget>> screens;
    for (QWidget* window : application->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (window->isWindow() && !except.contains(window)) screens << window;
    // A screen may free another while it goes; each is checked again before it is freed.
    for (const QPointer<QWidget>& screen : screens) {
        if (!screen) continue;
        screen->hide();
        if (auto* form = qobject_cast<ui::Form*>(screen.data()))
            form->free();
        else
            delete screen.data();
    }
}

void freeApplication()
{
    delete applicationObject().data();
}

KW_NS_END
