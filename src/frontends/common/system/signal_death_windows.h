// What a Windows program gives back before DieBySignalNow ends it: the console's state that
// outlives the process (its modes, sizes, colours, title, code page), which no destructor
// gets to put back when a control handler ends the process from its own thread.
#pragma once

namespace ashwicket {

// Called first by DieBySignalNow, on whichever thread calls it; nullptr: nothing. The owner
// clears it once it has given everything back itself.
void SetRestoreBeforeDeath(void (*restore)());

}  // namespace ashwicket
