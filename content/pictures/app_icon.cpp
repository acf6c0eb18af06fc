#include "content/pictures/app_icon.h"

#include <array>

#include "content/draw/canvas.h"
#include "content/pictures/logo_badge.h"

namespace content {
namespace {

// The sizes of the hicolor theme that menus, docks, launchers and software centres ask for.
constexpr std::array kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};

void drawIcon(Canvas& canvas, const FontLibrary& fonts) {
    cairo_t* cr = canvas.cr();
    // The badge with its rim and shadow fills the square, centred.
    const double reach = kLogoBadgeRadius + kLogoBadgeRim + kLogoBadgeShadow / 2;
    const double scale = canvas.width() / (2 * reach);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, reach - kLogoBadgeCentreX, reach - kLogoBadgeCentreY - kLogoBadgeShadow / 2);
    drawLogoBadge(cr, fonts);
}

}  // namespace

void writeAppIcons(const std::filesystem::path& dir, const std::string& name, const FontLibrary& fonts) {
    for (const int size : kIconSizes) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = dir / square / "apps";
        std::filesystem::create_directories(folder);
        Canvas canvas(size, size);
        drawIcon(canvas, fonts);
        canvas.writePng(folder / (name + ".png"));
    }
}

}  // namespace content
