#pragma once

#include "engine/core/geometry.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace game {

// The small reactions every screen shares. None of them tests isSound: the sound switch mutes
// effects through the effects volume.

// The click of a button ("btn_click.mp3").
void TapSound();

// Praise at the end of a game: one of "Excellent.mp3", "GOOD_JOB.mp3", "Well_Done.mp3" and
// "very good.mp3", drawn uniformly (1 to 4) from the engine's shared random engine. Returns the
// number drawn.
int PlayPraise();

// The jingle of the level complete screen ("victory.mp3").
void PlayVictory();

// Has the sounds of a game's end (the praise, the jingle) decoded ahead on a worker, so that the
// frame that finishes a game does not decode them.
void PrepareGameEndSounds();

// The pulse of a tapped button: to 1.1 x the design scale in 0.25 s and back in 0.25 s. Actions
// already running on the node go on, so two quick taps pulse twice at once.
void ScaleInOutEffectOnce(engine::Node* node);

// The standard feedback of a tapped button: its pulse, then the click.
void playButtonFeedback(engine::Node* button);

// A particle system from a particle file, at the position on the parent with the given z-order.
// With removeWhenDone it leaves its parent once it has stopped and its particles have died; with
// stopAtOnce it emits nothing after its creation. Null (and one log line) when the file cannot
// be loaded.
engine::ParticleSystem* AddParticle(engine::Node* parent, const char* particleFile, engine::Vec2 position,
                                    bool stopAtOnce, bool removeWhenDone, int zOrder);

}  // namespace game
