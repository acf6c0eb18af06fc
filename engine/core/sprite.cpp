#include "engine/core/sprite.h"

#include "engine/core/director.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

const std::string kNoFile;

}  // namespace

std::unique_ptr<Sprite> Sprite::create(const std::string& fileName) {
    auto sprite = createNode<Sprite>();
    if (!sprite || !sprite->setTexture(fileName)) return nullptr;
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
    auto texture = Director::getInstance().getTextureCache().addImage(fileName);
    if (!texture) return false;
    setTexture(std::move(texture));
    return true;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    const Size size = texture_ ? texture_->getContentSize() : Size::ZERO;
    setTextureRect(Rect(Vec2::ZERO, size));
}

const std::string& Sprite::getTextureFileName() const {
    return texture_ ? texture_->getFileName() : kNoFile;
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    const std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    const Size size = getContentSize();
    const Size textureSize = texture_->getContentSize();
    if (textureSize.width <= 0 || textureSize.height <= 0) return;

    // Texture coordinates run from the picture's top left; the quad's corners from the bottom left.
    float left = textureRect_.getMinX() / textureSize.width;
    float right = textureRect_.getMaxX() / textureSize.width;
    float top = textureRect_.getMinY() / textureSize.height;
    float bottom = textureRect_.getMaxY() / textureSize.height;
    if (flippedX_) std::swap(left, right);
    if (flippedY_) std::swap(top, bottom);

    const Color4B color(getColor(), opacity);
    const Quad quad{{
        {nodeToWorld.apply(Vec2(0, 0)), {left, bottom}, color},
        {nodeToWorld.apply(Vec2(size.width, 0)), {right, bottom}, color},
        {nodeToWorld.apply(Vec2(size.width, size.height)), {right, top}, color},
        {nodeToWorld.apply(Vec2(0, size.height)), {left, top}, color},
    }};
    renderer.addQuad(texture_, quad, blendFunc_);
}

}  // namespace engine
