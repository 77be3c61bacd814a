#pragma once
// The order list's window built by hand with plain Qt and the grid, without design data: the
// baseline of the start-up benchmark.
namespace bench {

// Shows the window on the offscreen platform, waits until it is exposed, closes it; the exit code.
int showPlainOrderWindow(int argc, char** argv);

} // namespace bench
