/*
 * Converts the stored view points to GL through the director on each call; no converted point is
 * kept.
 */
#include "engine/events/touch.h"

#include "engine/core/director.h"

namespace engine {

Vec2 Touch::getLocation() const {
    return Director::getInstance().convertToGL(current);
}

Vec2 Touch::getPreviousLocation() const {
    return Director::getInstance().convertToGL(previous);
}

Vec2 Touch::getStartLocation() const {
    return Director::getInstance().convertToGL(start);
}

}  // namespace engine
