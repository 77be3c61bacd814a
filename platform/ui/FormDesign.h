#pragma once
// Design data of a form class: the YAML of forms/<name>.yaml with its `inherits:` chain resolved.
// A derived design keeps only what differs: components, datasets, properties, events and
// translations are matched by name and merged into the base; new components go under the
// component named by their `parent:` (or at the top); any other key replaces the base's.
#include "platform/common/Namespace.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <yaml-cpp/yaml.h>

#include <memory>

KW_NS_BEGIN
namespace ui {

struct FormDesign {
    QString name;
    QStringList lineage;   // base designs first, this one last
    YAML::Node root;       // merged
};

// The design of a form class (cached); raises FormLoadError when it or a base is missing or bad.
std::shared_ptr<const FormDesign> loadFormDesign(const QString& name);

// Design texts made at run time (tests, tools); they take precedence over the embedded ones.
void registerDesignText(const QString& name, const QByteArray& yamlText);

// The embedded text of forms/<name>.yaml in this module (empty when there is none).
QByteArray embeddedDesignText(const QString& name);

// Merges a derived design node into a copy of its base (exposed for the tests).
YAML::Node mergeDesigns(const YAML::Node& base, const YAML::Node& derived, const QString& formName);

} // namespace ui
KW_NS_END
