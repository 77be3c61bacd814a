#pragma once
// The component classes a design may name (`class:`), and what the form runtime knows of them: how
// to make one, how to show a caption, and the event binders. Other layers register their own (the
// grid registers its grid classes at start-up, the data layer its dataset classes).
#include "platform/common/Namespace.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <yaml-cpp/yaml.h>

class QObject;
class QWidget;

KW_NS_BEGIN
namespace ui {

class Form;

struct ComponentClass {
    // Makes the component under its container (the form or a container component).
    std::function<QObject*(QWidget* container)> create;
    // Reads the class's own design keys (listed in keys; any other unknown key is an error).
    std::function<void(Form& form, QObject* component, const YAML::Node& design)> configure;
    QStringList keys;
};

void registerComponentClass(const QString& className, ComponentClass componentClass);
const ComponentClass* findComponentClass(const QString& className);

// Datasets and data sources of the design's `datasets:` list, by class: made first, then linked
// to the other datasets they name (update object, data set, master source) once all exist.
struct DatasetClass {
    std::function<QObject*(Form& form, const YAML::Node& design)> create;
    std::function<void(Form& form, QObject* dataset, const YAML::Node& design)> link;
};
void registerDatasetClass(const QString& className, DatasetClass datasetClass);
const DatasetClass* findDatasetClass(const QString& className);

// Data-aware bindings (`dataSource:` and `field:` on a control); registered by the data bindings.
using DataBinder = std::function<void(Form& form, QObject* control, QObject* dataSource, const QString& field)>;
void setDataBinder(DataBinder binder);
const DataBinder& dataBinder();

// An event binder connects component.event to form.fire(component, event); false = not its event.
using EventBinder = std::function<bool(Form& form, QObject* component, const QString& event)>;
void registerEventBinder(EventBinder binder);
bool bindEvent(Form& form, QObject* component, const QString& event);

// The design class a component was made as ("SpeedButton", "MenuItem", "Grid", ...), by which
// screens classify the components of a form (descendant classes do not count).
QString designClass(const QObject* component);
void setDesignClass(QObject* component, const QString& className);

// Shows a caption (with "&" accelerators) on whatever kind of component it is.
void setCaption(QObject* component, const QString& caption);
QString caption(const QObject* component);
void setHint(QObject* component, const QString& hint);

} // namespace ui
KW_NS_END
