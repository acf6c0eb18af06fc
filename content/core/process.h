#pragma once

#include <string>
#include <vector>

namespace content {

// Runs a program found on PATH with the given arguments (argv[0] is the program), without a shell,
// waits for it and throws std::runtime_error unless it exits with status 0. The program's standard
// output is discarded unless captured; its error output is kept for the error message.
void runProgram(const std::vector<std::string>& argv);

// Like runProgram, and returns what the program wrote to its standard output.
std::string runProgramCapturingOutput(const std::vector<std::string>& argv);

}  // namespace content
