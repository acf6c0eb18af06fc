#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>

namespace content {

// A transparent picture of a fixed pixel size with its Cairo context. Cairo's y axis grows
// downwards, as in the written PNG; positions that the game gives from the bottom edge (board and
// train points) are turned with fromBottom().
class Canvas {
  public:
    Canvas(int width, int height);

    cairo_t* cr() const { return context.get(); }
    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }

    // The y of a point given from the bottom edge, as the game places children on a picture.
    double fromBottom(double y) const { return pixelHeight - y; }

    // Writes the picture as PNG; throws if Cairo reports an error while drawing or writing.
    void writePng(const std::filesystem::path& file) const;

  private:
    struct SurfaceRelease {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    struct ContextRelease {
        void operator()(cairo_t* c) const { cairo_destroy(c); }
    };

    int pixelWidth;
    int pixelHeight;
    std::unique_ptr<cairo_surface_t, SurfaceRelease> surface;
    std::unique_ptr<cairo_t, ContextRelease> context;
};

// Saves the Cairo state on construction and restores it when the scope ends.
class SavedState {
  public:
    explicit SavedState(cairo_t* cr) : context(cr) { cairo_save(context); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
    ~SavedState() { cairo_restore(context); }

  private:
    cairo_t* context;
};

}  // namespace content
