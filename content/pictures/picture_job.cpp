#include "content/pictures/pictures.h"

namespace content {

Job pictureJob(const PackContext& context, std::string group, std::string file, int width, int height,
               std::function<void(Canvas&)> draw) {
    auto target = context.paths.res / file;
    return Job{std::move(group), std::move(file), [target, width, height, draw = std::move(draw)] {
                   Canvas canvas(width, height);
                   draw(canvas);
                   canvas.writePng(target);
               }};
}

}  // namespace content
