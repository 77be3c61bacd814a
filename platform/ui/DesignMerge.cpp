/*
 * Folds a derived design into a deep copy of its base, key by key. mergeDesignNodes picks a
 * routine for each top-level key; mergeComponentList and mergeComponent call each other down the
 * tree and look names up from the top list. A YAML::Node is a handle on shared data, so the
 * helpers take their targets by value and still write into the merged tree. Values taken from the
 * derived design are cloned, so later changes to the result do not reach it.
 */
#include "platform/ui/DesignMerge.h"

#include <algorithm>
#include <cctype>

KW_NS_BEGIN
namespace ui {

namespace {

std::string nameOf(const YAML::Node& node)
{
    return node["name"] ? node["name"].as<std::string>() : std::string();
}

bool sameName(const std::string& a, const std::string& b)
{
    // The size check comes first because this std::equal reads as many characters of b as a has;
    // unsigned char keeps the argument of std::tolower in its valid range.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Keys whose values are maps merged entry by entry (a derived entry replaces the base's).
bool isMergedMap(const std::string& k)
{
    return k == "events" || k == "properties" || k == "font" || k == "params";
}

// Works one level deep: base font {name: Arial, size: 8} with derived {size: 10} gives {name:
// Arial, size: 10}, while a nested value is replaced whole.
void mergeMap(YAML::Node target, const YAML::Node& source)
{
    for (const auto& entry : source)
        target[entry.first.as<std::string>()] = YAML::Clone(entry.second);
}

// A list of plain texts (a combo's or radio group's items), not of components.
bool isTextList(const YAML::Node& list)
{
    return list.IsSequence() && list.size() > 0 && list[0].IsScalar();
}

void mergeComponentList(YAML::Node topList, YAML::Node list, const YAML::Node& derivedList);

void mergeComponent(YAML::Node topList, YAML::Node target, const YAML::Node& source)
{
    for (const auto& entry : source) {
        const std::string k = entry.first.as<std::string>();
        // A list of plain texts replaces the base's whole list below. An empty list does not count
        // as one, so it comes here and leaves the base's entries as they are.
        if ((k == "children" || k == "items") && !isTextList(entry.second)) {
            if (!target[k])
                target[k] = YAML::Node(YAML::NodeType::Sequence);
            mergeComponentList(topList, target[k], entry.second);
        } else if (isMergedMap(k) && target[k]) {
            mergeMap(target[k], entry.second);
        } else {
            target[k] = YAML::Clone(entry.second);
        }
    }
}

// Each derived entry either changes the component of the same name (wherever it sits in the
// tree) or is a new one, placed under its `parent:` or appended to the list.
void mergeComponentList(YAML::Node topList, YAML::Node list, const YAML::Node& derivedList)
{
    for (const auto& derived : derivedList) {
        const std::string name = nameOf(derived);
        if (name.empty())
            throw DesignMergeError("a component without a name");
        // The search also sees components added by earlier entries, so a new component can be the
        // parent of a later entry, but not of an earlier one. A component that is found keeps its
        // place in the tree.
        if (auto existing = findDesignComponent(topList, name); existing.IsDefined()) {
            mergeComponent(topList, existing, derived);
            continue;
        }
        YAML::Node target = list;
        if (derived["parent"]) {
            const std::string parentName = derived["parent"].as<std::string>();
            auto parent = findDesignComponent(topList, parentName);
            if (!parent.IsDefined())
                throw DesignMergeError("parent " + parentName + " of component " + name + " not found");
            const char* childKey = parent["items"] ? "items" : "children";
            if (!parent[childKey])
                parent[childKey] = YAML::Node(YAML::NodeType::Sequence);
            // reset points only this handle at the parent's list; a plain assignment would also
            // change the node that list refers to.
            target.reset(parent[childKey]);
        }
        YAML::Node copy = YAML::Clone(derived);
        // The nesting now says where the component belongs.
        copy.remove("parent");
        target.push_back(copy);
    }
}

void mergeDatasets(YAML::Node list, const YAML::Node& derivedList)
{
    for (const auto& derived : derivedList) {
        auto existing = findDesignComponent(list, nameOf(derived));
        if (existing.IsDefined())
            mergeComponent(list, existing, derived);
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

// The form applies translations after it is built, so a base translation would overwrite the
// derived text. If a derived component sets caption and hint but the derived design translates
// only the hint, the caption entry is removed and the hint entry stays.
void dropOverriddenTranslations(YAML::Node translations, const YAML::Node& derivedList, const YAML::Node& derivedTranslations)
{
    for (const auto& derived : derivedList) {
        const std::string name = nameOf(derived);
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

YAML::Node findDesignComponent(YAML::Node list, const std::string& name)
{
    // A missing children or items key arrives here as an undefined node and ends the recursion.
    if (!list || !list.IsSequence())
        return YAML::Node(YAML::NodeType::Undefined);
    for (auto item : list) {
        if (!item.IsMap())
            continue;  // the plain texts of a combo's or radio group's items
        if (sameName(nameOf(item), name))
            return item;
        if (auto found = findDesignComponent(item["children"], name); found.IsDefined())
            return found;
        if (auto found = findDesignComponent(item["items"], name); found.IsDefined())
            return found;
    }
    return YAML::Node(YAML::NodeType::Undefined);
}

YAML::Node mergeDesignNodes(const YAML::Node& base, const YAML::Node& derived)
{
    YAML::Node merged = YAML::Clone(base);
    for (const auto& entry : derived) {
        const std::string k = entry.first.as<std::string>();
        if (k == "components") {
            if (!merged[k])
                merged[k] = YAML::Node(YAML::NodeType::Sequence);
            // The same list serves as the root for name searches and as the place for new
            // components without a parent.
            mergeComponentList(merged[k], merged[k], entry.second);
        } else if (k == "datasets") {
            if (!merged[k])
                merged[k] = YAML::Node(YAML::NodeType::Sequence);
            mergeDatasets(merged[k], entry.second);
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

} // namespace ui
KW_NS_END
