#pragma once
// Keeps the GL driver's libraries mapped until the process ends. The driver unloads itself
// when the last context goes, and what it still held then is unreachable to the leak
// checker, which reports it as leaked from an unknown module. Pinned, the driver's memory
// stays reachable from its own globals, and the leak checker stays on for our code without
// any suppressions.
namespace cb::test {

void pinLoadedGlDrivers();

}  // namespace cb::test
