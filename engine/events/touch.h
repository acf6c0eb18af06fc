#pragma once

#include "engine/core/geometry.h"

namespace engine {

// One finger. Locations are kept in view coordinates (origin top left, window points), as a
// touch screen reports them; getLocation() gives the GL point.
class Touch {
  public:
    Touch() = default;
    Touch(int touchId, Vec2 viewLocation)
        : id(touchId), start(viewLocation), previous(viewLocation), current(viewLocation) {}

    int getId() const { return id; }
    Vec2 getLocationInView() const { return current; }
    Vec2 getPreviousLocationInView() const { return previous; }
    Vec2 getStartLocationInView() const { return start; }
    // GL coordinates (origin bottom left), through the director.
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;

    void moveTo(Vec2 viewLocation) {
        previous = current;
        current = viewLocation;
    }

  private:
    int id = 0;
    Vec2 start;
    Vec2 previous;
    Vec2 current;
};

// What a listener is told about the delivery in progress.
class Event {
  public:
    enum class Type { Touch, Keyboard };

    explicit Event(Type kind) : type(kind) {}
    Type getType() const { return type; }
    // Listeners after this one are not asked.
    void stopPropagation() { stopped = true; }
    bool isStopped() const { return stopped; }

  private:
    Type type;
    bool stopped = false;
};

}  // namespace engine
