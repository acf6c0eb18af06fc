#pragma once

#include <memory>
#include <new>
#include <random>
#include <string_view>
#include <type_traits>

#include "app/popup_tags.h"
#include "engine/core/geometry.h"
#include "engine/core/scene.h"
#include "engine/events/key_code.h"
#include "engine/events/touch.h"

namespace game {

// Makes the scene of a screen; what the back key and the buttons navigate to.
using SceneFactory = std::unique_ptr<engine::Scene> (*)();

// The shape every screen of the game shares: a full-window layer that reports itself to
// analytics when it is built, hears touches one by one (without swallowing them, so a popup
// above and the screen both see each touch) and key releases, keeps the last touch point in its
// own coordinates, and answers the back key by closing its settings panel or going one level up.
// Once anything has asked for another screen, every screen is deaf until the new one is in, so
// that two fingers on one button, or a button and the back key in one frame, leave only once.
//
// A screen derives from Screen<ItsClass> (below), builds its layout in buildLayout() and
// overrides the hooks it needs.
class ScreenBase : public engine::Layer {
  public:
    // The construction preamble (layer, analytics, listeners), then buildLayout().
    bool init() final;

    // Switch the shared event dispatcher on and off: every listener of the running scene, not
    // only this screen's, stops or resumes hearing touches and keys.
    void TouchOn();
    void TouchOff();

    // The last touch point, in this screen's coordinates.
    engine::Vec2 getTouchLocation() const { return touchLocation; }

    // The window changed size: a new scene of this screen's class, laid out for the new size and
    // built as this one was, from the same draws of the random generator (so a board comes out
    // the same), which then goes on as if nothing had happened; the new screen takes over what
    // can be kept of this one (resumeFrom). Reports no analytics event: the child opened no
    // screen. An empty scene when the screen cannot be built.
    std::unique_ptr<engine::Scene> rebuildScene() const;

  protected:
    ScreenBase() = default;

    // The analytics event reported at construction; empty for none.
    virtual std::string_view analyticsName() const { return {}; }
    // Whether the touch listener binds the cancelled callback.
    virtual bool handlesTouchCancelled() const { return false; }
    // Puts the screen's pictures on the layer; false fails the construction.
    virtual bool buildLayout() = 0;

    // Called after touchLocation holds the converted touch. Began claims the touch when it
    // answers true (the default: every touch is claimed).
    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    virtual void onTouchCancelled(const engine::Touch& touch);
    // Other keys than the back key are ignored by default.
    virtual void onKeyReleased(engine::KeyCode key);

    // The back key: with the settings panel open, it closes the panel (with clean-up) and does
    // nothing else; otherwise it replaces the running scene, without transition, by the scene of
    // backTarget(). No target (the default) means the back key does nothing.
    virtual void onBackKey();
    virtual SceneFactory backTarget() const { return nullptr; }

    // Called on a screen rebuilt by rebuildScene() with the screen it replaces, to take over what
    // the child had done there. By default nothing is kept: the screen starts over.
    virtual void resumeFrom(const ScreenBase& previous);

    bool hasChildWithTag(int childTag) const { return getChildByTag(childTag) != nullptr; }

    // View (top left) -> GL (bottom left) -> this node's space, each step stored on the way.
    void updateTouchLocation(const engine::Touch& touch);
    // The same conversion of any view point (a touch's previous location), stored nowhere.
    engine::Vec2 toScreenPoint(engine::Vec2 viewPoint) const;

    engine::Vec2 touchLocation;

  private:
    // The screen class's own createScene.
    virtual SceneFactory sceneFactory() const = 0;

    void registerTouchListener();
    void registerKeyListener();

    // The random generator as it was when this screen began to be built.
    std::mt19937 randomAtBuild;
};

// Gives a screen class its factories. `Derived` must be default-constructible. `Base` is the
// skeleton itself or a screen built on it that several screen classes share (the three tracing
// games are one mechanic with three glyph sets); its constructors are passed through.
template <class Derived, class Base = ScreenBase>
class Screen : public Base {
    static_assert(std::is_base_of_v<ScreenBase, Base>, "a screen is built on the skeleton");

  public:
    // A new, constructed screen outside any scene (a popup added to a game screen is made this
    // way); null when it cannot be allocated or its construction fails.
    static std::unique_ptr<Derived> create() {
        std::unique_ptr<Derived> screen(new (std::nothrow) Derived());
        if (!screen) return nullptr;
        screen->touchLocation = engine::Vec2::ZERO;
        if (!screen->init()) return nullptr;
        return screen;
    }

    // A new scene holding a new screen as its only child; an empty scene (black) when the screen
    // cannot be allocated or constructed, so the game goes on.
    static std::unique_ptr<engine::Scene> createScene() {
        std::unique_ptr<engine::Scene> scene = engine::Scene::create();
        if (!scene) return nullptr;
        if (std::unique_ptr<Derived> screen = create()) scene->addChild(std::move(screen));
        return scene;
    }

  protected:
    Screen() = default;
    using Base::Base;

  private:
    SceneFactory sceneFactory() const final { return &Screen::createScene; }
};

}  // namespace game
