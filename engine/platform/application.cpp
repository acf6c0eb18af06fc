/*
 * Holds the one requested set of attributes for the whole process; setting replaces it entirely,
 * and reading before that gives the defaults.
 */
#include "engine/platform/application.h"

namespace engine {

namespace {

ContextAttributes& requestedAttributes() {
    static ContextAttributes attributes;
    return attributes;
}

}  // namespace

void Application::setContextAttributes(const ContextAttributes& attributes) {
    requestedAttributes() = attributes;
}

ContextAttributes Application::getContextAttributes() {
    return requestedAttributes();
}

}  // namespace engine
