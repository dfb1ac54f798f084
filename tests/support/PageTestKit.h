#pragma once

#include <string>
#include <vector>

#include "feeds/ChannelList.h"
#include "tests/support/RecordingPane.h"
#include "tests/support/TestHome.h"

// A fresh home with the data and style folders set, an open configuration, and the
// style sheet "def.css"; everything goes at the end.
class PageHome : public TestHome {
  public:
    PageHome();
    ~PageHome();

    // Writes a template (or any file) into the data folder.
    void WriteData(const std::string& name, const std::string& text) const;
    // Reads a file of the data folder; "" when missing.
    std::string ReadData(const std::string& name) const;
    bool HasData(const std::string& name) const;
    // Copies the repository's templates into the data folder.
    void UseRepositoryTemplates() const;
};

// Appends a channel with that URL, state and title.
Channel& AddTestChannel(ChannelList& list, const std::string& url, int state,
                        const std::string& title = "");

// The list as loading builds it: the alert channel, the news and sport pairs (enabled by
// the start-channel choice) and `userChannels` user channels titled "U5", "U6", ...
void BuildTestList(ChannelList& list, int startChoice, int userChannels);

// Small pictures for the picture tests.
void WriteTestJpeg(const std::string& path, int width, int height);
void WriteTestGif(const std::string& path, int width, int height);

// Counts the occurrences of a text.
size_t CountOf(const std::string& text, const std::string& part);
