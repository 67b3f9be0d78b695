#pragma once

// The audio output behind the program's sounds. It lives in a module of its own,
// modules/libfudemaru-sound.so in the installed folder (src/sound/), loaded at the first sound:
// the audio libraries behind it (PulseAudio's client and the codecs it pulls in, a dozen
// libraries) then cost nothing at start-up and nothing in a session that plays no sound.

#include "wavefile.h"

#include <QDir>
#include <QString>

#include <memory>

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Stops the sound playing, if any.
    virtual void stop() = 0;
    // Stops the sound playing and plays this one.
    virtual void play(const WaveSound &sound) = 0;
};

// The module's file name in its folder, and its one entry point, which makes a new
// output owned by the caller.
inline constexpr char sound_module_path[] = "modules/libfudemaru-sound.so";
inline constexpr char sound_module_entry[] = "fudemaru_make_sound_output";
using MakeSoundOutput = SoundOutput *(*)();

// The output of the module in folder; nullptr and the reason in *problem when the module is
// missing or is no such module. The module stays loaded for the rest of the run.
std::unique_ptr<SoundOutput> load_sound_output(const QDir &folder, QString *problem);
