#include "platform/ui/FormDesign.h"

#include "platform/ui/EmbeddedDesigns.h"
#include "platform/ui/FormLoadError.h"

#include <QHash>

#include <cstring>

KW_NS_BEGIN
namespace ui {

namespace {

QHash<QString, QByteArray>& registeredTexts()
{
    static QHash<QString, QByteArray> texts;
    return texts;
}

QHash<QString, std::shared_ptr<const FormDesign>>& designCache()
{
    static QHash<QString, std::shared_ptr<const FormDesign>> cache;
    return cache;
}

QString nameOf(const YAML::Node& node)
{
    return node["name"] ? QString::fromStdString(node["name"].as<std::string>()) : QString();
}

// Keys whose values are maps merged entry by entry (a derived entry replaces the base's).
bool isMergedMap(const std::string& k)
{
    return k == "events" || k == "properties" || k == "font" || k == "params";
}

void mergeMap(YAML::Node target, const YAML::Node& source)
{
    for (const auto& entry : source)
        target[entry.first.as<std::string>()] = YAML::Clone(entry.second);
}

YAML::Node findByName(YAML::Node list, const QString& name)
{
    if (!list || !list.IsSequence())
        return YAML::Node(YAML::NodeType::Undefined);
    for (auto item : list) {
        if (!item.IsMap())
            continue;  // the plain texts of a combo's or radio group's items
        if (nameOf(item).compare(name, Qt::CaseInsensitive) == 0)
            return item;
        if (auto found = findByName(item["children"], name); found.IsDefined())
            return found;
        if (auto found = findByName(item["items"], name); found.IsDefined())
            return found;
    }
    return YAML::Node(YAML::NodeType::Undefined);
}

void mergeComponentList(YAML::Node topList, YAML::Node list, const YAML::Node& derivedList, const QString& formName);

// A list of plain texts (a combo's or radio group's items), not of components.
bool isTextList(const YAML::Node& list)
{
    return list.IsSequence() && list.size() > 0 && list[0].IsScalar();
}

void mergeComponent(YAML::Node topList, YAML::Node target, const YAML::Node& source, const QString& formName)
{
    for (const auto& entry : source) {
        const std::string k = entry.first.as<std::string>();
        if ((k == "children" || k == "items") && !isTextList(entry.second)) {
            if (!target[k])
                target[k] = YAML::Node(YAML::NodeType::Sequence);
            mergeComponentList(topList, target[k], entry.second, formName);
        } else if (isMergedMap(k) && target[k]) {
            mergeMap(target[k], entry.second);
        } else {
            target[k] = YAML::Clone(entry.second);
        }
    }
}

// Each derived entry either changes the component of the same name (wherever it sits in the
// tree) or is a new one, placed under its `parent:` or appended to the list.
void mergeComponentList(YAML::Node topList, YAML::Node list, const YAML::Node& derivedList, const QString& formName)
{
    for (const auto& derived : derivedList) {
        const QString name = nameOf(derived);
        if (name.isEmpty())
            throw FormLoadError(formName, QStringLiteral("a component without a name"));
        if (auto existing = findByName(topList, name); existing.IsDefined()) {
            mergeComponent(topList, existing, derived, formName);
            continue;
        }
        YAML::Node target = list;
        if (derived["parent"]) {
            const QString parentName = QString::fromStdString(derived["parent"].as<std::string>());
            auto parent = findByName(topList, parentName);
            if (!parent.IsDefined())
                throw FormLoadError(formName, QStringLiteral("parent %1 of component %2 not found").arg(parentName, name));
            const char* childKey = parent["items"] ? "items" : "children";
            if (!parent[childKey])
                parent[childKey] = YAML::Node(YAML::NodeType::Sequence);
            target.reset(parent[childKey]);
        }
        YAML::Node copy = YAML::Clone(derived);
        copy.remove("parent");
        target.push_back(copy);
    }
}

void mergeDatasets(YAML::Node list, const YAML::Node& derivedList, const QString& formName)
{
    for (const auto& derived : derivedList) {
        auto existing = findByName(list, nameOf(derived));
        if (existing.IsDefined())
            mergeComponent(list, existing, derived, formName);
        else
            list.push_back(YAML::Clone(derived));
    }
}

// translations: {key: {property: [pt, es, en]}}
void mergeTranslations(YAML::Node target, const YAML::Node& source)
{
    for (const auto& entry : source) {
        const std::string k = entry.first.as<std::string>();
        if (target[k])
            mergeMap(target[k], entry.second);
        else
            target[k] = YAML::Clone(entry.second);
    }
}

QByteArray designText(const QString& name)
{
    if (auto it = registeredTexts().constFind(name); it != registeredTexts().constEnd())
        return *it;
    return embeddedDesignText(name);
}

YAML::Node parse(const QString& name, const QByteArray& text)
{
    try {
        YAML::Node root = YAML::Load(text.toStdString());
        if (!root.IsMap())
            throw FormLoadError(name, QStringLiteral("design data is not a map"));
        return root;
    } catch (const YAML::Exception& error) {
        throw FormLoadError(name, QStringLiteral("bad design data: %1").arg(QString::fromStdString(error.what())));
    }
}

std::shared_ptr<const FormDesign> buildDesign(const QString& name, QStringList& pending)
{
    if (pending.contains(name))
        throw FormLoadError(name, QStringLiteral("inherits from itself (%1)").arg(pending.join(QStringLiteral(" > "))));
    const QByteArray text = designText(name);
    if (text.isEmpty())
        throw FormLoadError(name, QStringLiteral("design data not found"));
    YAML::Node own = parse(name, text);
    auto design = std::make_shared<FormDesign>();
    design->name = name;
    if (own["inherits"]) {
        pending << name;
        const QString baseName = QString::fromStdString(own["inherits"].as<std::string>());
        auto base = buildDesign(baseName, pending);
        pending.removeLast();
        design->lineage = base->lineage;
        design->root = mergeDesigns(base->root, own, name);
    } else {
        design->root = own;
    }
    design->lineage << name;
    return design;
}

// A derived design that sets a component's caption or hint itself drops the base's translations
// of it, so the new text is not put back by the base's table.
void dropOverriddenTranslations(YAML::Node translations, const YAML::Node& derivedList, const YAML::Node& derivedTranslations)
{
    for (const auto& derived : derivedList) {
        const std::string name = derived["name"] ? derived["name"].as<std::string>() : std::string();
        const YAML::Node& table = translations;  // read-only lookup: no entry is made for a miss
        if (YAML::Node entry = table.IsMap() ? table[name] : YAML::Node(); entry && entry.IsMap()) {
            for (const char* property : {"caption", "hint"})
                if (derived[property] && !(derivedTranslations && derivedTranslations[name] && derivedTranslations[name][property]))
                    entry.remove(property);
        }
        if (derived["children"])
            dropOverriddenTranslations(translations, derived["children"], derivedTranslations);
    }
}

} // namespace

YAML::Node mergeDesigns(const YAML::Node& base, const YAML::Node& derived, const QString& formName)
{
    YAML::Node merged = YAML::Clone(base);
    for (const auto& entry : derived) {
        const std::string k = entry.first.as<std::string>();
        if (k == "components") {
            if (!merged[k])
                merged[k] = YAML::Node(YAML::NodeType::Sequence);
            mergeComponentList(merged[k], merged[k], entry.second, formName);
        } else if (k == "datasets") {
            if (!merged[k])
                merged[k] = YAML::Node(YAML::NodeType::Sequence);
            mergeDatasets(merged[k], entry.second, formName);
        } else if (k == "translations" && merged[k]) {
            mergeTranslations(merged[k], entry.second);
        } else if (isMergedMap(k) && merged[k]) {
            mergeMap(merged[k], entry.second);
        } else {
            merged[k] = YAML::Clone(entry.second);
        }
    }
    if (merged["translations"] && derived["components"])
        dropOverriddenTranslations(merged["translations"], derived["components"], derived["translations"]);
    return merged;
}

void registerDesignText(const QString& name, const QByteArray& yamlText)
{
    registeredTexts().insert(name, yamlText);
    designCache().clear();  // designs derived from it must be merged again
}

QByteArray embeddedFile(const QString& path)
{
    const QByteArray wanted = path.toUtf8();
    for (const EmbeddedDesign* d = kEmbeddedDesigns; d->name; ++d)
        if (wanted == d->name)
            return QByteArray(reinterpret_cast<const char*>(d->text), static_cast<qsizetype>(d->size));
    return {};
}

QByteArray embeddedDesignText(const QString& name)
{
    return embeddedFile(name + QStringLiteral(".yaml"));
}

std::shared_ptr<const FormDesign> loadFormDesign(const QString& name)
{
    if (auto it = designCache().constFind(name); it != designCache().constEnd())
        return *it;
    QStringList pending;
    auto design = buildDesign(name, pending);
    designCache().insert(name, design);
    return design;
}

} // namespace ui
KW_NS_END
