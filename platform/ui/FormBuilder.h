#pragma once
// Builds a form's window, components and datasets from its merged design data, and later wires
// the events named in it to the form's slots.
#include "platform/ui/FormDesign.h"

#include <QKeySequence>
#include <QList>

class QObject;
class QWidget;

KW_NS_BEGIN
namespace ui {

class Form;
struct FormClass;

// The ERP's shortcut names ("Insert", "Ctrl+Del", "Alt+Enter", "Esc") as Qt key sequences; Enter
// stands for both the main and the keypad key.
QList<QKeySequence> shortcutsFromErpName(const QString& name);

class FormBuilder {
public:
    FormBuilder(Form& form, const FormDesign& design) : form_(form), design_(design) {}

    void build();
    // Connects every `events:` entry of the design to its handler: from the class's build-time
    // table when the form is built from that class's own design, else the slot of that name
    // (FormLoadError when a slot is missing or takes arguments the event does not give).
    void wireEvents(const FormClass* formClass = nullptr);

private:
    void buildAll();
    void applyFormOption(const QString& key, const YAML::Node& value);
    void buildComponents(const YAML::Node& list, QWidget* container);
    QObject* buildComponent(const YAML::Node& node, QWidget* container);
    void buildDatasets(const YAML::Node& list);
    void applyProperties(QObject* component, const YAML::Node& node, bool isForm);
    void applyProperty(QObject* component, const QString& key, const YAML::Node& value, bool isForm);
    void bindData(QObject* component, const YAML::Node& node);
    void wireComponentEvents(QObject* component, const YAML::Node& events, const FormClass* formClass);
    [[noreturn]] void fail(const QString& detail) const;

    Form& form_;
    const FormDesign& design_;
};

} // namespace ui
KW_NS_END
