#include "app/activities.h"

#include "app/screen_table.h"

namespace game {

std::span<const Activity> activities() {
    return screenTable().activities;
}

const Activity* findActivity(int code) {
    if (code < 1 || code > kActivityCount) return nullptr;
    return &screenTable().activities[static_cast<std::size_t>(code - 1)];
}

const Activity& tracingActivityOf(tracing::GlyphSet glyphs) {
    for (const Activity& activity : activities())
        if (activity.kind == ActivityKind::tracing && activity.glyphs == glyphs) return activity;
    // The table holds a tracing row for every set (checked where it is built).
    return activities().front();
}

SceneFactory menuScene(ActivityMenu menu) {
    return menu == ActivityMenu::letters ? screenTable().letterMenu : screenTable().numberMenu;
}

}  // namespace game
