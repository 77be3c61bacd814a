#pragma once
// The inheritance of form designs, without Qt: the form runtime and the build's binding generator
// resolve `inherits:` with this one routine. A derived design keeps only what differs: components,
// datasets, properties, events and translations are matched by name and merged into the base; new
// components go under the component named by their `parent:` (or at the top); any other key
// replaces the base's. A derived design that sets a component's caption or hint itself drops the
// base's translations of it.
#include "platform/common/Namespace.h"

#include <yaml-cpp/yaml.h>

#include <stdexcept>
#include <string>

KW_NS_BEGIN
namespace ui {

// A design that cannot be merged; the text names the component at fault.
class DesignMergeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Merges a derived design node into a copy of its base.
YAML::Node mergeDesignNodes(const YAML::Node& base, const YAML::Node& derived);

// The component (or dataset, or menu item) of that name anywhere in a component tree, or an
// undefined node. Names compare without case.
YAML::Node findDesignComponent(YAML::Node list, const std::string& name);

} // namespace ui
KW_NS_END
