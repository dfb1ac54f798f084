/*
 * Builds repeatable RSS text from a fixed Polish word list. Each item seeds its own small
 * generator from the title and its number, and the generator picks the item's sentences, headline
 * and category. Dates step back 20 minutes per item number. BenchFeeds fixes the set of feeds, and
 * BenchFeedSite derives each feed's link base from its path.
 */
#include "tests/bench/RealisticFeed.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Built once on first call; Sentence picks from it by index, so any change to the list changes
// every generated feed.
const std::vector<std::string>& Words() {
    static const std::vector<std::string> words = {
        "rząd",       "sejm",          "wybory",      "gospodarka",
        "inflacja",   "złoty",         "prezydent",   "minister",
        "ustawa",     "budżet",        "szpital",     "lekarze",
        "pogoda",     "burza",         "upał",        "mróz",
        "drogi",      "kolej",         "pociąg",      "lotnisko",
        "miasto",     "wieś",          "rolnicy",     "ceny",
        "paliwo",     "energia",       "węgiel",      "wiatraki",
        "szkoła",     "uczniowie",     "nauczyciele", "matura",
        "uczelnia",   "badania",       "naukowcy",    "odkrycie",
        "piłkarze",   "reprezentacja", "mecz",        "trener",
        "liga",       "puchar",        "siatkarze",   "skoczkowie",
        "olimpiada",  "rekord",        "kibice",      "stadion",
        "Warszawa",   "Kraków",        "Gdańsk",      "Wrocław",
        "Poznań",     "Łódź",          "Unia",        "Bruksela",
        "Niemcy",     "Czechy",        "Ukraina",     "Litwa",
        "policja",    "prokuratura",   "sąd",         "wyrok",
        "śledztwo",   "zatrzymanie",   "koncert",     "festiwal",
        "film",       "książka",       "wystawa",     "teatr",
        "podwyżki",   "emerytury",     "podatki",     "kredyty",
        "mieszkania", "czynsze",       "ogłosił",     "zapowiada",
        "przyjęła",   "odrzucił",      "zmienia",     "wstrzymuje",
        "nowe",       "ważne",         "pilne",       "kolejne",
        "duże",       "szybkie",       "w",           "na",
        "po",         "przed",         "dla",         "bez",
    };
    return words;
}

// RealisticFeed indexes this with Below(6), so that count must match the six entries here.
const char* const kCategories[] = {"Kraj", "Świat", "Gospodarka", "Sport", "Kultura", "Nauka"};
const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// A small deterministic generator, seeded per item.
struct Numbers {
    uint64_t state;
    uint64_t Next() {
        // Adds a fixed odd step, then scrambles the sum with two xor-shift-multiply rounds, so
        // consecutive states give unrelated outputs.
        state += 0x9E3779B97F4A7C15ULL;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // The limit must be positive; a zero limit would divide by zero.
    int Below(int limit) { return static_cast<int>(Next() % static_cast<uint64_t>(limit)); }
};

// The title's bytes are hashed one at a time, then the item number is mixed in, so an item's text
// depends only on the title and its number, not on firstItem or items.
uint64_t Seed(const std::string& text, int item) {
    uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    return hash ^ (static_cast<uint64_t>(item) * 0x100000001B3ULL);
}

std::string Sentence(Numbers& numbers, int minWords, int maxWords) {
    const auto& words = Words();
    // The word count comes first, then one word per draw; for example, 9 and 16 give 9 + Below(8),
    // which is 9 to 16 words.
    const int count = minWords + numbers.Below(maxWords - minWords + 1);
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string word = words[numbers.Below(static_cast<int>(words.size()))];
        // Only an ASCII lowercase first letter is raised; a word starting with a multibyte letter
        // such as ś stays as it is.
        if (i == 0 && word[0] >= 'a' && word[0] <= 'z') {
            word[0] = static_cast<char>(word[0] - 'a' + 'A');
        }
        text += (i == 0 ? "" : " ") + word;
    }
    return text;
}

std::string PubDate(int item) {
    // One item every 20 minutes, going back from a fixed morning.
    const int minutes = 100000 - item * 20;
    char text[64];
    // Item 0 is minute 100000, which is day 69: Sun (69 % 7 = 6), the 14th (1 + 69 % 28), hour
    // 1666 % 24 = 10, minute 40. Item 3 falls 60 minutes earlier, at 09:40.
    std::snprintf(text, sizeof text, "%s, %02d May 2024 %02d:%02d:00 +0200",
                  kDays[(minutes / 1440) % 7], 1 + (minutes / 1440) % 28, (minutes / 60) % 24,
                  minutes % 60);
    return text;
}

}  // namespace

std::string RealisticFeed(const std::string& title, const std::string& site,
                          const std::string& imageUrl, int items, int firstItem) {
    // lastBuildDate is the date of the number just past the newest listed item, 20 minutes after
    // that item.
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<rss version=\"2.0\">\n<channel>\n<title>" +
        title + "</title>\n<link>" + site + "</link>\n<description>" + title +
        " - najnowsze wiadomości</description>\n<language>pl</language>\n<lastBuildDate>" +
        PubDate(firstItem + items) + "</lastBuildDate>\n";
    if (!imageUrl.empty()) {
        text += "<image><title>" + title + "</title><url>" + imageUrl + "</url><link>" + site +
                "</link></image>\n";
    }
    // Counts down so that the newest item comes first; with items 60 and firstItem 3, it lists 62
    // down to 3.
    for (int n = firstItem + items - 1; n >= firstItem; --n) {
        // Every draw below must keep its order (sentence count, description, headline, category),
        // or every item's text changes.
        Numbers numbers{Seed(title, n)};
        const std::string link = site + "artykul/" + std::to_string(n) + ".html";
        // The paragraph markup is written already escaped, so the description carries it as text.
        std::string description = "&lt;p&gt;";
        const int sentences = 2 + numbers.Below(3);
        for (int s = 0; s < sentences; ++s) {
            description += Sentence(numbers, 9, 16) + ". ";
        }
        description += "&lt;/p&gt;";
        text += "<item>\n<title>" + Sentence(numbers, 6, 11) + "</title>\n<link>" + link +
                "</link>\n<description>" + description + "</description>\n<pubDate>" + PubDate(n) +
                "</pubDate>\n<guid isPermaLink=\"false\">" + link + "</guid>\n<category>" +
                kCategories[numbers.Below(6)] + "</category>\n</item>\n";
    }
    return text + "</channel>\n</rss>\n";
}

const std::vector<BenchFeed>& BenchFeeds() {
    static const std::vector<BenchFeed> feeds = {
        {"/pub/rss/topnews.xml", "Najważniejsze", true},
        {"/pub/rss/news.xml", "Wiadomości", true},
        {"/pub/rss/topsport.xml", "Sport - najważniejsze", true},
        {"/pub/rss/sport.xml", "Sport", true},
        {"/zrodla/kraj.xml", "Kraj", false},
        {"/zrodla/swiat-ekstra.xml", "Świat", false},
        {"/zrodla/biznes.xml", "Biznes", false},
        {"/zrodla/technika.xml", "Technika", false},
        {"/zrodla/kino.xml", "Kino i seriale", false},
        {"/zrodla/nauka.xml", "Nauka", false},
        {"/zrodla/zdrowie.xml", "Zdrowie", false},
        {"/zrodla/moto.xml", "Motoryzacja", false},
        {"/zrodla/region.xml", "Region", false},
        {"/zrodla/pogoda.xml", "Pogoda", false},
    };
    return feeds;
}

std::string BenchFeedSite(const BenchFeed& feed) {
    const size_t dot = feed.path.rfind('.');
    return "http://example.org" + feed.path.substr(0, dot) + "/";
}
