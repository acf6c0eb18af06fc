#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// Turns a resource name ("btn_back.png") into a path to open, or nothing when there is no such
// resource. Every loader of the engine (pictures, sounds, fonts, particle files) asks it. The
// file service installs its search path here; until then a name is used as it stands.
using ResourceResolver = std::function<std::optional<std::string>(const std::string& name)>;

void setResourceResolver(ResourceResolver resolver);
std::optional<std::string> resolveResource(const std::string& name);

}  // namespace engine
