/*
 * Passes the command line to RunGame and returns its result as the exit code.
 */
#include "platform/runner/runner.h"

int main(int argc, char** argv) {
    return pomki::RunGame(argc, argv);
}
