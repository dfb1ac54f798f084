// The notice's sound on a desktop whose sound goes through a sound server (PulseAudio, or
// PipeWire's server that speaks its protocol): a real server that the test starts in its
// own home, with one output that plays into nothing, asked which sounds it plays.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include <wx/arrstr.h>
#include <wx/utils.h>

#include "platform/gui/Sound.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/HelperProgram.h"
#include "tests/gui/support/SilentWav.h"
#include "tests/support/TestHome.h"

namespace {

constexpr int kServerStartTimeoutMs = 20000;

// What the server reports of the sounds it plays now, one line a property.
std::string ServerSounds() {
    wxArrayString output;
    wxArrayString errors;
    if (wxExecute("pactl list sink-inputs", output, errors, wxEXEC_SYNC) != 0) {
        return "";
    }
    std::string text;
    for (const wxString& line : output) {
        text += line.utf8_string() + "\n";
    }
    return text;
}

bool ServerAnswers() {
    wxArrayString output;
    wxArrayString errors;
    return wxExecute("pactl info", output, errors, wxEXEC_SYNC) == 0;
}

class SoundServerTest : public testing::Test {
  protected:
    void SetUp() override {
        const std::string runtime = home.Path() + "/run";
        ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
        const std::string socket = runtime + "/native";
        const std::string clientConfig = home.Path() + "/client.conf";
        WriteFileText(clientConfig, "autospawn = no\n");
        // The program and pactl reach this server only, never one of the machine's own.
        setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
        setenv("PULSE_CLIENTCONFIG", clientConfig.c_str(), 1);
        ASSERT_TRUE(server.Start(
            {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
             "--use-pid-file=no", "-L", "module-null-sink sink_name=brolavek_test", "-L",
             "module-native-protocol-unix auth-anonymous=1 socket=" + socket},
            {{"XDG_RUNTIME_DIR", runtime}}));
        ASSERT_TRUE(RunEventsUntil(ServerAnswers, kServerStartTimeoutMs))
            << "the sound server did not start";
    }

    TestHome home;
    HelperProgram server;
};

// The notice's own sound plays, and a sound plays as one of the server's streams, not on
// the sound card beside it: the machine's card may be taken by the server, or be none.
TEST_F(SoundServerTest, SoundsPlayThroughTheDesktopsSoundServer) {
    EXPECT_TRUE(PlaySoundFile(std::string(BROLAVEK_SOURCE_DATA_DIR) + "/pliki/powiadom.wav"));
    // Long enough to be found among the server's streams however slowly it is asked.
    const std::string longSound = home.Path() + "/dlugi.wav";
    WriteFileText(longSound, SilentWav(60));
    ASSERT_TRUE(PlaySoundFile(longSound));
    EXPECT_TRUE(SoundIsPlaying());
    std::string playing;
    EXPECT_TRUE(RunEventsUntil([&] {
        playing = ServerSounds();
        return playing.find("application.name = \"Brolavek\"") != std::string::npos;
    })) << "the server plays:\n"
        << playing;
}

}  // namespace
