#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/gui/Sound.h"
#include "tests/support/TestHome.h"

namespace {

// A mono 16-bit WAV file of the given length in silence.
std::string SilentWav(int seconds) {
    const uint32_t rate = 8000;
    const uint32_t dataBytes = rate * 2 * seconds;
    std::string wav;
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav += static_cast<char>((value >> (8 * i)) & 0xff);
        }
    };
    wav += "RIFF";
    put(36 + dataBytes, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(dataBytes, 4);
    wav.append(dataBytes, '\0');
    return wav;
}

// A sound device that plays into nothing, for the test home's user only.
void UseSilentSoundDevice(const TestHome& home) {
    WriteFileText(home.Path() + "/.asoundrc", "pcm.!default { type null }\n");
}

// A sound device that plays for as long as the test lets it: it writes into a pipe that
// the test holds open and never reads, so a sound longer than the pipe holds plays until
// the test ends.
class EndlessSoundDevice {
  public:
    explicit EndlessSoundDevice(const TestHome& home) {
        const std::string pipe = home.Path() + "/dzwiek.fifo";
        if (mkfifo(pipe.c_str(), 0600) == 0) {
            reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        }
        WriteFileText(
            home.Path() + "/.asoundrc",
            "pcm.!default { type file slave.pcm \"null\" file \"" + pipe + "\" format \"raw\" }\n");
    }
    bool Ready() const { return reader >= 0; }

  private:
    // Left open: a sound still writes into the pipe until the process ends.
    int reader = -1;
};

TEST(Sound, ReturnsWhileTheSoundPlaysOn) {
    TestHome home;
    const EndlessSoundDevice device(home);
    ASSERT_TRUE(device.Ready());
    const std::string path = home.Path() + "/powiadom.wav";
    // Longer than the pipe holds: a call that waited for the sound's end would never return.
    WriteFileText(path, SilentWav(60));
    EXPECT_FALSE(SoundIsPlaying());
    EXPECT_TRUE(PlaySoundFile(path));
    EXPECT_TRUE(SoundIsPlaying());
    // A second notice while the first one still sounds is heard as well.
    EXPECT_TRUE(PlaySoundFile(path));
    EXPECT_TRUE(SoundIsPlaying());
}

// With a device to play on, only a sound file plays: a missing, damaged or unnamed one is
// told as not played.
TEST(Sound, OnlyASoundFilePlays) {
    TestHome home;
    UseSilentSoundDevice(home);
    const std::string sound = home.Path() + "/powiadom.wav";
    WriteFileText(sound, SilentWav(1));
    const std::string damaged = home.Path() + "/zly.wav";
    WriteFileText(damaged, "RIFF????WAVEfmt nie");
    const std::string notSound = home.Path() + "/tekst.wav";
    WriteFileText(notSound, "to nie jest dźwięk\n");
    const struct {
        const char* name;
        std::string path;
        bool plays;
    } cases[] = {{"a sound file", sound, true},
                 {"a missing file", home.Path() + "/brak.wav", false},
                 {"a damaged file", damaged, false},
                 {"a text file", notSound, false},
                 {"no name", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaySoundFile(c.path), c.plays);
    }
}

}  // namespace
