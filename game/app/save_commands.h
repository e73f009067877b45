#pragma once
// korvel --export-save FILE / --import-save FILE: a portable copy of the save out, or one in.
struct CommandLine;

// Runs the save command the command line asks for; the process exit status (0 done, 1 refused).
// Only when cl asks for one; the writable directory must already be set.
int runSaveCommand(const CommandLine& cl);
