#include "Console/DVD/DVD.h"

#include <atomic>

namespace {
// Read by the disc service's drive status once it is here.
std::atomic<bool> s_bDriveUp{false};
}  // namespace

void DVDInit() { s_bDriveUp = true; }
