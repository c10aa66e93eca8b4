/*
 * Passes the arguments after the program's name to RunProgram.
 */
#include <string>
#include <vector>

#include "sim/mcu/program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return sim::mcu::RunProgram(arguments);
}
