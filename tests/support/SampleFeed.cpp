/*
 * Builds an RSS 2.0 document as one string: a fixed channel header, then items whose shape each
 * item's index picks by remainder tests, then the closing tags. Five titles and five leads are
 * reused in turn, so a given item count and build date always yield the same text.
 */
#include "tests/support/SampleFeed.h"

namespace {

const char* const kTitles[] = {
    "Sejm przyjął ustawę o „zielonym” transporcie – co się zmieni?",
    "Źródła: rząd rozważa podwyżkę płacy minimalnej…",
    "Łódź: żółte światła na skrzyżowaniach już od poniedziałku",
    "Świątek awansowała do ćwierćfinału — „To był trudny mecz”",
    "Gęś, żuraw i łabędź: ptaki wracają nad Wisłę",
};

const char* const kLeads[] = {
    "Posłowie zagłosowali za nowelizacją. Ustawa trafi teraz do Senatu, który ma 30 dni.",
    "Według nieoficjalnych informacji decyzja zapadnie w przyszłym tygodniu.",
    "Zarząd Dróg Miejskich zapowiada zmiany w organizacji ruchu w całym śródmieściu.",
    "Polka pokonała rywalkę w trzech setach po ponad dwóch godzinach gry.",
    "Ornitolodzy obserwują w tym roku wyjątkowo wczesne powroty ptaków.",
};

}  // namespace

std::string SampleFeed(int items, const std::string& buildDate) {
    std::string feed =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<rss version=\"2.0\" xmlns:atom=\"http://www.w3.org/2005/Atom\">\n"
        "<channel>\n"
        "  <title>Brolavek.pl – Wiadomości z kraju i ze świata</title>\n"
        "  <link>http://www.brolavek.pl/wiadomosci/</link>\n"
        "  <description>Najważniejsze wydarzenia dnia, na bieżąco</description>\n"
        "  <language>pl</language>\n"
        "  <lastBuildDate>" +
        buildDate +
        "</lastBuildDate>\n"
        "  <ttl>5</ttl>\n"
        "  <image>\n"
        "    <title>Brolavek.pl</title>\n"
        "    <url>http://www.brolavek.pl/i/logo_rss.gif</url>\n"
        "    <link>http://www.brolavek.pl/</link>\n"
        "  </image>\n";
    for (int i = 0; i < items; ++i) {
        const std::string n = std::to_string(i);
        // Titles and leads repeat every 5 items: item 7 takes the third title and the third lead.
        const std::string title = kTitles[i % 5];
        const std::string lead = kLeads[i % 5];
        feed += "  <item>\n";
        // Only indexes with i % 7 == 3 (3, 10, 17, …) wrap the title in CDATA; the rest are plain
        // text.
        feed += i % 7 == 3 ? "    <title><![CDATA[" + title + "]]></title>\n"
                           : "    <title>" + title + "</title>\n";
        // Every third item (0, 3, 6, …) gets a path link; the others get a query link whose
        // ampersand is written as the entity &amp;.
        feed += i % 3 == 0 ? "    <link>http://www.brolavek.pl/wiadomosci/artykul/" + n +
                                 ",kraj.html</link>\n"
                           : "    <link>http://www.brolavek.pl/wiadomosci/art.jsp?id=" + n +
                                 "&amp;src=rss</link>\n";
        // Items 1, 5, 9, … carry a CDATA description with raw HTML and an img tag; all others
        // write their markup as entities and repeat the lead.
        if (i % 4 == 1) {
            feed += "    <description><![CDATA[<p><img src=\"http://img.brolavek.pl/" + n +
                    ".jpg\" alt=\"\" /> " + lead + "</p>]]></description>\n";
        } else {
            feed += "    <description>&lt;b&gt;" + lead + "&lt;/b&gt; " + lead +
                    " Czytaj więcej w serwisie.</description>\n";
        }
        feed += "    <category>Kraj</category>\n";
        feed += "    <category>Polityka i społeczeństwo</category>\n";
        // The minutes are 10 + i % 50, so they run from 10 to 59 and always have two digits: item
        // 52 gets 14:12.
        feed += "    <pubDate>Mon, 14 Dec 2026 14:" + std::to_string(10 + i % 50) +
                ":00 +0100</pubDate>\n";
        feed += "    <guid isPermaLink=\"false\">brolavek-" + n + "-2026121414</guid>\n";
        // Item 0 is the only one without an enclosure, so a one-item feed points at no picture.
        if (i > 0) {
            feed += "    <enclosure url=\"http://img.brolavek.pl/foto/" + n +
                    ".jpg\" length=\"24576\" type=\"image/jpeg\" description=\"Fot. " + n +
                    " / Agencja Gazeta\"/>\n";
        }
        feed +=
            "    <source url=\"http://rss.brolavek.pl/pub/rss/topnews.xml\">Brolavek.pl – "
            "Najważniejsze wiadomości dnia</source>\n";
        feed += "    <author>redakcja@brolavek.pl (Redakcja Brolavek.pl – Wiadomości)</author>\n";
        feed += "    <comments>http://forum.brolavek.pl/watek.jsp?art=" + n + "</comments>\n";
        feed += "  </item>\n";
    }
    feed += "</channel>\n</rss>\n";
    return feed;
}
