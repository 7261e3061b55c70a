#pragma once
// What the program does when it is told to stop by a signal. SIGTERM, SIGINT and SIGHUP
// end it as they would have, but first remove the one file a save has put on disk and
// not yet finished; SIGXFSZ is ignored, so that a write past the file-size limit fails
// and is reported instead of killing the program with the unsaved game.
//
// A command that wants Ctrl-C for itself (to stop a search, say) sets an interrupt
// hook: while it is set, SIGINT calls it first, and when it returns true the signal is
// taken as handled and the program carries on. Without a hook, or when it returns
// false, SIGINT ends the program like SIGTERM.

#include <csignal>

namespace term {

// Installs the handlers; called by main() of each program, harmless when repeated. A
// signal that was ignored when the program started (nohup ignores SIGHUP) stays ignored.
void InstallHandlers();

// Runs inside the signal handler: it may only do async-signal-safe work (set a
// std::sig_atomic_t or a lock-free atomic, write(2)) and must not throw.
using InterruptHook = bool (*)() noexcept;
// Sets the hook, or clears it with nullptr; returns the one it replaces.
InterruptHook SetInterruptHook(InterruptHook hook);

// Names the file that a signal must remove: name (at most 255 bytes) in the folder open
// as folderFd. One file at a time; Disarm() before the name is renamed away or removed.
void ArmCleanup(int folderFd, const char* name);
void DisarmCleanup();

// Holds SIGTERM, SIGINT and SIGHUP back for a short step that must not be cut in two,
// in whichever thread of the process they arrive; a signal that came meanwhile is
// handled at the end of the step, in the thread that held it.
class HoldSignals {
public:
  HoldSignals();
  ~HoldSignals();
  HoldSignals(const HoldSignals&) = delete;
  HoldSignals& operator=(const HoldSignals&) = delete;

private:
  sigset_t Saved;
};

} // namespace term
