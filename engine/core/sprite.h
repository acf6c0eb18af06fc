#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/core/texture.h"
#include "engine/render/render_command.h"

namespace engine {

// A picture drawn as a transformed textured quad. Anchor (0.5, 0.5); content size is the size
// of the picture (or of its texture rectangle).
class Sprite : public Node {
  public:
    // Null (and one log line) when the picture cannot be loaded.
    static std::unique_ptr<Sprite> create(const std::string& fileName);
    static std::unique_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);
    // Shows only rect of the texture (in texture points, origin at the top left of the picture).
    static std::unique_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture, const Rect& rect);
    // A sprite with no picture yet (draws nothing until it gets a texture).
    static std::unique_ptr<Sprite> createEmpty();

    Sprite();
    bool init() override;

    // Changes the picture (a button toggling between on and off); the content size follows the
    // new picture. A picture that cannot be loaded leaves the sprite as it was and returns false.
    bool setTexture(const std::string& fileName);
    void setTexture(std::shared_ptr<Texture> value);
    const std::shared_ptr<Texture>& getTexture() const { return texture; }
    // The file of the picture shown, empty when there is none.
    const std::string& getTextureFileName() const;

    // The part of the texture shown (texture points, top-left origin); sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect; }

    void setFlippedX(bool flipped) { flippedX = flipped; }
    void setFlippedY(bool flipped) { flippedY = flipped; }
    bool isFlippedX() const { return flippedX; }
    bool isFlippedY() const { return flippedY; }

    const BlendFunc& getBlendFunc() const { return blendFunc; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc = blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    std::shared_ptr<Texture> texture;
    Rect textureRect;
    bool flippedX = false;
    bool flippedY = false;
    BlendFunc blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
