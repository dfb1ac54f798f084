// The tag cutters, the channel check and the XML declaration on any text, each compared
// with the POSIX engine running the expressions themselves.
//
// Input: byte 0 picks the inner pattern and the group, byte 1 the tag length, the next
// bytes are the tag and then the attribute name (up to a NUL), the rest is the text.
#include <cstdint>
#include <string>

#include "feeds/FeedPatterns.h"
#include "feeds/RegexTagMatch.h"
#include "feeds/TagMatch.h"
#include "tests/fuzz/FuzzSetup.h"
#include "tests/support/ReferencePatterns.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetUpFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    static const char* const kInners[] = {"[^<\\]*", ".*", "[^<]*"};
    const std::string inner = kInners[data[0] % 3];
    const int group = data[0] / 3 % 4 - (data[0] >= 240 ? 2 : 0);  // 0 to 3, a few negative
    const size_t tagLength = data[1] % 12;
    std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::string tag = rest.substr(0, tagLength);
    rest.erase(0, tag.size());
    const size_t nul = rest.find('\0');
    const std::string attribute =
        rest.substr(0, nul == std::string::npos ? 0 : std::min<size_t>(nul, 12));
    const std::string text = nul == std::string::npos ? rest : rest.substr(nul + 1);

    RequireSame(GetTagContent(text, tag, inner, group), RegexTagContent(text, tag, inner, group),
                "GetTagContent");
    RequireSame(GetExactTagContent(text, tag, inner, group),
                RegexExactTagContent(text, tag, inner, group), "GetExactTagContent");
    RequireSame(GetTagAttribute(text, tag, attribute, inner, group),
                RegexTagAttribute(text, tag, attribute, inner, group), "GetTagAttribute");
    RequireSame(HasChannelTag(text) ? "yes" : "no", ReferenceHasChannelTag(text) ? "yes" : "no",
                "the channel check");
    std::string ours = "(none)", reference = "(none)";
    FindDeclaredEncoding(text, ours);
    ReferenceDeclaredEncoding(text, reference);
    RequireSame(ours, reference, "the declared encoding");
    return 0;
}
