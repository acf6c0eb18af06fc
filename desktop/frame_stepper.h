#pragma once

namespace engine {
class Director;
class Scene;
}  // namespace engine

namespace desktop {

// The length of one frame of virtual time when nothing measures real time.
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// Steps the director one frame at a time and writes a "scene" trace line whenever the game's
// scene changes, so that every way of running the program (window, script, idle) traces alike.
class FrameStepper {
  public:
    explicit FrameStepper(engine::Director& director) : director_(director) {}

    void step(float dt);
    engine::Director& director() const { return director_; }

  private:
    void traceSceneChange();

    engine::Director& director_;
    const engine::Scene* tracedScene_ = nullptr;
};

}  // namespace desktop
