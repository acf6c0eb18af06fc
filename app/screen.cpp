/*
 * Carries out what the screens have in common: construction, input and the rebuild for a new
 * window size. Construction registers the listeners and then calls the derived class's layout.
 * Each touch callback converts the point first and then calls the matching hook, unless the game
 * is already leaving the screen. A rebuild goes through the derived class's factory and so comes
 * back to the same construction, steered by the random generator's state and a file-wide flag.
 */
#include "app/screen.h"

#include <string>

#include "app/navigation.h"
#include "bridge/bridge_class.h"
#include "engine/core/director.h"
#include "engine/events/event_listener.h"
#include "engine/random/random.h"

namespace game {

namespace {

// While a screen is built again for a new window size (rebuildScene).
bool rebuildingForNewSize = false;

}  // namespace

bool ScreenBase::init() {
    // Copied before anything here can draw from the generator; a later copy would miss draws that
    // a rebuild has to repeat.
    randomAtBuild = engine::randomEngine();
    if (!Layer::init()) return false;
    if (const std::string_view eventName = analyticsName(); !eventName.empty() && !rebuildingForNewSize) {
        BridgeClass::GAanalitics(std::string(eventName));
    }
    registerTouchListener();
    registerKeyListener();
    return buildLayout();
}

// If the screen began at generator state S and the game is now at T, the factory draws from S and
// T is put back afterwards, so later draws go on undisturbed. The new screen copies S in its own
// init, so a second resize repeats the same draws too.
std::unique_ptr<engine::Scene> ScreenBase::rebuildScene() const {
    const std::mt19937 now = engine::randomEngine();
    engine::randomEngine() = randomAtBuild;
    // A flag and not an argument, because the factory is a plain function pointer without
    // parameters.
    rebuildingForNewSize = true;
    std::unique_ptr<engine::Scene> scene = sceneFactory()();
    rebuildingForNewSize = false;
    engine::randomEngine() = now;
    // The factory may return null or a scene without children, so both are checked before front().
    if (scene && !scene->getChildren().empty()) {
        if (auto* rebuilt = dynamic_cast<ScreenBase*>(scene->getChildren().front()))
            rebuilt->resumeFrom(*this);
    }
    return scene;
}

void ScreenBase::resumeFrom(const ScreenBase&) {}

void ScreenBase::registerTouchListener() {
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    // Once a tap has asked for another screen, this one acts on nothing more (isLeavingScreen).
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        updateTouchLocation(*touch);
        // While leaving, the touch is claimed without calling the hook; the callbacks below then
        // ignore the rest of it.
        return isLeavingScreen() || onTouchBegan(*touch);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        updateTouchLocation(*touch);
        if (!isLeavingScreen()) onTouchMoved(*touch);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        updateTouchLocation(*touch);
        if (!isLeavingScreen()) onTouchEnded(*touch);
    };
    // Asked once, during init, so a screen cannot change its answer later.
    if (handlesTouchCancelled()) {
        listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
            updateTouchLocation(*touch);
            if (!isLeavingScreen()) onTouchCancelled(*touch);
        };
    }
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        std::move(listener), this);
}

void ScreenBase::registerKeyListener() {
    auto listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (!isLeavingScreen()) onKeyReleased(key);
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        std::move(listener), this);
}

void ScreenBase::updateTouchLocation(const engine::Touch& touch) {
    touchLocation = touch.getLocationInView();
    touchLocation = engine::Director::getInstance().convertToGL(touchLocation);
    touchLocation = convertToNodeSpace(touchLocation);
}

engine::Vec2 ScreenBase::toScreenPoint(engine::Vec2 viewPoint) const {
    return convertToNodeSpace(engine::Director::getInstance().convertToGL(viewPoint));
}

bool ScreenBase::onTouchBegan(const engine::Touch&) {
    return true;
}
void ScreenBase::onTouchMoved(const engine::Touch&) {}
void ScreenBase::onTouchEnded(const engine::Touch&) {}
void ScreenBase::onTouchCancelled(const engine::Touch&) {}

void ScreenBase::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) onBackKey();
}

void ScreenBase::onBackKey() {
    const SceneFactory target = backTarget();
    // Tested before the panel: on a screen without a target, the back key leaves an open panel
    // alone.
    if (!target) return;
    if (Node* panel = getChildByTag(kSettingsPanelTag)) {
        removeChild(panel);
        return;
    }
    showScene(target());
}

void ScreenBase::TouchOn() {
    engine::Director::getInstance().getEventDispatcher().setEnabled(true);
}
void ScreenBase::TouchOff() {
    engine::Director::getInstance().getEventDispatcher().setEnabled(false);
}

}  // namespace game
