/*
 * Checks the escaping and URL filtering applied to feed text before it goes into pages. EscapeText
 * handles text and attribute values. SafeLinkUrl and IsOpenableUrl decide which link schemes
 * survive, and DecodedLink shows the one level of character references a page undoes.
 * SafeAttributeUrl encodes local paths without judging their scheme, and SanitizeDescription
 * passes feed markup through a list of allowed elements and attributes. Most tests run a table of
 * input and expected output through one function, streaming the input into the failure message so
 * the failing row is named.
 */
#include <gtest/gtest.h>

#include "pages/HtmlSafety.h"

TEST(EscapeText, EscapesMarkupAndQuotesButKeepsEntities) {
    // Angle brackets become named entities and single quotes become &#39;.
    EXPECT_EQ(EscapeText("<script>alert('x')</script>"),
              "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;");
    // Existing &amp; and numeric references are not escaped a second time into &amp;amp;; only the
    // bare double quotes become &quot;.
    EXPECT_EQ(EscapeText("Tom &amp; Jerry &#8222;cytat&#8221; \"x\""),
              "Tom &amp; Jerry &#8222;cytat&#8221; &quot;x&quot;");
    // Code page 1250 letters pass unchanged.
    EXPECT_EQ(EscapeText("Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"),
              "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1");
}

TEST(SafeLinkUrl, KeepsWebAndMailLinksAndNeutralisesTheRest) {
    // Allowed links are rewritten, not merely passed. Surrounding whitespace is trimmed, a bare &
    // becomes &amp; while an existing &amp; stays, and space, quotes, backtick and angle brackets
    // are percent-encoded. References such as &quot; and &gt; are decoded before encoding, giving
    // %22 and %3E. Every rejected input becomes "#".
    struct Case {
        std::string in, out;
    } cases[] = {
        {"http://portal.example/a?x=1&amp;y=2&bv=0000",
         "http://portal.example/a?x=1&amp;y=2&amp;bv=0000"},
        {"HTTPS://example.org/", "HTTPS://example.org/"},
        {"mailto:redakcja@example.org", "mailto:redakcja@example.org"},
        {"\n   http://example.org/news  \n", "http://example.org/news"},
        {"http://example.org/a b", "http://example.org/a%20b"},
        {"http://x/\"onmouseover=\"alert(1)", "http://x/%22onmouseover=%22alert(1)"},
        {"http://x/'><script>", "http://x/%27%3E%3Cscript%3E"},
        {"http://x/`id`", "http://x/%60id%60"},
        {"http://x/&quot;&gt;", "http://x/%22%3E"},
        // Schemes that act, relative links and the program's own commands go.
        {"javascript:alert(1)", "#"},
        {"  JaVaScRiPt:alert(1)", "#"},
        {"java\tscript:alert(1)", "#"},
        {"&#106;avascript:alert(1)", "#"},
        {"&#x6A;avascript:alert(1)", "#"},
        {"&#0000106avascript:alert(1)", "#"},
        {"data:text/html;base64,PHNjcmlwdD4=", "#"},
        {"vbscript:msgbox", "#"},
        {"file:///etc/passwd", "#"},
        {"wcmd://3/0", "#"},
        {"wcnl://300/", "#"},
        {"nagl://2/", "#"},
        {"/etc/passwd", "#"},
        {"//evil.example/x", "#"},
        {"", "#"},
        // A reference that is not decoded stays literal: the page sees "&colon;", no scheme.
        {"javascript&colon;alert(1)", "#"},
    };
    // The scheme is judged after numeric references, padded ones included, and embedded tabs are
    // dealt with, so each disguised javascript row still maps to "#". &colon; is not decoded, so
    // it never forms a scheme.
    for (const Case& c : cases) {
        EXPECT_EQ(SafeLinkUrl(c.in), c.out) << c.in;
    }
}

TEST(DecodedLink, IsTheLinkThePageFollows) {
    // Decodes &amp;, &quot; and decimal or hexadecimal numeric references by one level, so
    // &amp;amp; becomes &amp;. &nbsp; and &#8364; stay literal, being unknown or beyond ASCII. The
    // javascript row shows DecodedLink itself does not judge the scheme.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"http://portal.example/a?x=1&amp;y=2", "http://portal.example/a?x=1&y=2"},
        {"\n   http://example.org/news  \n", "http://example.org/news"},
        {"http://x/&#x41;&#66;&quot;", "http://x/AB\""},
        // One level only, and unknown or non-ASCII references stay as they are.
        {"http://x/?a=&amp;amp;", "http://x/?a=&amp;"},
        {"http://x/&nbsp;&#8364;", "http://x/&nbsp;&#8364;"},
        {"&#106;avascript:alert(1)", "javascript:alert(1)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodedLink(c.in), c.out) << c.in;
    }
}

TEST(SafeAttributeUrl, EncodesWithoutJudgingTheScheme) {
    // Local paths pass unchanged; a quote becomes %22, a space %20 and & becomes &amp;, so an
    // attribute value cannot be closed early.
    EXPECT_EQ(SafeAttributeUrl("/home/ala/pliki/Z-12.jpg"), "/home/ala/pliki/Z-12.jpg");
    EXPECT_EQ(SafeAttributeUrl("/d/123.gif\" onerror=\"x"), "/d/123.gif%22%20onerror=%22x");
    EXPECT_EQ(SafeAttributeUrl("/d/a&b.png"), "/d/a&amp;b.png");
}

TEST(IsOpenableUrl, AcceptsOnlyWebAndMailLinks) {
    for (const char* url : {"http://a/", "https://a/", "HTTP://A/", "mailto:x@y"}) {
        EXPECT_TRUE(IsOpenableUrl(url)) << url;
    }
    // Bare paths, arguments starting with a dash, other schemes and lookalikes such as httpx are
    // refused. A leading space is not trimmed here, unlike in SafeLinkUrl.
    for (const char* url : {"", "file:///etc/passwd", "/usr/bin/xterm", "--help", "-e",
                            "javascript:x", "wcmd://3/0", " http://a/", "ftp://a/", "httpx://a"}) {
        EXPECT_FALSE(IsOpenableUrl(url)) << url;
    }
}

TEST(SanitizeDescription, KeepsSimpleFormattingLinksAndWebPictures) {
    // Tag names are lowercased and <BR/> becomes <br>. Single-quoted and unquoted attribute values
    // come out double-quoted. Unclosed elements are closed in reverse order at the end, so the two
    // open li close inside ul. Unknown elements vanish but keep their text, and bare < and > are
    // escaped.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Zwyk\xB3y tekst &amp; encja", "Zwyk\xB3y tekst &amp; encja"},
        {"<p>Akapit z <b>pogrubieniem</b>, <i>kursyw\xB9</i> i <BR/>nowym wierszem</p>",
         "<p>Akapit z <b>pogrubieniem</b>, <i>kursyw\xB9</i> i <br>nowym wierszem</p>"},
        {"<a href=\"http://example.org/a?b=1&amp;c=2\" title=\"Wi&#281;cej\">wi\xEA"
         "cej</a>",
         "<a href=\"http://example.org/a?b=1&amp;c=2\" title=\"Wi&#281;cej\">wi\xEA"
         "cej</a>"},
        {"<img src='https://img.example/a.jpg' width=120 height=\"80\" alt=\"fot.\">",
         "<img src=\"https://img.example/a.jpg\" width=\"120\" height=\"80\" alt=\"fot.\">"},
        {"<ul><li>jeden<li>dwa</ul>", "<ul><li>jeden<li>dwa</li></li></ul>"},
        // Unknown elements go, their text stays; open elements are closed at the end.
        {"<font color=red>czerwony</font> <table><tr><td>kom\xF3rka</td></tr></table>",
         "czerwony kom\xF3rka"},
        {"<b>bez ko\xF1"
         "ca",
         "<b>bez ko\xF1"
         "ca</b>"},
        {"a < b > c", "a &lt; b &gt; c"},
    };
    // << c.in names the failing input in the test output.
    for (const Case& c : cases) {
        EXPECT_EQ(SanitizeDescription(c.in), c.out) << c.in;
    }
}

TEST(SanitizeDescription, HostileMarkupCannotAct) {
    // Elements such as script, style, iframe, object, form and meta are dropped together with
    // their content. Event and style attributes disappear. Links with other schemes become "#",
    // and an img whose src is not web-based vanishes entirely. Unmatched closing tags, comments,
    // processing instructions, truncated tags and placeholder-like self-closing tags go, and NUL
    // bytes are removed.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"przed<script>alert(1)</script>po", "przedpo"},
        {"<SCRIPT type=text/javascript>alert('</b>')</SCRIPT >x", "x"},
        {"<style>body{display:none}</style>tekst", "tekst"},
        {"<iframe src=\"http://evil.example/\">ramka</iframe>ok", "ok"},
        {"<frameset><frame src=x></frameset>ok", "ok"},
        {"<object data=x><embed src=y></object>ok", "ok"},
        {"<embed src=\"http://evil.example/x.swf\">ok", "ok"},
        {"<form action=\"wcmd://3/0\"><input type=submit></form>ok", "ok"},
        {"<meta http-equiv=\"refresh\" content=\"0;url=wcmd://3/0\">ok", "ok"},
        {"<base href=\"http://evil.example/\"><link rel=stylesheet href=x>ok", "ok"},
        {"<svg><script>alert(1)</script></svg>ok", "ok"},
        {"<img src=x onerror=alert(1)>", ""},
        {"<img src=\"javascript:alert(1)\">", ""},
        {"<img src=\"data:image/gif;base64,R0lGOD\">", ""},
        {"<img src=\"file:///etc/passwd\">", ""},
        {"<img src=\"http://img.example/a.gif\" onload=\"alert(1)\" style=\"position:fixed\">",
         "<img src=\"http://img.example/a.gif\">"},
        {"<b onmouseover=\"alert(1)\" class=x id=y>b</b>", "<b>b</b>"},
        {"<a href=\"javascript:alert(1)\">klik</a>", "<a href=\"#\">klik</a>"},
        {"<a href=\"wcmd://3/0\">zamknij</a>", "<a href=\"#\">zamknij</a>"},
        {"<a href=\"  &#x6A;avascript:alert(1)\">x</a>", "<a href=\"#\">x</a>"},
        {"<a href=\"http://x/\" target=\"_top\" onclick=\"x()\">x</a>",
         "<a href=\"http://x/\">x</a>"},
        {"<a title='\"><script>alert(1)</script>'>x</a>",
         "<a title=\"&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\">x</a>"},
        {"<!-- <script>alert(1)</script> -->ok", "ok"},
        {"<![CDATA[<script>alert(1)</script>]]>ok", "alert(1)]]&gt;ok"},
        {"<?xml-stylesheet href=x?>ok", "ok"},
        {"ok<img src=\"http://a/\"", "ok"},
        {"ok<a href='http://a/", "ok"},
        {"</td></tr></table></div>ucieczka", "ucieczka"},
        {"<div>w \xB6rodku</div></div></body>", "<div>w \xB6rodku</div>"},
        {"<item_url/><katalog_plikow/><itemy/>tekst", "tekst"},
        {std::string("a\0b", 3), "ab"},
    };
    // Each row is checked by exact equality, so any extra kept attribute or character fails it.
    for (const Case& c : cases) {
        EXPECT_EQ(SanitizeDescription(c.in), c.out) << c.in;
    }
}
