#include "app/persistent_keys.h"

#include "engine/store/store.h"

namespace game {

bool readKey(const PersistentKey& key) {
    return engine::sharedStore().getBool(key.name, key.defaultValue);
}

void writeKey(const PersistentKey& key, bool value) {
    engine::Store& store = engine::sharedStore();
    store.setBool(key.name, value);
    store.flush();
}

void writeKeyAsInt(const PersistentKey& key, int value) {
    engine::Store& store = engine::sharedStore();
    store.setInt(key.name, value);
    store.flush();
}

}  // namespace game
