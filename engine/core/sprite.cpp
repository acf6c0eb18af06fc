/*
 * Draws a rectangle of a shared texture as one coloured quad, and lets a sprite stand in for a
 * picture that is still being decoded. A sprite holds a texture, or only the name of an awaited
 * file, or neither; the methods here do not leave it with both. visit turns an awaited name into a
 * texture before the node's own visit goes on, and draw adds nothing while there is no texture.
 */
#include "engine/core/sprite.h"

#include "engine/core/director.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// getTextureFileName returns a reference, so its empty answer needs an object that outlives the
// call.
const std::string kNoFile;

}  // namespace

std::unique_ptr<Sprite> Sprite::create(const std::string& fileName) {
    auto sprite = createNode<Sprite>();
    if (!sprite) return nullptr;
    Director& director = Director::getInstance();
    if (const std::optional<PictureSides> sides = director.getTextureCache().await(fileName)) {
        sprite->awaitedPicture = fileName;
        // Pixels to points, the same division as in Texture::getContentSize, so the layout does
        // not move when the texture comes: 200 x 100 pixels at scale 2 are 100 x 50 points.
        const float scale = director.getContentScaleFactor();
        sprite->setTextureRect(
            Rect(0, 0, static_cast<float>(sides->width) / scale, static_cast<float>(sides->height) / scale));
        return sprite;
    }
    if (!sprite->setTexture(fileName)) return nullptr;
    return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    auto sprite = createNode<Sprite>();
    if (sprite) sprite->setTexture(std::move(texture));
    return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture, const Rect& rect) {
    auto sprite = createWithTexture(std::move(texture));
    // Must follow the texture, since setTexture resets the rectangle to the whole picture.
    if (sprite) sprite->setTextureRect(rect);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::createEmpty() {
    return createNode<Sprite>();
}

Sprite::Sprite() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool Sprite::init() {
    return Node::init();
}

bool Sprite::setTexture(const std::string& fileName) {
    auto picture = Director::getInstance().getTextureCache().addImage(fileName);
    if (!picture) return false;
    setTexture(std::move(picture));
    return true;
}

void Sprite::setTexture(std::shared_ptr<Texture> value) {
    // Ends any wait; otherwise a later visit would put the awaited picture over this texture.
    awaitedPicture.clear();
    texture = std::move(value);
    const Size size = texture ? texture->getContentSize() : Size::ZERO;
    setTextureRect(Rect(Vec2::ZERO, size));
}

const std::string& Sprite::getTextureFileName() const {
    if (texture) return texture->getFileName();
    return awaitsPicture() ? awaitedPicture : kNoFile;
}

void Sprite::takeAwaitedPicture() {
    if (!awaitsPicture()) return;
    // The size stays what the header gave, which is the picture's.
    texture = Director::getInstance().getTextureCache().addImage(awaitedPicture);
    // Cleared on failure too, so an unreadable picture is not asked for again at each visit.
    awaitedPicture.clear();
}

void Sprite::takeArrivedPicture() {
    TextureCache& cache = Director::getInstance().getTextureCache();
    // Looks in the cache without reading, so a picture still on its way costs this frame no
    // decoding.
    if (auto arrived = cache.getTextureForKey(awaitedPicture)) {
        texture = std::move(arrived);
        awaitedPicture.clear();
    } else if (!cache.isOnItsWay(awaitedPicture)) {
        takeAwaitedPicture();
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (awaitsPicture()) takeArrivedPicture();
    Node::visit(renderer, parentToWorld);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture) return;
    const std::uint8_t shownOpacity = getDisplayedOpacity();
    if (shownOpacity == 0) return;
    const Size size = getContentSize();
    const Size textureSize = texture->getContentSize();
    // Guards the divisions below against a zero side.
    if (textureSize.width <= 0 || textureSize.height <= 0) return;

    // Texture coordinates run from the picture's top left; the quad's corners from the bottom left.
    float left = textureRect.getMinX() / textureSize.width;
    // Of a texture 100 wide, a rectangle from 25 to 75 gives 0.25 to 0.75.
    float right = textureRect.getMaxX() / textureSize.width;
    float top = textureRect.getMinY() / textureSize.height;
    float bottom = textureRect.getMaxY() / textureSize.height;
    // Swapping the texture coordinates mirrors the picture while the quad's corners stay in place.
    if (flippedX) std::swap(left, right);
    if (flippedY) std::swap(top, bottom);

    const Color4B shownColor(getColor(), shownOpacity);
    const Quad quad{{
        {nodeToWorld.apply(Vec2(0, 0)), {left, bottom}, shownColor},
        {nodeToWorld.apply(Vec2(size.width, 0)), {right, bottom}, shownColor},
        {nodeToWorld.apply(Vec2(size.width, size.height)), {right, top}, shownColor},
        {nodeToWorld.apply(Vec2(0, size.height)), {left, top}, shownColor},
    }};
    renderer.addQuad(texture, quad, blendFunc);
}

}  // namespace engine
