#pragma once

#include "engine/core/geometry.h"

namespace engine {

// One finger. Locations are kept in view coordinates (origin top left, window points), as a
// touch screen reports them; getLocation() gives the GL point.
class Touch {
  public:
    Touch() = default;
    Touch(int id, Vec2 viewLocation)
        : id_(id), start_(viewLocation), previous_(viewLocation), current_(viewLocation) {}

    int getId() const { return id_; }
    Vec2 getLocationInView() const { return current_; }
    Vec2 getPreviousLocationInView() const { return previous_; }
    Vec2 getStartLocationInView() const { return start_; }
    // GL coordinates (origin bottom left), through the director.
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;

    void moveTo(Vec2 viewLocation) {
        previous_ = current_;
        current_ = viewLocation;
    }

  private:
    int id_ = 0;
    Vec2 start_;
    Vec2 previous_;
    Vec2 current_;
};

// What a listener is told about the delivery in progress.
class Event {
  public:
    enum class Type { Touch, Keyboard };

    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }
    // Listeners after this one are not asked.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    Type type_;
    bool stopped_ = false;
};

}  // namespace engine
