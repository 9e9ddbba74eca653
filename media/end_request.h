#pragma once
// The program asked to end from outside (SIGTERM, Ctrl+C). The signal handler
// only notes it here and wakes the event loop; work that runs for a while inside
// one handler, such as the start-up's check of every clip and sound, looks at
// the note and stops, so the game ends at once instead of after the last file.

namespace media {

void RequestEnd() noexcept;  // safe to call from a signal handler
bool EndRequested() noexcept;
void ClearEndRequest() noexcept;  // for tests that ask for an end and go on

}  // namespace media
