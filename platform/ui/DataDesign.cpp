/*
 * Builds the datasets, update objects and data sources that a form's YAML describes. Each class
 * entry has a function that creates the object from its node and, where the node can name other
 * components, a second one that links them. An unknown key, type name or reference ends the load
 * with a FormLoadError. Events are bound separately: bindDatasetEvent puts a callback into the
 * object, which passes the event on to the form for as long as the form exists.
 */
#include "platform/ui/DataDesign.h"

#include "platform/data/MemTable.h"
#include "platform/data/Query.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormLoadError.h"

KW_NS_BEGIN
namespace ui {

namespace {

QString text(const YAML::Node& node) { return QString::fromStdString(node.as<std::string>()); }

// Tries each enum value from Unknown to Boolean against its own name, ignoring case, so the names
// live in fieldTypeName alone. A type numbered outside that range would not be found.
data::FieldType fieldType(const Form& form, const QString& name)
{
    for (int t = int(data::FieldType::Unknown); t <= int(data::FieldType::Boolean); ++t)
        if (data::fieldTypeName(data::FieldType(t)).compare(name, Qt::CaseInsensitive) == 0)
            return data::FieldType(t);
    throw FormLoadError(form.designName(), QStringLiteral("unknown field type %1").arg(name));
}

// Finds the component that node[key] names. A component of another class than T counts as not
// found, so a masterSource naming a query fails here.
template <class T>
T* linked(const Form& form, const YAML::Node& node, const char* key)
{
    const QString name = text(node[key]);
    auto* target = qobject_cast<T*>(form.findComponent(name));
    if (!target)
        throw FormLoadError(form.designName(), QStringLiteral("%1 %2 of %3 not found").arg(QString::fromLatin1(key), name, text(node["name"])));
    return target;
}

// Catches misspelt keys, which the code reading the node would pass over silently. name, class and
// events are accepted for each class.
void checkKeys(const Form& form, const YAML::Node& node, std::initializer_list<const char*> known)
{
    for (const auto& entry : node) {
        const std::string key = entry.first.as<std::string>();
        if (key == "name" || key == "class" || key == "events")
            continue;
        if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) == known.end())
            throw FormLoadError(form.designName(), QStringLiteral("dataset %1 has no property %2").arg(text(node["name"]), QString::fromStdString(key)));
    }
}

// The form is the query's parent and so deletes it. References to other components are left to the
// second function, which looks them up by name on the form.
DatasetClass query()
{
    return {[](Form& form, const YAML::Node& node) -> QObject* {
                // Checked before the object is made, so an unknown key leaves no object behind.
                checkKeys(form, node, {"sql", "params", "databaseName", "cachedUpdates", "updateObject", "masterSource"});
                auto* q = new data::Query(&form);
                if (node["databaseName"])
                    q->setDatabaseName(text(node["databaseName"]));
                if (node["sql"])
                    q->sql().setText(text(node["sql"]));
                // Each entry maps a parameter name to a type name; without params the loop does
                // not run.
                for (const auto& p : node["params"])
                    q->paramByName(QString::fromStdString(p.first.as<std::string>())).setType(fieldType(form, text(p.second)));
                if (node["cachedUpdates"])
                    q->setCachedUpdates(node["cachedUpdates"].as<bool>());
                return q;
            },
            [](Form& form, QObject* object, const YAML::Node& node) {
                auto* q = static_cast<data::Query*>(object);
                if (node["updateObject"])
                    q->setUpdateObject(linked<data::UpdateSQL>(form, node, "updateObject"));
                if (node["masterSource"])
                    q->setMasterSource(linked<data::DataSource>(form, node, "masterSource"));
            }};
}

// The three statements are optional and name no other component, so the second function is empty.
// A query finds this object through its updateObject key.
DatasetClass updateSql()
{
    return {[](Form& form, const YAML::Node& node) -> QObject* {
                checkKeys(form, node, {"insertSQL", "modifySQL", "deleteSQL"});
                auto* u = new data::UpdateSQL(&form);
                if (node["insertSQL"]) u->insertSQL().setText(text(node["insertSQL"]));
                if (node["modifySQL"]) u->modifySQL().setText(text(node["modifySQL"]));
                if (node["deleteSQL"]) u->deleteSQL().setText(text(node["deleteSQL"]));
                return u;
            },
            {}};
}

DatasetClass memTable()
{
    return {[](Form& form, const YAML::Node& node) -> QObject* {
                checkKeys(form, node, {"fields"});
                auto* t = new data::MemTable(&form);
                // A field needs name and type; the size may be left out and is then 0.
                for (const auto& f : node["fields"])
                    t->addFieldDef(text(f["name"]), fieldType(form, text(f["type"])), f["size"] ? f["size"].as<int>() : 0);
                return t;
            },
            {}};
}

DatasetClass dataSource()
{
    return {[](Form& form, const YAML::Node& node) -> QObject* {
                checkKeys(form, node, {"dataSet", "enabled"});
                auto* s = new data::DataSource(&form);
                if (node["enabled"])
                    s->setEnabled(node["enabled"].as<bool>());
                return s;
            },
            [](Form& form, QObject* object, const YAML::Node& node) {
                if (node["dataSet"])
                    static_cast<data::DataSource*>(object)->setDataSet(linked<data::DataSet>(form, node, "dataSet"));
            }};
}

using DataSetEvent = data::DataSet::Event data::DataSet::*;

// Maps an event name to the dataset member holding its handler, so that one assignment in
// bindDatasetEvent serves them all. Names match with exact case; an unknown one gives a null
// member pointer.
DataSetEvent dataSetEvent(const QString& event)
{
    static const QHash<QString, DataSetEvent> events = {
        {QStringLiteral("BeforeOpen"), &data::DataSet::BeforeOpen},     {QStringLiteral("AfterOpen"), &data::DataSet::AfterOpen},
        {QStringLiteral("BeforeClose"), &data::DataSet::BeforeClose},   {QStringLiteral("AfterClose"), &data::DataSet::AfterClose},
        {QStringLiteral("BeforeInsert"), &data::DataSet::BeforeInsert}, {QStringLiteral("AfterInsert"), &data::DataSet::AfterInsert},
        {QStringLiteral("OnNewRecord"), &data::DataSet::OnNewRecord},   {QStringLiteral("BeforeEdit"), &data::DataSet::BeforeEdit},
        {QStringLiteral("AfterEdit"), &data::DataSet::AfterEdit},       {QStringLiteral("BeforePost"), &data::DataSet::BeforePost},
        {QStringLiteral("AfterPost"), &data::DataSet::AfterPost},       {QStringLiteral("BeforeCancel"), &data::DataSet::BeforeCancel},
        {QStringLiteral("AfterCancel"), &data::DataSet::AfterCancel},   {QStringLiteral("BeforeDelete"), &data::DataSet::BeforeDelete},
        {QStringLiteral("AfterDelete"), &data::DataSet::AfterDelete},   {QStringLiteral("BeforeScroll"), &data::DataSet::BeforeScroll},
        {QStringLiteral("AfterScroll"), &data::DataSet::AfterScroll},   {QStringLiteral("OnCalcFields"), &data::DataSet::OnCalcFields},
    };
    return events.value(event, nullptr);
}

} // namespace

QHash<QString, DatasetClass> builtinDatasetClasses()
{
    return {{QStringLiteral("Query"), query()},
            {QStringLiteral("UpdateSQL"), updateSql()},
            {QStringLiteral("MemTable"), memTable()},
            {QStringLiteral("DataSource"), dataSource()}};
}

// True when the event was bound; false for an event name the object does not have, or for a
// component that is neither a dataset nor a data source.
bool bindDatasetEvent(Form& form, QObject* component, const QString& event)
{
    if (auto* dataset = qobject_cast<data::DataSet*>(component)) {
        const DataSetEvent member = dataSetEvent(event);
        if (!member)
            return false;
        // The callback stays in the dataset and may be called after the form is destroyed: target
        // is null by then and the event is ignored. The component needs no such guard, as it is
        // the object raising the event.
        QPointer<Form> target(&form);
        dataset->*member = [target, component, event](data::DataSet&) {
            if (target)
                target->call(component, event);
        };
        return true;
    }
    if (auto* source = qobject_cast<data::DataSource*>(component)) {
        QPointer<Form> target(&form);
        if (event == QStringLiteral("OnDataChange")) {
            source->OnDataChange = [target, component, event](data::DataSource&, data::Field* field) {
                // call() gets the argument by address, so the field goes into a QObject pointer
                // first: &field would point to another pointer type. The address is good only
                // until the handler returns.
                QObject* changed = field;
                if (target)
                    target->call(component, event, {&changed});
            };
            return true;
        }
        if (event == QStringLiteral("OnStateChange")) {
            source->OnStateChange = [target, component, event](data::DataSource&) {
                if (target)
                    target->call(component, event);
            };
            return true;
        }
    }
    return false;
}

} // namespace ui
KW_NS_END
