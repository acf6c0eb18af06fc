# Shared by the measuring scripts: builds what they run under the release preset. Sourced, not run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
RELEASE=build/release

# Builds the named targets of the release build (configuring it first when needed).
build_release() {
    cmake --preset release >/dev/null
    cmake --build --preset release --target "$@" >/dev/null
}
