#pragma once
// An object template: what an editor would save as a reusable object. Instantiating it
// makes a root object with the template's name and lets the template build the rest under
// it, including the root's own local placement.

#include <functional>
#include <memory>
#include <string>

namespace eng {

class Object;

struct ObjectTemplate {
    std::string name;
    std::function<void(Object& root)> build;
};

using ObjectTemplatePtr = std::shared_ptr<const ObjectTemplate>;

}  // namespace eng
