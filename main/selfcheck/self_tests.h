#pragma once

// The built-in suites. Each runs the real code on files of its own, prints a line for every check that holds, and
// throws at the first that does not. They expect the default settings and need no display. Main thread.

namespace velmora {

/// Projects, verified copies, imports, sorting and ranking.
void runSelfTests();

/// Approvals, the queue and checklist files, and which job owns a project folder.
void runQueueTests();

/// The proxy engine, with the machine's own FFmpeg and FFprobe.
void runProxyTests();

/// The model, from approval over a relaunch to the end of a batch. Needs a `QCoreApplication`, whose events it serves
/// while it waits.
void runQueueIntegrationTests();

} // namespace velmora
