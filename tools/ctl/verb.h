#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace ctl {

using Args = std::vector<std::string>;

// One verb of the control command: `unit-ctl VERB ARGS...`. It writes what it has to say to `out`,
// its complaints to stderr, and returns the command's exit code.
struct Verb {
  const char* name;
  const char* usage;  // the arguments, for the help text
  int (*run)(const Args& args, std::FILE* out);
};

// Every verb the control command knows, in the order of the help text.
const std::vector<Verb>& Verbs();

// Runs a verb by name; 2 with the help text for an unknown verb or bad arguments.
int RunVerb(const std::string& name, const Args& args, std::FILE* out);

// Prints the usage of every verb.
void PrintUsage(std::FILE* out);

// Parses a decimal or 0x-prefixed number; false for anything else.
bool ParseNumber(const std::string& text, unsigned long long* value);

}  // namespace ctl
