/*
 * Connects the report viewer to the form system. A component class creates viewers and applies the
 * zoom of their design, and an event binder turns two of the viewer's signals into form events;
 * registerReportComponents() hands both to the registry.
 */
#include "platform/report/ReportComponents.h"

#include "platform/report/ReportViewer.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormLoadError.h"

#include <yaml-cpp/yaml.h>

KW_NS_BEGIN
namespace report {

namespace {
ui::ComponentClass viewerClass()
{
    ui::ComponentClass cls;
    cls.create = [](QWidget* container) { return new ReportViewer(container); };
    cls.configure = [](ui::Form& form, QObject* component, const YAML::Node& design) {
        auto* viewer = static_cast<ReportViewer*>(component);
        if (const YAML::Node zoom = design["zoom"]) {
            // Lower case makes "pageWidth" and "pagewidth" the same. "75" parses as a number and
            // sets 75 percent, while "75%" does not parse and raises the load error.
            const QString z = QString::fromStdString(zoom.as<std::string>()).toLower();
            bool ok = false;
            const int percent = z.toInt(&ok);
            if (z == QStringLiteral("pagewidth"))
                viewer->setZoomSetting(ZoomSetting::PageWidth);
            else if (z == QStringLiteral("wholepage"))
                viewer->setZoomSetting(ZoomSetting::WholePage);
            else if (ok)
                viewer->setZoomPercentage(percent);
            else
                throw ui::FormLoadError(form.designName(), QStringLiteral("%1: unknown zoom %2").arg(component->objectName(), z));
        }
    };
    cls.keys = {QStringLiteral("zoom")};
    return cls;
}

bool bindViewerEvent(ui::Form& form, QObject* component, const QString& event)
{
    auto* viewer = qobject_cast<ReportViewer*>(component);
    if (!viewer)
        return false;
    // The lambda outlives this call, so it copies the event name; the form is held by reference.
    // The form's event context is the receiver, so the connection ends when that object is
    // destroyed.
    auto fire = [&form, viewer, event] { form.fire(viewer, event); };
    if (event == u"OnPageChange")
        QObject::connect(viewer, &ReportViewer::pageChanged, form.eventContext(), fire);
    else if (event == u"OnStatusChange")
        QObject::connect(viewer, &ReportViewer::statusChanged, form.eventContext(), fire);
    else
        return false;
    return true;
}
} // namespace

void registerReportComponents()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the registry calls, so later calls register nothing twice.
    registered = true;
    ui::registerComponentClass(QStringLiteral("ReportViewer"), viewerClass());
    ui::registerEventBinder(bindViewerEvent);
}

} // namespace report
KW_NS_END
