#pragma once

namespace game {

// Every key the game keeps in the engine's persistent store, with its default. No other key is
// read or written. The child's progress lies beside them in the same file, in a table of its own
// (app/progress_store.h).

struct PersistentKey {
    const char* name;
    bool defaultValue;
};

// The game has been launched before; while false, the launch reports "newuser".
inline constexpr PersistentKey kGameInstalledOnceKey{"isGameInstallOnce", false};
// The first-run privacy notice is still to be accepted (accepting stores the integer 0).
inline constexpr PersistentKey kFirstRunKey{"first_run", true};
// The sequence game's one-time hint has been shown.
inline constexpr PersistentKey kSequenceHintShownKey{"SeqHint", false};

// Reads the key as a bool (a stored integer 0 reads as false), its default when absent.
bool readKey(const PersistentKey& key);
// Stores the value and flushes the store, so that it survives the process being killed.
void writeKey(const PersistentKey& key, bool value);
void writeKeyAsInt(const PersistentKey& key, int value);

}  // namespace game
