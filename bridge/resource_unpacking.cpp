#include "bridge/resource_unpacking.h"

#include "engine/trace/log.h"

namespace game {

void nativeUnzipCallBack(bool succeeded) {
    engine::log("%d", succeeded ? 1 : 0);
}

}  // namespace game
