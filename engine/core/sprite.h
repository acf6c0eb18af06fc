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
    // Null (and one log line) when the picture cannot be loaded. While the texture cache lets
    // pictures arrive over frames, a picture not cached yet is awaited: the sprite has the
    // picture's size at once and draws nothing until its texture comes (see awaitsPicture).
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
    // The file of the picture shown or awaited, empty when there is none.
    const std::string& getTextureFileName() const;
    // The sprite stands for a picture that has not come yet: it is laid out and hit by its
    // bounding box as it will be, and is not drawn. It takes the picture in the first frame the
    // picture is a texture (when the sprite's parents are shown).
    bool awaitsPicture() const { return !awaitedPicture.empty(); }
    // Reads the awaited picture now if it has not come: a test of the sprite's pixels must see
    // them. A picture that cannot be read leaves the sprite without one.
    void takeAwaitedPicture();

    // The part of the texture shown (texture points, top-left origin); sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect; }

    void setFlippedX(bool flipped) { flippedX = flipped; }
    void setFlippedY(bool flipped) { flippedY = flipped; }
    bool isFlippedX() const { return flippedX; }
    bool isFlippedY() const { return flippedY; }

    const BlendFunc& getBlendFunc() const { return blendFunc; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc = blend; }

    // A hidden sprite takes its awaited picture too: shown later, it has it at once.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld = AffineTransform::IDENTITY) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    // Takes the awaited picture if it is a texture now, or reads it when it is no longer on its
    // way (dropped from the worker's queue, or let go of before this sprite took it).
    void takeArrivedPicture();

    std::shared_ptr<Texture> texture;
    std::string awaitedPicture;
    Rect textureRect;
    bool flippedX = false;
    bool flippedY = false;
    BlendFunc blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
