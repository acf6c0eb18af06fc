#pragma once

namespace engine {

// Makes the calling thread yield to the others of the process: a worker that decodes ahead takes
// a processor the main thread leaves, and on a device with one or two cores a frame being drawn
// is not made to wait for it. Nothing where the system does not allow it.
void yieldToTheMainThread();

}  // namespace engine
