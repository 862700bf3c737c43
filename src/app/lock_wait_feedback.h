#pragma once

// From now on, a write that waits for the data folder's lock held by another
// copy shows the busy pointer and keeps the windows painting.
void ShowLockWaits();
