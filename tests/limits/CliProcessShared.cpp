// The CLI suite's way of running tilora-cli as a child process, built into
// this suite as well so both drive the program the same way.
#include "cli/CliProcess.cpp"
