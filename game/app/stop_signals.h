#pragma once
// SIGINT and SIGTERM ask a run to end the way closing its window does (save, report, exit); a
// second one ends the process at once.

// Installs the handlers; call before anything that a signal should not cut short.
void installStopSignals();
// True once a stop signal has come.
bool stopSignalReceived();
