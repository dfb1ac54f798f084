/*
 * Builds random feed-like text for robustness tests. RandomMarkup joins up to 40 pieces drawn from
 * a fixed set of whole and broken tags, attribute fragments, quotes, line ends and raw bytes.
 * MutateText applies one random edit to an existing text. Every choice is drawn from the caller's
 * generator, so the same generator state gives the same text.
 */
#include "tests/support/RandomMarkup.h"

#include <algorithm>
#include <vector>

namespace {

const std::vector<std::string> kPieces = {
    "<item>",
    "</item>",
    "<items>",
    "<item_url/>",
    "<item x=\"1\">",
    "</items>",
    "<item",
    "<title>",
    "</title>",
    "<titles>",
    "<title a='>'>",
    "</title",
    "<title/>",
    "<link>",
    "</link>",
    "<description>",
    "</description>",
    "<image>",
    "</image>",
    "<imageX>",
    "<url>",
    "</url>",
    "<lastBuildDate>",
    "</lastBuildDate>",
    "<enclosure url=\"http://a/b.jpg\" description=\"Opis\"/>",
    "<enclosure",
    " url=\"",
    "description=\"",
    "/>",
    "url='x'",
    "<![CDATA[",
    "]]>",
    "<",
    ">",
    "/",
    "</",
    "\\",
    "\"",
    "'",
    "=",
    "\n",
    "\r\n",
    " ",
    "abc",
    "Zażółć",
    "&lt;b&gt;",
    std::string("\0", 1),
    "\x80",
    "\xB1\xB6\xBC",
    "\xFF",
    "\xC5\xBC",
    "<channel>",
    "<CHANNEL",
    "<Channel x=\"<\">",
    "<?xml ",
    "encoding=",
    "utf-8",
    "?>",
    "<a>",
    "</a>",
};

}  // namespace

std::string RandomMarkup(std::mt19937& rng) {
    std::uniform_int_distribution<size_t> piece(0, kPieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    std::string text;
    // The length may be 0, so the result may be empty.
    for (int n = length(rng); n > 0; --n) {
        text += kPieces[piece(rng)];
    }
    return text;
}

void MutateText(std::string& text, std::mt19937& rng) {
    // at may equal the size, and span is cut to what lies after at, so an edit at the end or on an
    // empty text has span 0.
    std::uniform_int_distribution<size_t> anywhere(0, text.size());
    const size_t at = anywhere(rng);
    const size_t span =
        std::min<size_t>(std::uniform_int_distribution<size_t>(0, 64)(rng), text.size() - at);
    switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
        case 0:
            text.erase(at, span);
            break;
        case 1:
            // Doubles the span in place: "abcdef" with at 2 and span 3 becomes "abcdecdef".
            text.insert(at, text.substr(at, span));
            break;
        case 2:
            text.insert(at,
                        kPieces[std::uniform_int_distribution<size_t>(0, kPieces.size() - 1)(rng)]);
            break;
        case 3:
            if (at < text.size()) {
                text[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
            }
            break;
        default:
            text.replace(at, span, RandomMarkup(rng).substr(0, 20));
            break;
    }
}
