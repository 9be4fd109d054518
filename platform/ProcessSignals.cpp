/*
 * Ignores SIGXFSZ, so a write past the file size limit fails instead of ending the process.
 */
#include "platform/ProcessSignals.h"

#include <csignal>

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
