/*
 * Hands the command line, without the program's own name, to RunProgram and exits with its result.
 */
#include <string>
#include <vector>

#include "sim/mediaboard/program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return sim::mediaboard::RunProgram(arguments);
}
