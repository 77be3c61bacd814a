#pragma once
// Design data of a form class: forms/<name>.yaml with its `inherits:` chain resolved (DesignMerge.h).
// The designs of the form classes come embedded by the build, already merged (FormClass.h); designs
// registered at run time (tests, tools) are parsed and merged here.
#include "platform/common/Namespace.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <yaml-cpp/yaml.h>

#include <memory>

KW_NS_BEGIN
namespace ui {

struct FormClass;

struct FormDesign {
    QString name;
    QStringList lineage;   // base designs first, this one last
    YAML::Node root;       // merged
    // The form class whose build-time design this is (null for a design registered at run time).
    const FormClass* builtFor = nullptr;
};

// The design of that name (cached): a registered text first, else a registered form class's;
// raises FormLoadError when it or a base is missing or bad.
std::shared_ptr<const FormDesign> loadFormDesign(const QString& name);

// Design texts made at run time (tests, tools); they take precedence over the embedded ones.
void registerDesignText(const QString& name, const QByteArray& yamlText);

// A file a registered form class's design embeds (a picture, by its path below forms/), or empty.
QByteArray embeddedFile(const QString& path);

// Merges a derived design node into a copy of its base (exposed for the tests).
YAML::Node mergeDesigns(const YAML::Node& base, const YAML::Node& derived, const QString& formName);

} // namespace ui
KW_NS_END
