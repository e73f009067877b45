#pragma once
// The native entry the host calls with an integer code, on the engine's main thread.
//   1  the reward video finished: its callback runs once
//   50 save the game and end the main loop
//   98 the tap offer is enabled
//   99 the back key asks before quitting
void VoxCallC(int code);
