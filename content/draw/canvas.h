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

    cairo_t* cr() const { return cr_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

    // The y of a point given from the bottom edge, as the game places children on a picture.
    double fromBottom(double y) const { return height_ - y; }

    // Writes the picture as PNG; throws if Cairo reports an error while drawing or writing.
    void writePng(const std::filesystem::path& file) const;

  private:
    struct SurfaceRelease {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    struct ContextRelease {
        void operator()(cairo_t* c) const { cairo_destroy(c); }
    };

    int width_;
    int height_;
    std::unique_ptr<cairo_surface_t, SurfaceRelease> surface_;
    std::unique_ptr<cairo_t, ContextRelease> cr_;
};

// Saves the Cairo state on construction and restores it when the scope ends.
class SavedState {
  public:
    explicit SavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
    ~SavedState() { cairo_restore(cr_); }

  private:
    cairo_t* cr_;
};

}  // namespace content
