/*
 * Keeps one process-wide resolver in a function-local static, built on first use; while it is
 * empty, a name comes back unchanged.
 */
#include "engine/core/resources.h"

namespace engine {

namespace {

ResourceResolver& installedResolver() {
    static ResourceResolver resolver;
    return resolver;
}

}  // namespace

void setResourceResolver(ResourceResolver resolver) {
    installedResolver() = std::move(resolver);
}

std::optional<std::string> resolveResource(const std::string& name) {
    if (const ResourceResolver& resolver = installedResolver()) return resolver(name);
    return name;
}

}  // namespace engine
