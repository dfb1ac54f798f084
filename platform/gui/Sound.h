#pragma once

#include <string>

// Plays a sound file (WAV) once through the desktop's sound system. It returns at once
// and the sound plays on in the background. False when it cannot be played: a missing
// file, no sound system or no device. Where the desktop's preferred driver cannot play (a
// sound server's driver with no server running), it plays on the sound card through ALSA.
// Nothing is reported to the user either way.
bool PlaySoundFile(const std::string& path);

// Whether a sound that PlaySoundFile started is still playing.
bool SoundIsPlaying();
